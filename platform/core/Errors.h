#pragma once
// Errors raised by handlers and shown by the handler guard (HandlerGuard.h).
#include <stdexcept>
#include <string>

namespace plat {

// A text that does not convert to a number or date.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sound file that cannot be opened or played.
class ESoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace plat
