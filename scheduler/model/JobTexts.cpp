/*
 * Works out when kept jobs are next due, sorts them by it, turns one back into an armed Job, and
 * words its timing and notes. A countdown's moment is taken as stored, while a time-of-day job's
 * is computed anew from its time, date and the zone passed in. KeptInLaterPass settles which
 * showing of a repeated hour counts, for both SoonestFirst and JobOfKept.
 */
#include "scheduler/model/JobTexts.h"

#include <algorithm>

namespace sched {

bool KeptInLaterPass(const KeptJob& job, const ZoneRules& zone)
{
    if (job.mode != JobMode::FixedTime) return false;
    const WallMoment later = DueMoment(job.at, job.date, zone, true);
    // On ordinary days both calls give the same moment and the answer is no. When 1:30 shows
    // twice, it is yes only if the kept moment is the second. A kept moment that matches neither,
    // as after a change of zone, falls back to the first.
    return later != DueMoment(job.at, job.date, zone) && job.due == later;
}

std::vector<DueKeptJob> SoonestFirst(const KeptJobs& kept, const ZoneRules& zone)
{
    // The entries point into kept.jobs, so `kept` must outlive the result and stay unchanged while
    // it is used.
    std::vector<DueKeptJob> jobs;
    jobs.reserve(kept.jobs.size());
    for (const KeptJob& job : kept.jobs)
        jobs.push_back({&job, job.mode == JobMode::Countdown
                                  ? job.due
                                  : DueMoment(job.at, job.date, zone, KeptInLaterPass(job, zone))});
    std::stable_sort(jobs.begin(), jobs.end(), [](const DueKeptJob& a, const DueKeptJob& b) { return a.due < b.due; });
    return jobs;
}

Job JobOfKept(const KeptJob& kept, const ZoneRules& zone, std::int64_t bootFromWallMs)
{
    Job job;
    job.id = kept.id;
    job.kind = kept.kind;
    job.mode = kept.mode;
    if (kept.mode == JobMode::Countdown) {
        // With due at 1000000 and an offset of 400000 the deadline is 600000 on the boot clock.
        job.deadline = {kept.due.utcMs - bootFromWallMs};
    } else {
        job.at = kept.at;
        job.repeat = kept.repeat;
        job.date = kept.date;
        job.laterPass = KeptInLaterPass(kept, zone);
    }
    if (kept.kind == JobKind::Reminder) job.text = kept.text;
    if (kept.kind == JobKind::Launch) job.programPath = kept.programPath;
    job.putOff = kept.putOff;
    return job;
}

QString UnscheduledYearNote(int year)
{
    return QStringLiteral("%1 年调休安排未公布，按法定节日和周一至周五计算").arg(year);
}

QString JobDateNote(const Repeat& repeat, QDate date, const DayFacts& facts)
{
    if (!date.isValid()) return {};
    if (repeat == Repeat::Workdays()) {
        const WorkingDayRule& workingDays = facts.workingDays;
        // An unset yearKnown counts as no year known, so the note appears; the test has to come
        // before the call.
        if (workingDays.yearKnown && workingDays.yearKnown(date.year())) return {};
        return UnscheduledYearNote(date.year());
    }
    if (repeat.Lunar()) {
        // A lunar repeat comes again within a lunar year (at most 385 days).
        const QDate last = LastLunarDate();
        // Further than 400 days from the end another date is certain, which spares the day-by-day
        // search and bounds it to 400 steps.
        if (date.daysTo(last) > 400) return {};
        for (QDate d = date.addDays(1); d <= last; d = d.addDays(1))
            if (repeat.Admits(d, facts)) return {};
        return QStringLiteral("最后一次：农历只算到 %1").arg(last.toString(Qt::ISODate));
    }
    return {};
}

QString HowTimedText(const KeptJob& job)
{
    // Comes before the mode, so a job put off is never listed as a plain countdown.
    if (job.putOff) return QStringLiteral("稍后提醒");
    return ModeName(job.mode);
}

QString TimeLeftText(WallMoment now, WallMoment due)
{
    // Rounded up to the second: "30 秒" until the last second has begun.
    const std::int64_t seconds = (due.utcMs - now.utcMs + 999) / 1000;
    // At the due moment 999 / 1000 gives 0 and lands here, while 1 ms left still gives 1 second.
    if (seconds <= 0) return QStringLiteral("不到 1 秒");
    const std::int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60,
                       rest = seconds % 60;
    // Only the two largest units are shown, the rest cut off: 93784 seconds are 1 day, 2 hours, 3
    // minutes and 4 seconds, and read "1 天 2 小时".
    if (days > 0) return QStringLiteral("%1 天 %2 小时").arg(days).arg(hours);
    if (hours > 0) return QStringLiteral("%1 小时 %2 分").arg(hours).arg(minutes);
    if (minutes > 0) return QStringLiteral("%1 分 %2 秒").arg(minutes).arg(rest);
    return QStringLiteral("%1 秒").arg(rest);
}

}  // namespace sched
