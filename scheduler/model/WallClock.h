#pragma once
// Moments of the wall clock and the local times of day they show, through a
// time zone's rules: a time of day that summer time skips or shows twice is
// still due once on its date.
#include <QDate>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/DateValue.h"
#include "scheduler/model/DayFacts.h"
#include "scheduler/model/Jobs.h"

namespace sched {

// A time zone's rules: how many seconds local time is ahead of UTC at the
// moment `utcSecond` (seconds since 1970-01-01 00:00 UTC), summer time
// included. The scheduler asks the zone in force at every look at the jobs, so that a
// change of zone or of its rules moves each time-of-day job to its time in
// the new zone.
using ZoneRules = std::function<int(std::int64_t utcSecond)>;

// The local date and time that `moment` shows.
DateTime LocalTimeOf(WallMoment moment, const ZoneRules& zone);
// The local date that `moment` shows.
QDate LocalDateOf(WallMoment moment, const ZoneRules& zone);

// The moment at which local time shows `local` (whole seconds): of a time
// shown twice (the hour repeated when summer time ends), the first; of a time
// that is skipped (the hour lost when summer time begins), the moment the
// skip ends.
WallMoment MomentOf(DateTime local, const ZoneRules& zone);

// The moment at which local time shows `at` on `date`, as MomentOf.
WallMoment DueMoment(TimeOfDay at, QDate date, const ZoneRules& zone);
// The same, but of a time shown twice the later showing when `laterPass`.
WallMoment DueMoment(TimeOfDay at, QDate date, const ZoneRules& zone, bool laterPass);

// Whether a job that comes to `date` at `notBefore` is due at the later
// showing of `at`: local time shows `at` twice that day (the hour repeated
// when summer time ends), the first showing is past, and `notBefore` lies in
// the second pass, at or before the later showing. A time armed before the
// repeated hour, or during its first pass, keeps the first showing.
bool DueInLaterPass(TimeOfDay at, QDate date, WallMoment notBefore, const ZoneRules& zone);

// The first date from `earliest` on that `repeat` admits and on which `at`
// is due at or after `notBefore` (at its later showing, as DueInLaterPass
// says). Every repeat but 工作日 admits a day in any 13 lunar months; the
// search goes on for four years, so that nothing is missed, and ends after
// them (a working-days rule with no working day) or after the lunar
// calendar's last date for a lunar repeat: nothing then.
std::optional<QDate> NextDate(TimeOfDay at, const Repeat& repeat, QDate earliest, WallMoment notBefore,
                              const ZoneRules& zone, const DayFacts& facts);

// The dates in [from, to] on which `job` (a time-of-day job) comes: its next
// date, and when it repeats every later date its repeat admits. None for a
// countdown. For the calendar's marks; the time of day is not looked at.
std::vector<QDate> JobDates(const Job& job, QDate from, QDate to, const DayFacts& facts);

// The first moment at or after `from` at which local time shows `at`; on a
// day whose `at` is skipped, the moment the skip ends.
WallMoment NextOccurrence(TimeOfDay at, WallMoment from, const ZoneRules& zone);

}  // namespace sched
