// Compiled as a part of platform_widgets by the test "layering": a header of
// a library below it is found, one of the scheduler above it is not.
#ifdef CLOCK_PROBE_UPWARD
#include "scheduler/Scheduler.h"
#else
#include "platform/services/Services.h"
#endif
