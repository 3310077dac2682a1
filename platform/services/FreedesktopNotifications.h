#pragma once
// Notifications through the freedesktop notification service on the session
// bus, asked without waiting for its answers.
#include <QDBusConnection>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/services/Notifications.h"

namespace plat {

class FreedesktopNotifications : public INotifications {
public:
    FreedesktopNotifications();
    ~FreedesktopNotifications() override;
    void Notify(const QString& summary, const QString& body, bool critical) override;
    void Withdraw() override;

private:
    // The id the service gave the standing notification; 0 while none
    // stands. Shared with the answers still on their way.
    std::shared_ptr<std::uint32_t> id_;
    // A withdrawal asked for before the service answered with the id.
    std::shared_ptr<bool> withdrawn_;
    std::optional<QDBusConnection> session_;
};

}  // namespace plat
