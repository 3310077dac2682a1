#pragma once
// Moments of the wall clock and the local times of day they show, through the
// time zone's rules: a time of day that summer time skips or shows twice is
// still due once a day.
#include "platform/core/DateValue.h"
#include "scheduler/ScheduleBank.h"

namespace sched {

// Now, on the wall clock.
WallMoment WallNow();

// The local date and time that `moment` shows.
DateTime LocalTimeOf(WallMoment moment);

// The moment at which local time shows `local` (whole seconds): of a time
// shown twice (the hour repeated when summer time ends), the first; of a time
// that is skipped (the hour lost when summer time begins), the moment the
// skip ends.
WallMoment MomentOf(DateTime local);

// The first moment at or after `from` at which local time shows `at`; on a
// day whose `at` is skipped, the moment the skip ends.
WallMoment NextOccurrence(TimeOfDay at, WallMoment from);

}  // namespace sched
