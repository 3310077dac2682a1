#pragma once
// The power-off of the running program: systemd-logind's manager
// (org.freedesktop.login1) on the system bus ($DBUS_SYSTEM_BUS_ADDRESS when
// set), asked through Qt D-Bus without waiting for its answers. The bus is
// connected to off the main thread, at the first power-off and again after
// the bus went away, so that a bus that does not answer never holds up the
// clock.
#include <memory>

#include "platform/services/PowerOff.h"

namespace plat {

class LogindPowerOff : public IPowerOff {
public:
    // How long connecting to the system bus may take before the power-off
    // is reported as failed (the connection may still come, for the next).
    static constexpr int kConnectMs = 10'000;

    explicit LogindPowerOff(int connectMs = kConnectMs);
    ~LogindPowerOff() override;
    void PowerOff(std::function<void(const QString& refusal)> done, std::function<void()> passwordAsked) override;

private:
    struct Bus;
    // Shared with the connecting thread, which may outlive this object.
    std::shared_ptr<Bus> bus_;
    int connectMs_;
};

}  // namespace plat
