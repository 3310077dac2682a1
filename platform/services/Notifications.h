#pragma once
// Desktop notifications: the freedesktop notification service on the session
// bus (org.freedesktop.Notifications), the desktops' own second channel for
// what must not go unseen when a window cannot be kept in front (a
// fullscreen program has the screen). FreedesktopNotifications is the real
// one; fakes/FakeServices.h records.
#include <QString>

namespace plat {

class INotifications {
public:
    virtual ~INotifications() = default;
    // Shows the program's one standing notification, or replaces the text of
    // the one it showed; critical ones stay until withdrawn or dismissed.
    // Returns at once; a desktop without the service shows nothing.
    virtual void Notify(const QString& summary, const QString& body, bool critical) = 0;
    // Takes the standing notification away; nothing when none stands.
    virtual void Withdraw() = 0;
};

}  // namespace plat
