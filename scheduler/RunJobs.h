#pragma once
// The actions of the jobs a tick found due (model/Ticks.h), run after they
// were kept.
#include "scheduler/JobActions.h"
#include "scheduler/model/Ticks.h"

namespace sched {

// Runs the actions of the jobs that run, in order (the missed ones are
// reported by the caller). An action that fails is reported in an error box
// that does not wait, and the others still run. Sets `alarmRinging` once the
// alarm sound has started.
void RunDueJobs(const TickChanges& due, bool& alarmRinging, JobActions& actions);

}  // namespace sched
