#pragma once
// The once-a-second ticks of the scheduler. The clock window that holds the
// timers runs TickCountdowns and TickFixedTimes on its own bank; fired jobs
// act through JobActions. A tick never waits: what a job opens stands beside
// the program while the ticks go on.
#include "scheduler/JobActions.h"
#include "scheduler/ScheduleBank.h"

namespace sched {

// The order in which both ticks look at the kinds.
inline constexpr JobKind kTickOrder[] = {JobKind::Alarm, JobKind::Shutdown, JobKind::Reminder, JobKind::Launch};

// A job found due at most this late (the program stalled, the machine slept
// briefly, the wall clock was put forward) still runs; a later one is
// reported as missed instead. Either way its slot is spent.
inline constexpr int kMaxLateSeconds = 60;

// Fires every armed countdown of the bank whose deadline on the boot clock
// has come.
void TickCountdowns(ScheduleBank& bank, JobActions& actions);

// Fires every armed fixed-time job of the bank whose second on the wall
// clock has come.
void TickFixedTimes(ScheduleBank& bank, JobActions& actions);

// The action of a fired job; its slot is already Spent. An action that fails
// is reported in an error box that does not wait, and the tick goes on.
void RunJob(JobKind kind, ScheduleBank& bank, JobActions& actions, const QString& programPath);

// The message of a job found due too late to run: its name and when it was due.
QString MissedMessage(JobKind kind, DateTime due);

}  // namespace sched
