#include "scheduler/model/Ticks.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Hot.h"

namespace sched {
namespace {

constexpr std::int64_t kMaxLateMs = std::int64_t(kMaxLateSeconds) * 1000;
// A kept countdown's moment and the one recorded when it was taken differ by
// the drift of the wall clock from the boot clock in between.
constexpr std::int64_t kTakenSlackMs = 2000;

}  // namespace

QString DateTimeText(DateTime local)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(local, y, mo, d);
    DecodeTime(local, h, mi, s, ms);
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString MissedJobText(JobKind kind, DateTime due)
{
    return QStringLiteral("%1错过了预定时刻 %2，没有执行。").arg(JobName(kind), DateTimeText(due));
}

PLAT_EVERY_SECOND TickChanges TakeDueCountdowns(JobList& jobs, BootDeadline now, WallMoment wallNow)
{
    TickChanges due;
    for (JobKind kind : kTickOrder)
        for (const Job& job : jobs.All()) {
            if (job.kind != kind || job.mode != JobMode::Countdown || now < job.deadline) continue;
            const std::int64_t lateMs = now.ms - job.deadline.ms;
            due.push_back({job, lateMs <= kMaxLateMs, {wallNow.utcMs - lateMs}, false});
        }
    for (const Occurrence& taken : due) jobs.Remove(taken.job.id);
    return due;
}

PLAT_EVERY_SECOND TickChanges TakeDueFixedTimes(JobList& jobs, WallMoment now, const ZoneRules& zone,
                                                const DayFacts& facts)
{
    TickChanges due;
    std::vector<JobId> spent;
    for (JobKind kind : kTickOrder)
        for (const Job& listed : jobs.All()) {
            if (listed.kind != kind || listed.mode != JobMode::FixedTime) continue;
            // Worked out in the zone in force now, so that a change of zone
            // moves the job to its time of day in the new zone.
            WallMoment moment = DueMoment(listed.at, listed.date, zone, listed.laterPass);
            if (now < moment) continue;
            Job& job = *jobs.Find(listed.id);
            // Every occurrence that came by now is judged by its own moment:
            // after a gap the older ones are missed, and the latest still
            // runs when it is at most a minute late.
            Job came = job;
            for (;;) {
                std::optional<QDate> next;
                const WallMoment after{moment.utcMs + 1000};
                if (job.repeat.Repeats())
                    next = NextDate(job.at, job.repeat, came.date.addDays(1), after, zone, facts);
                const bool nextLater = next && DueInLaterPass(job.at, *next, after, zone);
                const std::optional<WallMoment> nextMoment =
                    next ? std::optional(DueMoment(job.at, *next, zone, nextLater)) : std::nullopt;
                due.push_back({came, now.utcMs - moment.utcMs <= kMaxLateMs, moment, next.has_value(), came.date});
                if (!next || now < *nextMoment) {
                    if (next) {
                        job.date = *next;
                        job.laterPass = nextLater;
                    } else {
                        spent.push_back(job.id);
                    }
                    break;
                }
                came.date = *next;
                came.laterPass = nextLater;
                moment = *nextMoment;
            }
        }
    for (JobId id : spent) jobs.Remove(id);
    return due;
}

void RecordTaken(TakenJobs& taken, const TickChanges& due)
{
    for (const Occurrence& occurrence : due) {
        const JobId id = occurrence.job.id;
        if (occurrence.job.mode == JobMode::Countdown) {
            auto [it, added] = taken.countdowns.try_emplace(id, occurrence.due);
            if (!added) it->second = std::max(it->second, occurrence.due);
        } else {
            auto [it, added] = taken.dates.try_emplace(id, occurrence.date);
            if (!added) it->second = std::max(it->second, occurrence.date);
        }
    }
}

bool LeaveOutTaken(KeptJobs& kept, const TakenJobs& taken, const ZoneRules& zone, const DayFacts& facts)
{
    bool changed = false;
    // A record of the release before names the first job of a kind and mode.
    std::array<bool, 4> firstCountdown{}, firstFixedTime{};
    for (auto job = kept.jobs.begin(); job != kept.jobs.end();) {
        const auto i = static_cast<std::size_t>(job->kind);
        bool drop = false;
        if (job->mode == JobMode::Countdown) {
            std::optional<WallMoment> ran;
            if (const auto it = taken.countdowns.find(job->id); job->id > 0 && it != taken.countdowns.end())
                ran = it->second;
            else if (!std::exchange(firstCountdown[i], true))
                ran = taken.kindCountdowns[i];
            drop = ran && job->due.utcMs <= ran->utcMs + kTakenSlackMs;
        } else {
            std::optional<QDate> ran;
            if (const auto it = taken.dates.find(job->id); job->id > 0 && it != taken.dates.end())
                ran = it->second;
            else if (!std::exchange(firstFixedTime[i], true))
                ran = taken.kindDates[i];
            if (ran && job->date <= *ran) {
                std::optional<QDate> next;
                if (job->repeat.Repeats())
                    next = NextDate(job->at, job->repeat, ran->addDays(1),
                                    {DueMoment(job->at, *ran, zone).utcMs + 1000}, zone, facts);
                if (next) {
                    job->date = *next;
                    job->due = DueMoment(job->at, *next, zone);
                    changed = true;
                } else {
                    drop = true;
                }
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
