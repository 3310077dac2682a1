#pragma once
// 稍后提醒 as the reminder window and the ringing alarm's window offer it: a
// list of delays beside the button, and what the windows and notifications
// say of the job that came.
#include <QComboBox>
#include <QRect>
#include <QString>

#include "scheduler/model/Jobs.h"

namespace sched {

// The delays offered, in minutes; the first is chosen until the user
// chooses another.
inline constexpr int kPutOffMinutes[] = {5, 10, 15, 30};

// "PutOffDelay": the delays as "5 分钟", "10 分钟", …, the first chosen.
QComboBox* MakePutOffDelays(QWidget* parent, const QRect& geometry);
// The minutes chosen in a list made by MakePutOffDelays.
int ChosenPutOffMinutes(const QComboBox& delays);

// What came, in one line: "定时闹钟 7:00:00 工作日" for a time-of-day job,
// "定时闹钟 倒计时" for a countdown, "定时闹钟 稍后提醒" for one put off.
QString CameJobText(const Job& job);

}  // namespace sched
