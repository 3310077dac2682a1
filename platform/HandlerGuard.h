#pragma once
// Runs an event handler and reports an exception it throws in an error box,
// as an unhandled error in an event would be: the program goes on and what
// the handler changed before the error stays.
#include <functional>

namespace plat {

void Guarded(const std::function<void()>& handler);

}  // namespace plat
