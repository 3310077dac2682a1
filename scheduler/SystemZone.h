#pragma once
// The wall clock and the time zone of the installed services (plat::InstalledServices):
// the system's own in the program, a fake in tests.
#include "scheduler/model/WallClock.h"

namespace sched {

// Now, on the wall clock.
WallMoment WallNow();

// The installed clock's time zone rules, read afresh on every call, so that
// a change of the system's zone while the program runs is followed.
ZoneRules InstalledZone();

}  // namespace sched
