#include "scheduler/Ticks.h"

#include <QDateTime>
#include <functional>

#include "platform/core/Hot.h"
#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/WallClock.h"

namespace sched {
namespace {

constexpr std::int64_t kMaxLateMs = std::int64_t(kMaxLateSeconds) * 1000;

// Runs `fn`; an error it throws is shown in the error box. True when it
// finished without one.
bool Attempt(const std::function<void()>& fn)
{
    bool done = false;
    plat::Guarded([&] {
        fn();
        done = true;
    });
    return done;
}

QString JobName(JobKind kind)
{
    switch (kind) {
    case JobKind::Reminder: return QStringLiteral("定时提醒");
    case JobKind::Shutdown: return QStringLiteral("定时关机");
    case JobKind::Alarm: return QStringLiteral("定时闹钟");
    case JobKind::Launch: return QStringLiteral("定时开启");
    }
    return {};
}

void Run(const DueJob& job, bool& alarmRinging, JobActions& actions)
{
    switch (job.kind) {
    case JobKind::Alarm:
        if (Attempt([&] { actions.PlayAlarm(); })) alarmRinging = true;
        break;
    case JobKind::Shutdown: Attempt([&] { actions.Shutdown(); }); break;
    case JobKind::Reminder:
        // A reminder sound that cannot be played is reported, and the
        // reminder is still shown.
        Attempt([&] { actions.PlayReminderSound(); });
        Attempt([&] { actions.ShowReminder(); });
        break;
    case JobKind::Launch: Attempt([&] { actions.Launch(job.programPath); }); break;
    }
}

}  // namespace

QString MissedMessage(JobKind kind, DateTime due)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(due, y, mo, d);
    DecodeTime(due, h, mi, s, ms);
    const QDateTime when(QDate(y, mo, d), QTime(h, mi, s));
    return QStringLiteral("%1错过了预定时刻 %2，没有执行。")
        .arg(JobName(kind), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

PLAT_EVERY_SECOND TickChanges TakeDueCountdowns(ScheduleBank& bank, BootDeadline now, WallMoment wallNow)
{
    TickChanges due;
    for (JobKind kind : kTickOrder) {
        CountdownJob& job = bank.Countdown(kind);
        if (job.state != Armed || now < job.deadline) continue;
        job.state = Spent;
        const std::int64_t lateMs = now.ms - job.deadline.ms;
        due.push_back(
            {kind, JobMode::Countdown, lateMs <= kMaxLateMs, {wallNow.utcMs - lateMs}, false, job.programPath});
    }
    return due;
}

PLAT_EVERY_SECOND TickChanges TakeDueFixedTimes(ScheduleBank& bank, WallMoment now)
{
    TickChanges due;
    for (JobKind kind : kTickOrder) {
        FixedTimeJob& job = bank.FixedTime(kind);
        if (job.state != Armed || now < job.due) continue;
        due.push_back(
            {kind, JobMode::FixedTime, now.utcMs - job.due.utcMs <= kMaxLateMs, job.due, job.daily, job.programPath});
        // A daily job's next day: after this due moment, and not one that has
        // already passed (a suspend over several days is reported once).
        if (job.daily)
            job.due = NextOccurrence(job.at, {std::max(job.due.utcMs + 1000, now.utcMs + 1)});
        else
            job.state = Spent;
    }
    return due;
}

void RunDueJobs(const TickChanges& due, bool& alarmRinging, JobActions& actions)
{
    for (const DueJob& job : due) {
        if (job.runs)
            Run(job, alarmRinging, actions);
        else
            plat::PostMessage(QStringLiteral("提示"), MissedMessage(job.kind, LocalTimeOf(job.due)),
                              plat::MsgIcon::Warning);
    }
}

}  // namespace sched
