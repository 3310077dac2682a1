#pragma once
// Desktop notifications: the freedesktop notification service on the session
// bus (org.freedesktop.Notifications), the desktops' own second channel for
// what must not go unseen when a window cannot be kept in front (a
// fullscreen program has the screen). FreedesktopNotifications is the real
// one; fakes/FakeServices.h records.
#include <QString>
#include <functional>
#include <vector>

namespace plat {

// A button of a notification: `key` is what the service reports when it is
// pressed, `label` what it shows; `invoked` runs then.
struct NotificationAction {
    QString key;
    QString label;
    std::function<void()> invoked;
};

struct Notification {
    QString summary;
    QString body;
    // Critical ones stay until withdrawn or dismissed, where the service
    // allows (and stay when an action is pressed: the program withdraws
    // them once the action is done).
    bool critical = false;
    // The icon's name in the icon theme.
    QString icon = QStringLiteral("dialog-information");
    std::vector<NotificationAction> actions;
    // Runs when the service took the notification away by itself, before
    // it was withdrawn or dismissed (a service that keeps none for long).
    std::function<void()> expired;
};

class INotifications {
public:
    virtual ~INotifications() = default;
    // Shows the standing notification called `key` (a name of the program's
    // own: several may stand at once), or replaces the one shown under that
    // key. An action pressed runs its `invoked` once; the notification is
    // gone then. Returns at once; a desktop without the service shows
    // nothing and invokes nothing.
    virtual void Notify(const QString& key, const Notification& notification) = 0;
    // Takes the notification called `key` away; nothing when none stands.
    virtual void Withdraw(const QString& key) = 0;
};

}  // namespace plat
