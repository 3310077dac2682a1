#pragma once
// The services of the running program: the system clock, the screen, Qt's
// message boxes and file dialog, the desktop's URL handler and detached
// processes, and sound through Qt Multimedia.
#include <memory>

#include "platform/Services.h"

namespace plat {

class RealServices {
public:
    RealServices();
    ~RealServices();
    const Services& Get() const { return services_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Services services_;
};

}  // namespace plat
