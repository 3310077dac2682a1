#include "scheduler/Scheduler.h"

#include "platform/Hot.h"
#include "platform/Services.h"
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
    const std::int64_t bootMs = plat::BootMs();
    const std::int64_t wallSecond = WallSecond(plat::Now());
    for (ScheduleBank& bank : banks_) {
        JobSlot& slot = bank.Slot(kind, job.mode);
        if (programPath) slot.programPath = *programPath;
        ArmSlot(slot, job, bootMs, wallSecond);
    }
}

void Scheduler::Stop(JobKind kind)
{
    for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
        const bool wasArmed = Bank(ticking_).Slot(kind, mode).state == Armed;
        for (ScheduleBank& bank : banks_) {
            JobSlot& slot = bank.Slot(kind, mode);
            if (slot.state == Armed) slot.state = Spent;
        }
        // The slots are stopped before the box opens: ticks go on meanwhile.
        if (wasArmed) Inform(StopMessage(kind));
    }
}

void Scheduler::StopAlarm()
{
    Stop(JobKind::Alarm);
    bool rang = false;
    for (const ScheduleBank& bank : banks_) rang = rang || bank.alarmRinging == 1;
    if (rang && actions_) actions_->StopAlarmSound();
}

PLAT_EVERY_SECOND void Scheduler::TickCountdowns(ScheduleBank& bank)
{
    if (actions_) sched::TickCountdowns(bank, *actions_);
}

PLAT_EVERY_SECOND void Scheduler::TickFixedTimes(ScheduleBank& bank)
{
    if (actions_) sched::TickFixedTimes(bank, *actions_);
}

}  // namespace sched
