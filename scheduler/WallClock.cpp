#include "scheduler/WallClock.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Services.h"

namespace sched {
namespace {

constexpr std::int64_t kUnixDay = 25569;  // 1970-01-01 as a date value
constexpr std::int64_t kDay = 86400;

// Floor division, for moments before 1970 too.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The UTC second at which local time shows `local` (local seconds since
// 1970-01-01 00:00 as the local clock counts them).
std::int64_t UtcSecondOfLocal(std::int64_t local)
{
    // The zone's offsets a day before and a day after: summer time changes
    // at most once in between.
    const int before = plat::UtcOffsetAt(local - kDay);
    const int after = plat::UtcOffsetAt(local + kDay);
    bool found = false;
    std::int64_t first = 0;
    for (int offset : {before, after}) {
        const std::int64_t utc = local - offset;
        if (plat::UtcOffsetAt(utc) != offset) continue;
        if (!found || utc < first) first = utc;
        found = true;
    }
    if (found) return first;
    // Skipped: the first second of the new offset lies between the two readings.
    std::int64_t lo = local - std::max(before, after);
    std::int64_t hi = local - std::min(before, after);
    const int old = plat::UtcOffsetAt(lo);
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (plat::UtcOffsetAt(mid) == old ? lo : hi) = mid;
    }
    return hi;
}

}  // namespace

WallMoment WallNow()
{
    return {plat::UtcMs()};
}

DateTime LocalTimeOf(WallMoment moment)
{
    const std::int64_t second = FloorDiv(moment.utcMs, 1000);
    const std::int64_t localMs = moment.utcMs + std::int64_t(plat::UtcOffsetAt(second)) * 1000;
    return double(localMs + kUnixDay * kDay * 1000) / 86400000.0;
}

WallMoment MomentOf(DateTime local)
{
    const std::int64_t localSecond = std::llround(local * 86400000.0) / 1000 - kUnixDay * kDay;
    return {UtcSecondOfLocal(localSecond) * 1000};
}

WallMoment NextOccurrence(TimeOfDay at, WallMoment from)
{
    const std::int64_t fromSecond = FloorDiv(from.utcMs + 999, 1000);
    const std::int64_t localDay = FloorDiv(fromSecond + plat::UtcOffsetAt(fromSecond), kDay);
    for (std::int64_t day = localDay - 1;; ++day) {
        const std::int64_t utc = UtcSecondOfLocal(day * kDay + at.SecondOfDay());
        if (utc * 1000 >= from.utcMs) return {utc * 1000};
    }
}

}  // namespace sched
