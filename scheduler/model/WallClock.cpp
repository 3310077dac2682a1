#include "scheduler/model/WallClock.h"

#include <algorithm>
#include <cmath>

namespace sched {
namespace {

constexpr std::int64_t kUnixDay = 25569;          // 1970-01-01 as a date value
constexpr std::int64_t kUnixJulianDay = 2440588;  // 1970-01-01 as a Julian day
constexpr std::int64_t kDay = 86400;
constexpr int kSearchDays = 4 * 366;

// Floor division, for moments before 1970 too.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The UTC second at which local time shows `local` (local seconds since
// 1970-01-01 00:00 as the local clock counts them).
std::int64_t UtcSecondOfLocal(std::int64_t local, const ZoneRules& zone)
{
    // The zone's offsets a day before and a day after: summer time changes
    // at most once in between.
    const int before = zone(local - kDay);
    const int after = zone(local + kDay);
    bool found = false;
    std::int64_t first = 0;
    for (int offset : {before, after}) {
        const std::int64_t utc = local - offset;
        if (zone(utc) != offset) continue;
        if (!found || utc < first) first = utc;
        found = true;
    }
    if (found) return first;
    // Skipped: the first second of the new offset lies between the two readings.
    std::int64_t lo = local - std::max(before, after);
    std::int64_t hi = local - std::min(before, after);
    const int old = zone(lo);
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (zone(mid) == old ? lo : hi) = mid;
    }
    return hi;
}

// The second showing of `local` as the UTC second, when local time shows it
// twice: the offset falls (summer time ends) within a day of it, and both
// readings hold.
std::optional<std::int64_t> LaterShowing(std::int64_t local, const ZoneRules& zone)
{
    const int before = zone(local - kDay);
    const int after = zone(local + kDay);
    if (after >= before) return std::nullopt;
    if (zone(local - before) != before || zone(local - after) != after) return std::nullopt;
    return local - after;
}

std::int64_t LocalSecondOf(TimeOfDay at, QDate date)
{
    return (date.toJulianDay() - kUnixJulianDay) * kDay + at.SecondOfDay();
}

// Local milliseconds since 1970-01-01 00:00 that `moment` shows.
std::int64_t LocalMs(WallMoment moment, const ZoneRules& zone)
{
    const std::int64_t second = FloorDiv(moment.utcMs, 1000);
    return moment.utcMs + std::int64_t(zone(second)) * 1000;
}

}  // namespace

DateTime LocalTimeOf(WallMoment moment, const ZoneRules& zone)
{
    return double(LocalMs(moment, zone) + kUnixDay * kDay * 1000) / 86400000.0;
}

QDate LocalDateOf(WallMoment moment, const ZoneRules& zone)
{
    return QDate::fromJulianDay(FloorDiv(LocalMs(moment, zone), kDay * 1000) + kUnixJulianDay);
}

WallMoment MomentOf(DateTime local, const ZoneRules& zone)
{
    const std::int64_t localSecond = std::llround(local * 86400000.0) / 1000 - kUnixDay * kDay;
    return {UtcSecondOfLocal(localSecond, zone) * 1000};
}

WallMoment DueMoment(TimeOfDay at, QDate date, const ZoneRules& zone)
{
    return {UtcSecondOfLocal(LocalSecondOf(at, date), zone) * 1000};
}

WallMoment DueMoment(TimeOfDay at, QDate date, const ZoneRules& zone, bool laterPass)
{
    if (laterPass)
        if (const std::optional<std::int64_t> later = LaterShowing(LocalSecondOf(at, date), zone))
            return {*later * 1000};
    return DueMoment(at, date, zone);
}

bool DueInLaterPass(TimeOfDay at, QDate date, WallMoment notBefore, const ZoneRules& zone)
{
    const std::int64_t local = LocalSecondOf(at, date);
    const std::optional<std::int64_t> later = LaterShowing(local, zone);
    if (!later) return false;
    const std::int64_t first = UtcSecondOfLocal(local, zone);
    // In the second pass: the zone already shows the offset after the change.
    return first * 1000 < notBefore.utcMs && notBefore.utcMs <= *later * 1000 &&
           zone(FloorDiv(notBefore.utcMs, 1000)) == zone(*later);
}

std::optional<QDate> NextDate(TimeOfDay at, const Repeat& repeat, QDate earliest, WallMoment notBefore,
                              const ZoneRules& zone, const DayFacts& facts)
{
    // Dates before the day before `notBefore` are all past: start there.
    QDate date = std::max(earliest, LocalDateOf(notBefore, zone).addDays(-1));
    const QDate last = repeat.Lunar() ? LastLunarDate() : QDate();
    for (int i = 0; i < kSearchDays && (!last.isValid() || date <= last); ++i, date = date.addDays(1))
        if (repeat.Admits(date, facts) &&
            (DueMoment(at, date, zone) >= notBefore || DueInLaterPass(at, date, notBefore, zone)))
            return date;
    return std::nullopt;
}

std::vector<QDate> JobDates(const Job& job, QDate from, QDate to, const DayFacts& facts)
{
    std::vector<QDate> dates;
    if (job.mode != JobMode::FixedTime || !job.date.isValid()) return dates;
    if (job.date >= from && job.date <= to) dates.push_back(job.date);
    if (!job.repeat.Repeats()) return dates;
    const QDate last = job.repeat.Lunar() ? std::min(to, LastLunarDate()) : to;
    for (QDate date = std::max(from, job.date.addDays(1)); date <= last; date = date.addDays(1))
        if (job.repeat.Admits(date, facts)) dates.push_back(date);
    return dates;
}

WallMoment NextOccurrence(TimeOfDay at, WallMoment from, const ZoneRules& zone)
{
    const auto date = NextDate(at, Repeat::Once(), LocalDateOf(from, zone).addDays(-1), from, zone,
                               DayFacts(WorkingDayRule::MondayToFriday(), {}));
    return DueMoment(at, *date, zone, DueInLaterPass(at, *date, from, zone));
}

}  // namespace sched
