#include "scheduler/SystemZone.h"

#include "platform/services/Services.h"

namespace sched {

WallMoment WallNow()
{
    return {plat::UtcMs()};
}

ZoneRules InstalledZone()
{
    return [](std::int64_t utcSecond) { return plat::UtcOffsetAt(utcSecond); };
}

}  // namespace sched
