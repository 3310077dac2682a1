#include "scheduler/Scheduler.h"

#include "platform/core/Hot.h"
#include "platform/services/Services.h"
#include "scheduler/Messages.h"
#include "scheduler/RunJobs.h"
#include "scheduler/SystemZone.h"

namespace sched {

Scheduler::Scheduler() : zone_(InstalledZone()) {}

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

void Scheduler::Arm(JobKind kind, const ChosenJob& job, const QString& programPath)
{
    const QString path = kind == JobKind::Launch ? programPath : QString();
    if (job.mode == JobMode::Countdown) {
        jobs_.Countdown(kind) = {Armed, {plat::BootMs() + std::int64_t(job.seconds) * 1000}, path};
    } else {
        const WallMoment now = WallNow();
        const std::optional<QDate> date =
            NextDate(job.at, job.repeat, LocalDateOf(now, zone_).addDays(-1), now, zone_, workingDays_);
        // No date at all (a working-days rule without working days) arms nothing.
        if (!date) return;
        jobs_.FixedTime(kind) = {Armed, job.at, job.repeat, *date, path};
    }
    Keep();
}

void Scheduler::Stop(JobKind kind)
{
    // A shutdown in its last minute is stopped too.
    if (kind == JobKind::Shutdown && actions_ && actions_->CancelShutdown()) Inform(StopMessage(kind));
    for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
        SlotState& state = jobs_.State(kind, mode);
        if (state != Armed) continue;
        state = Spent;
        Keep();
        // The job is stopped before the box opens: ticks go on meanwhile.
        Inform(StopMessage(kind));
    }
}

void Scheduler::StopAlarm()
{
    Stop(JobKind::Alarm);
    if (jobs_.alarmRinging && actions_) actions_->StopAlarmSound();
}

PLAT_EVERY_SECOND void Scheduler::TickCountdowns(Face from)
{
    if (from != ticking_ || !actions_) return;
    KeepThenRun(TakeDueCountdowns(jobs_, {plat::BootMs()}, WallNow()));
}

PLAT_EVERY_SECOND void Scheduler::TickFixedTimes(Face from)
{
    if (from != ticking_ || !actions_) return;
    KeepThenRun(TakeDueFixedTimes(jobs_, WallNow(), zone_, workingDays_));
}

void Scheduler::KeepThenRun(const TickChanges& due)
{
    if (due.empty()) return;
    // Kept before anything runs: a launch or a shutdown that ends the
    // program (or a crash) cannot make it run again at the next start. A
    // failed save is reported, and the jobs run all the same.
    Keep();
    RunDueJobs(due, jobs_.alarmRinging, *actions_, zone_);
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
    Keep();
}

KeptJobs Scheduler::Kept() const
{
    KeptJobs kept;
    kept.dialogs = dialogs_;
    const WallMoment wallNow = WallNow();
    const std::int64_t bootMs = plat::BootMs();
    for (JobKind kind : kTickOrder) {
        const CountdownJob& countdown = jobs_.Countdown(kind);
        if (countdown.state == Armed)
            kept.jobs.push_back({kind,
                                 JobMode::Countdown,
                                 {wallNow.utcMs + (countdown.deadline.ms - bootMs)},
                                 {},
                                 {},
                                 {},
                                 countdown.programPath});
        const TimeOfDayJob& fixed = jobs_.FixedTime(kind);
        if (fixed.state == Armed)
            kept.jobs.push_back({kind, JobMode::FixedTime, DueMoment(fixed.at, fixed.date, zone_), fixed.at,
                                 fixed.repeat, fixed.date, fixed.programPath});
        if (kind == JobKind::Reminder && (countdown.state == Armed || fixed.state == Armed) && reminderText_)
            kept.reminderText = reminderText_();
    }
    return kept;
}

void Scheduler::Restore(const KeptJobs& kept)
{
    const WallMoment wallNow = WallNow();
    const std::int64_t bootMs = plat::BootMs();
    dialogs_ = kept.dialogs;
    for (const KeptJob& job : kept.jobs) {
        if (job.mode == JobMode::Countdown)
            jobs_.Countdown(job.kind) = {Armed, {bootMs + (job.due.utcMs - wallNow.utcMs)}, job.programPath};
        else
            jobs_.FixedTime(job.kind) = {Armed, job.at, job.repeat, job.date, job.programPath};
    }
}

std::optional<WallMoment> Scheduler::NextMoment(JobKind kind) const
{
    const TimeOfDayJob& job = jobs_.FixedTime(kind);
    if (job.state != Armed) return std::nullopt;
    return DueMoment(job.at, job.date, zone_);
}

QString NextOccurrenceText(const TimeOfDayJob& job, const WorkingDayRule& workingDays)
{
    QString text = job.repeat.Repeats() ? QStringLiteral("重复：%1，直到停止。").arg(RepeatName(job.repeat))
                                        : QStringLiteral("重复：%1").arg(RepeatName(job.repeat));
    text +=
        QStringLiteral("\n下次：%1 %2 %3").arg(job.date.toString(Qt::ISODate), WeekdayName(job.date), job.at.Text());
    const int year = job.date.year();
    if (job.repeat == Repeat::Workdays() && !(workingDays.yearKnown && workingDays.yearKnown(year)))
        text += QStringLiteral("\n%1 年的节假日安排未知，暂按周一至周五计算。").arg(year);
    return text;
}

void Scheduler::Keep()
{
    // A failed write is told by the store; the jobs still run in this run.
    if (store_) store_->Write(Kept());
}

}  // namespace sched
