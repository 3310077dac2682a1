#pragma once
// The power-off of the running program: systemd-logind's manager
// (org.freedesktop.login1) on the system bus ($DBUS_SYSTEM_BUS_ADDRESS when
// set), asked through Qt D-Bus without waiting for its answers.
#include "platform/services/PowerOff.h"

namespace plat {

class LogindPowerOff : public IPowerOff {
public:
    void PowerOff(std::function<void(const QString& refusal)> done) override;
};

}  // namespace plat
