#pragma once
// The wake timer on the kernel's clocks (Linux): a timerfd on the boot clock
// for the soonest moment, one on the wall clock that the kernel cancels when
// the wall clock is set or the machine resumes, and a watch on the time
// zone's file and on the mounts that may put another file in its place.
#include <functional>
#include <memory>

#include "platform/services/Services.h"

namespace plat {

std::unique_ptr<IWakeTimer> NewKernelWakeTimer(std::function<void()> woken);

}  // namespace plat
