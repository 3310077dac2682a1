#include "scheduler/Scheduler.h"

#include "platform/Hot.h"
#include "scheduler/Messages.h"

namespace sched {

QString StopMessage(JobKind kind)
{
    switch (kind) {
    case JobKind::Reminder: return QStringLiteral("定时提醒功能已关闭！");
    case JobKind::Shutdown: return QStringLiteral("定时关机功能已关闭！");
    case JobKind::Alarm: return QStringLiteral("闹钟定时已关闭！");
    case JobKind::Launch: return QStringLiteral("定时打开功能已关闭！");
    }
    return {};
}

void Scheduler::Arm(JobKind kind, const ChosenJob& job, const QString* programPath)
{
    for (ScheduleBank& bank : banks_) {
        JobSlot& slot = bank.Slot(kind, job.mode);
        if (programPath) slot.programPath = *programPath;
        slot.value = job.value;
        slot.state = Armed;
    }
}

void Scheduler::Stop(JobKind kind)
{
    for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
        bool stopped = false;
        for (ScheduleBank& bank : banks_) {
            JobSlot& slot = bank.Slot(kind, mode);
            if (slot.state != Armed) continue;
            slot.state = Spent;
            stopped = true;
        }
        // The slots are stopped before the box opens: ticks go on meanwhile.
        if (stopped) Inform(StopMessage(kind));
    }
}

void Scheduler::StopAlarm()
{
    Stop(JobKind::Alarm);
    bool rang = false;
    for (const ScheduleBank& bank : banks_) rang = rang || bank.alarmRinging == 1;
    if (rang && actions_) actions_->StopAlarmSound();
}

PLAT_EVERY_SECOND void Scheduler::TickCountdowns(ScheduleBank& bank, const StillActive& stillActive)
{
    if (actions_) sched::TickCountdowns(bank, *actions_, stillActive);
}

PLAT_EVERY_SECOND void Scheduler::TickFixedTimes(ScheduleBank& bank, const StillActive& stillActive)
{
    if (actions_) sched::TickFixedTimes(bank, *actions_, stillActive);
}

}  // namespace sched
