#pragma once
// What a tick does to the jobs. Each kind of timer has one function that
// takes the jobs whose moment has come: it spends them (or arms a repeating
// job for its next date) and returns what changed, without acting. The
// scheduler then keeps the changed jobs and only after that runs the
// actions, so that a job that starts something outside the program is never
// started twice, whatever ends the program.
#include <QString>
#include <vector>

#include "platform/core/DateValue.h"
#include "scheduler/model/JobCodec.h"
#include "scheduler/model/Jobs.h"
#include "scheduler/model/WallClock.h"

namespace sched {

// The order in which the ticks look at the kinds; jobs of one kind in the
// order they were armed.
inline constexpr JobKind kTickOrder[] = {JobKind::Alarm, JobKind::Shutdown, JobKind::Reminder, JobKind::Launch};

// A job found due at most this late (the program stalled, the machine slept
// briefly, the wall clock was put forward) still runs; a later one is
// reported as missed instead.
inline constexpr int kMaxLateSeconds = 60;

// One occurrence of a job whose moment came on a tick.
struct Occurrence {
    Job job;         // as it was when its moment came
    bool runs;       // else it is reported missed
    WallMoment due;  // when it was due
    bool rearmed;    // a repeating job, armed again for its next date
    QDate date{};    // time-of-day jobs: the local date that came
};
using TickChanges = std::vector<Occurrence>;

// The countdowns whose deadline on the boot clock has come, in tick order:
// taken out of the list.
TickChanges TakeDueCountdowns(JobList& jobs, BootDeadline now, WallMoment wallNow);

// The time-of-day jobs whose moment in `zone` has come, in tick order: taken
// out of the list, or a repeating job armed for its next date whose moment
// is still ahead. A repeating job gives one occurrence for each of its
// moments that came by now (after a gap: a suspend, a stall, a clock step,
// the program not running), each judged by its own lateness, so that a day
// missed never costs the run of a later one that is still on time.
TickChanges TakeDueFixedTimes(JobList& jobs, WallMoment now, const ZoneRules& zone, const DayFacts& facts);

// Adds the occurrences in `due` to `taken`.
void RecordTaken(TakenJobs& taken, const TickChanges& due);

// Leaves out of `kept` the occurrences `taken` records: a countdown due no
// later than the one taken is dropped; a time-of-day job of a date no later
// than the one taken is dropped, or, when it repeats, moved to the first
// date its repeat admits after that one (which the ticks then run or report
// as usual). True when something changed.
bool LeaveOutTaken(KeptJobs& kept, const TakenJobs& taken, const ZoneRules& zone, const DayFacts& facts);

// The message of one job found due too late to run: its name and when it
// was due, in local time.
QString MissedJobText(JobKind kind, DateTime due);

// A moment in local time as the messages and lists write it:
// "2026-12-17 23:30:00".
QString DateTimeText(DateTime local);

}  // namespace sched
