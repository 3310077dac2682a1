#include "scheduler/Scheduler.h"

#include <cmath>

#include "platform/core/Hot.h"
#include "platform/services/Services.h"
#include "scheduler/Messages.h"

namespace sched {
namespace {

constexpr JobMode kModes[] = {JobMode::Countdown, JobMode::FixedTime};

// The wall clock in whole milliseconds since the date value's origin.
std::int64_t WallMs()
{
    return std::llround(plat::Now() * 86400000.0);
}

// The states of a bank's slots, to see whether a tick changed any.
std::array<SlotState, 8> States(const ScheduleBank& bank)
{
    std::array<SlotState, 8> states{};
    for (std::size_t i = 0; i < states.size(); ++i) states[i] = bank.jobSlots[i].state;
    return states;
}

}  // namespace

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
    Keep(Bank(ticking_));
}

void Scheduler::Stop(JobKind kind)
{
    // A shutdown in its last minute is stopped too.
    if (kind == JobKind::Shutdown && actions_ && actions_->CancelShutdown()) Inform(StopMessage(kind));
    for (JobMode mode : kModes) {
        const bool wasArmed = Bank(ticking_).Slot(kind, mode).state == Armed;
        for (ScheduleBank& bank : banks_) {
            JobSlot& slot = bank.Slot(kind, mode);
            if (slot.state == Armed) slot.state = Spent;
        }
        if (wasArmed) Keep(Bank(ticking_));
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
    if (!actions_) return;
    const auto before = States(bank);
    sched::TickCountdowns(bank, *actions_);
    if (States(bank) != before) Keep(bank);
}

PLAT_EVERY_SECOND void Scheduler::TickFixedTimes(ScheduleBank& bank)
{
    if (!actions_) return;
    const auto before = States(bank);
    sched::TickFixedTimes(bank, *actions_);
    if (States(bank) != before) Keep(bank);
}

void Scheduler::KeepIn(JobStore& store, std::function<QString()> reminderText)
{
    store_ = &store;
    reminderText_ = std::move(reminderText);
}

void Scheduler::KeepDialog(JobKind kind, const DialogFields& fields)
{
    std::optional<DialogFields>& kept = dialogs_[static_cast<std::size_t>(kind)];
    if (kept == fields) return;
    kept = fields;
    Keep(Bank(ticking_));
}

KeptJobs Scheduler::Kept(const ScheduleBank& bank) const
{
    KeptJobs kept;
    kept.dialogs = dialogs_;
    const std::int64_t wallMs = WallMs();
    const std::int64_t bootMs = plat::BootMs();
    for (JobKind kind : kTickOrder)
        for (JobMode mode : kModes) {
            const JobSlot& slot = bank.Slot(kind, mode);
            if (slot.state != Armed) continue;
            const std::int64_t due = mode == JobMode::Countdown ? wallMs + (slot.due - bootMs) : slot.due;
            kept.jobs.push_back({kind, mode, slot.value, due, kind == JobKind::Launch ? slot.programPath : QString()});
            if (kind == JobKind::Reminder && reminderText_) kept.reminderText = reminderText_();
        }
    return kept;
}

void Scheduler::Restore(const KeptJobs& kept)
{
    const std::int64_t wallMs = WallMs();
    const std::int64_t bootMs = plat::BootMs();
    dialogs_ = kept.dialogs;
    for (const KeptJob& job : kept.jobs)
        for (ScheduleBank& bank : banks_) {
            JobSlot& slot = bank.Slot(job.kind, job.mode);
            slot.value = job.value;
            slot.due = job.mode == JobMode::Countdown ? bootMs + (job.due - wallMs) : job.due;
            slot.programPath = job.programPath;
            slot.state = Armed;
        }
}

void Scheduler::Keep(const ScheduleBank& bank)
{
    if (!store_ || store_->Write(Kept(bank)) || keepFailureShown_) return;
    // Said once a run; the jobs still run in this one.
    keepFailureShown_ = true;
    plat::PostMessage(QStringLiteral("提示"),
                      QStringLiteral("定时任务无法保存到“%1”，下次启动时不会恢复。").arg(store_->FilePath()),
                      plat::MsgIcon::Warning);
}

}  // namespace sched
