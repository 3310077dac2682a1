#pragma once
// What a tick does to the jobs. Each kind of timer has one function that
// takes the jobs whose moment has come: it spends them (or arms a daily job
// for its next day) and returns what changed, without acting. The scheduler
// then keeps the changed jobs and only after that runs the actions, so that a
// job that starts something outside the program is never started twice,
// whatever ends the program.
#include <QString>
#include <vector>

#include "platform/core/DateValue.h"
#include "scheduler/JobActions.h"
#include "scheduler/ScheduleBank.h"

namespace sched {

// The order in which the ticks look at the kinds.
inline constexpr JobKind kTickOrder[] = {JobKind::Alarm, JobKind::Shutdown, JobKind::Reminder, JobKind::Launch};

// A job found due at most this late (the program stalled, the machine slept
// briefly, the wall clock was put forward) still runs; a later one is
// reported as missed instead.
inline constexpr int kMaxLateSeconds = 60;

// One job whose moment came on a tick.
struct DueJob {
    JobKind kind;
    JobMode mode;
    bool runs;            // else it is reported missed
    WallMoment due;       // when it was due
    bool rearmed;         // a daily job, armed again for its next day
    QString programPath;  // launch jobs: the command line to run
};
using TickChanges = std::vector<DueJob>;

// The countdowns whose deadline on the boot clock has come, in tick order:
// spent.
TickChanges TakeDueCountdowns(ScheduleBank& bank, BootDeadline now, WallMoment wallNow);

// The fixed-time jobs whose moment on the wall clock has come, in tick
// order: spent, or a daily job armed for its next occurrence.
TickChanges TakeDueFixedTimes(ScheduleBank& bank, WallMoment now);

// Runs the actions of the jobs that run and reports the missed ones, in
// order. An action that fails is reported in an error box that does not
// wait, and the others still run. Sets `alarmRinging` once the alarm sound
// has started.
void RunDueJobs(const TickChanges& due, bool& alarmRinging, JobActions& actions);

// The message of a job found due too late to run: its name and when it was due.
QString MissedMessage(JobKind kind, DateTime due);

}  // namespace sched
