#pragma once
// The once-a-second ticks of the scheduler and the actions of fired jobs.
// A clock window's Timer3 runs CountdownTick and its Timer4 FixedTimeTick,
// each on that window's own bank.
#include <functional>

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
void CountdownTick(ScheduleBank& bank, const StillActive& stillActive);

// Fires every armed fixed-time job of the bank whose key is the key of the
// current second (or of a second the previous tick missed).
void FixedTimeTick(ScheduleBank& bank, const StillActive& stillActive);

// The action of a fired job; the slot is already Spent. An action that fails
// shows an error box and returns, so the tick goes on with the next kind.
void RunAction(JobKind kind, ScheduleBank& bank, QString programPath);

// The path of the shutdown script in the program's folder.
QString ShutdownScriptPath();

}  // namespace sched
