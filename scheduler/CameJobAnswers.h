#pragma once
// The answers to an alarm that rings and a reminder that shows: 停止 (关闭
// for a reminder) and 稍后提醒, in their windows and, where a notification
// service runs, in a notification for each. A notification is named by its
// job (NotificationKey), so that its actions act on that job and no other;
// it is taken away when the window closes or the action is done.
#include <QString>

#include "platform/widgets/WindowSet.h"
#include "scheduler/AlarmRingingWindow.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/Scheduler.h"

namespace sched {

class CameJobAnswers {
public:
    // The delay of a notification's 稍后提醒.
    static constexpr int kNotificationMinutes = 5;

    // Wires the windows as they are made.
    CameJobAnswers(Scheduler& scheduler, plat::LaterWindow<ReminderWindow>& reminder,
                   plat::LaterWindow<AlarmRingingWindow>& alarm);
    CameJobAnswers(const CameJobAnswers&) = delete;
    CameJobAnswers& operator=(const CameJobAnswers&) = delete;

    // The notification's name for `job`: "alarm-3", "reminder-7".
    static QString NotificationKey(const Job& job);

private:
    void AlarmRang(const Job& job);
    void ReminderShown(const Job& job);
    // 稍后提醒 for `job`; a refusal (the list is full) is told.
    void PutOff(const Job& job, int minutes);
    // The notification's actions: on `job`, and on the window only while
    // it shows that job.
    void StopRinging(const Job& job);
    void CloseReminder(const Job& job);
    // Takes away the notification standing for `key` and forgets it.
    void Withdraw(QString& key);

    Scheduler& scheduler_;
    plat::LaterWindow<ReminderWindow>& reminder_;
    plat::LaterWindow<AlarmRingingWindow>& alarm_;
    // The notifications standing for what the windows show; empty when none.
    QString alarmKey_;
    QString reminderKey_;
};

}  // namespace sched
