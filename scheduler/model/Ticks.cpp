#include "scheduler/model/Ticks.h"

#include <QDateTime>
#include <algorithm>

#include "platform/core/Hot.h"

namespace sched {
namespace {

constexpr std::int64_t kMaxLateMs = std::int64_t(kMaxLateSeconds) * 1000;
// A kept countdown's moment and the one recorded when it was taken differ by
// the drift of the wall clock from the boot clock in between.
constexpr std::int64_t kTakenSlackMs = 2000;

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

PLAT_EVERY_SECOND TickChanges TakeDueCountdowns(JobSlots& jobs, BootDeadline now, WallMoment wallNow)
{
    TickChanges due;
    for (JobKind kind : kTickOrder) {
        CountdownJob& job = jobs.Countdown(kind);
        if (job.state != Armed || now < job.deadline) continue;
        job.state = Spent;
        const std::int64_t lateMs = now.ms - job.deadline.ms;
        due.push_back(
            {kind, JobMode::Countdown, lateMs <= kMaxLateMs, {wallNow.utcMs - lateMs}, false, job.programPath});
    }
    return due;
}

PLAT_EVERY_SECOND TickChanges TakeDueFixedTimes(JobSlots& jobs, WallMoment now, const ZoneRules& zone,
                                                const WorkingDayRule& workingDays)
{
    TickChanges due;
    for (JobKind kind : kTickOrder) {
        TimeOfDayJob& job = jobs.FixedTime(kind);
        if (job.state != Armed) continue;
        // Worked out in the zone in force now, so that a change of zone moves
        // the job to its time of day in the new zone.
        const WallMoment moment = DueMoment(job.at, job.date, zone);
        if (now < moment) continue;
        std::optional<QDate> next;
        if (job.repeat.Repeats())
            next = NextDate(job.at, job.repeat, job.date.addDays(1), {std::max(moment.utcMs + 1000, now.utcMs + 1)},
                            zone, workingDays);
        due.push_back({kind, JobMode::FixedTime, now.utcMs - moment.utcMs <= kMaxLateMs, moment, next.has_value(),
                       job.programPath, job.date});
        if (next)
            job.date = *next;
        else
            job.state = Spent;
    }
    return due;
}

void RecordTaken(TakenJobs& taken, const TickChanges& due)
{
    for (const DueJob& job : due) {
        const auto i = static_cast<std::size_t>(job.kind);
        if (job.mode == JobMode::Countdown)
            taken.countdowns[i] = std::max(taken.countdowns[i].value_or(job.due), job.due);
        else
            taken.dates[i] = std::max(taken.dates[i].value_or(job.date), job.date);
    }
}

bool LeaveOutTaken(KeptJobs& kept, const TakenJobs& taken, const ZoneRules& zone, const WorkingDayRule& workingDays)
{
    bool changed = false;
    for (auto job = kept.jobs.begin(); job != kept.jobs.end();) {
        const auto i = static_cast<std::size_t>(job->kind);
        bool drop = false;
        if (job->mode == JobMode::Countdown) {
            const auto& ran = taken.countdowns[i];
            drop = ran && job->due.utcMs <= ran->utcMs + kTakenSlackMs;
        } else if (const auto& ran = taken.dates[i]; ran && job->date <= *ran) {
            std::optional<QDate> next;
            if (job->repeat.Repeats())
                next = NextDate(job->at, job->repeat, ran->addDays(1), {DueMoment(job->at, *ran, zone).utcMs + 1000},
                                zone, workingDays);
            if (next) {
                job->date = *next;
                job->due = DueMoment(job->at, *next, zone);
                changed = true;
            } else {
                drop = true;
            }
        }
        if (drop) {
            job = kept.jobs.erase(job);
            changed = true;
        } else {
            ++job;
        }
    }
    return changed;
}

}  // namespace sched
