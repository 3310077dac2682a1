#pragma once
// Notifications through the freedesktop notification service on the session
// bus, asked without waiting for its answers. The service's ActionInvoked
// signal runs the pressed action of the notification it names.
#include <QDBusConnection>
#include <QObject>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/services/Notifications.h"

namespace plat {

class FreedesktopNotifications : public QObject, public INotifications {
    Q_OBJECT
public:
    FreedesktopNotifications();
    ~FreedesktopNotifications() override;
    void Notify(const QString& key, const Notification& notification) override;
    void Withdraw(const QString& key) override;

private slots:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

private:
    // One notification the program asked for.
    struct Shown {
        // The id the service gave it; 0 until it answered.
        std::uint32_t id = 0;
        // Withdrawn before the service answered with the id.
        bool withdrawn = false;
        std::vector<NotificationAction> actions;
        std::function<void()> expired;
    };
    // The session bus, looked up and listened to once; none when there is
    // no bus.
    const QDBusConnection* Bus();

    // By the program's key; shared with the answers still on their way.
    std::map<QString, std::shared_ptr<Shown>> shown_;
    std::optional<QDBusConnection> session_;
};

}  // namespace plat
