#pragma once
// The actions of the jobs a tick found due (model/Ticks.h), run after they
// were kept.
#include "scheduler/JobActions.h"
#include "scheduler/model/Ticks.h"

namespace sched {

// Runs the actions of the jobs that run and reports the missed ones (with
// their moment in `zone`), in order. An action that fails is reported in an
// error box that does not wait, and the others still run. Sets
// `alarmRinging` once the alarm sound has started.
void RunDueJobs(const TickChanges& due, bool& alarmRinging, JobActions& actions, const ZoneRules& zone);

}  // namespace sched
