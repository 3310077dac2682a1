#pragma once
// The armed jobs as the clock's face tells them in its tooltip and to screen
// readers.
#include <QStringList>

#include "scheduler/model/JobCodec.h"
#include "scheduler/model/WallClock.h"

namespace app {

// The armed jobs in `kept`, soonest first, as the face tells them at `now`:
// "定时关机 每天 23:30:00（还有 2 小时 5 分）", with the date when it is not
// today; a countdown "定时提醒 倒计时 12:40:05（还有 4 分 30 秒）", one put off
// "定时闹钟 稍后提醒 7:05:00（还有 4 分 30 秒）"; a 工作日 job whose next run
// falls in a year `workingDays` knows no schedule for ends with the note:
// "…（还有 4 天 10 小时），2027 年调休安排未公布，按法定节日和周一至周五计算".
QStringList FaceJobLines(const sched::KeptJobs& kept, sched::WallMoment now, const sched::ZoneRules& zone,
                         const sched::WorkingDayRule& workingDays);

}  // namespace app
