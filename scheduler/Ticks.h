#pragma once
// The once-a-second ticks of the scheduler. A clock window's countdown timer
// runs TickCountdowns and its fixed-time timer TickFixedTimes, each on that
// window's own bank; fired jobs act through JobActions.
#include <functional>

#include "scheduler/JobActions.h"
#include "scheduler/ScheduleBank.h"

namespace sched {

// The order in which both ticks look at the kinds.
inline constexpr JobKind kTickOrder[] = {JobKind::Alarm, JobKind::Shutdown, JobKind::Reminder, JobKind::Launch};

// A fixed-time tick that comes at most this many seconds after the previous
// comparison also compares the seconds in between, so a late tick does not
// skip a job for a day. After a longer gap (the computer slept) only the
// current second is compared.
inline constexpr int kCatchUpSeconds = 5;

// Whether the ticking window still holds the timers. An action can run a
// modal loop during which the user switches the clock face; the rest of the
// tick then belongs to the other window's bank, which has taken over.
using StillActive = std::function<bool()>;

// Counts every armed countdown of the bank down by one second and fires
// those that reach zero.
void TickCountdowns(ScheduleBank& bank, JobActions& actions, const StillActive& stillActive);

// Fires every armed fixed-time job of the bank whose key is the key of the
// current second (or of a second the previous tick missed).
void TickFixedTimes(ScheduleBank& bank, JobActions& actions, const StillActive& stillActive);

// The action of a fired job; its slot is already Spent. The path is a copy:
// the slot may be armed anew while an action waits in a modal window. An action that fails
// is reported in an error box and the tick goes on with the next kind.
void RunJob(JobKind kind, ScheduleBank& bank, JobActions& actions, QString programPath);

}  // namespace sched
