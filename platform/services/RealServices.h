#pragma once
// The services of the running program: the system clock, the screen, Qt's
// message boxes and file dialog, the desktop's URL handler and detached
// processes, sound through Qt Multimedia, and the power-off through the
// login manager.
#include <memory>

#include "platform/services/Services.h"

namespace plat {

// The system clock and Qt's message boxes on their own, for tests that need
// the real thing beside fakes of the other services.
std::unique_ptr<IClock> MakeSystemClock();
std::unique_ptr<IMessageBox> MakeQtMessageBox();

// A window's caption as its title bar shows it: followed by the program's
// name ("提示 — 晴川桌面时钟"). Qt's message boxes are made at least as wide as
// that caption needs.
QString CaptionAsShown(const QString& caption);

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
