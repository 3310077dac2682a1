#include "platform/services/FreedesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>

namespace plat {
namespace {

// How long the service may take to answer: it is asked on the session bus,
// which the program already uses, and nothing waits for it.
constexpr int kAnswerMs = 5000;

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage ServiceCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

void Close(const QDBusConnection& bus, std::uint32_t id)
{
    QDBusMessage close = ServiceCall(QStringLiteral("CloseNotification"));
    close << id;
    bus.asyncCall(close, kAnswerMs);
}

}  // namespace

FreedesktopNotifications::FreedesktopNotifications() = default;

FreedesktopNotifications::~FreedesktopNotifications() = default;

const QDBusConnection* FreedesktopNotifications::Bus()
{
    // Looked up once: Qt D-Bus's lookups wait while it connects to another
    // bus, which may take long (LogindPowerOff.cpp).
    if (!session_) {
        session_ = QDBusConnection::sessionBus();
        if (session_->isConnected()) {
            // Only from the connection that owns the service's name, as it
            // changes: another program on the bus cannot press an action
            // (立即关机 among them).
            session_->connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                              SLOT(ActionInvoked(uint, QString)));
            session_->connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                              SLOT(NotificationClosed(uint, uint)));
        }
    }
    return session_->isConnected() ? &*session_ : nullptr;
}

void FreedesktopNotifications::Notify(const QString& key, const Notification& notification)
{
    const QDBusConnection* found = Bus();
    if (!found) return;
    const QDBusConnection bus = *found;
    std::shared_ptr<Shown>& shown = shown_[key];
    if (!shown) shown = std::make_shared<Shown>();
    shown->withdrawn = false;
    shown->actions = notification.actions;
    shown->expired = notification.expired;
    QStringList actions;
    for (const NotificationAction& action : notification.actions) actions << action.key << action.label;
    QDBusMessage notify = ServiceCall(QStringLiteral("Notify"));
    QVariantMap hints;
    // 2: critical, which the desktops show over fullscreen windows and keep
    // until dismissed.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(notification.critical ? 2 : 1)));
    // Kept when an action is pressed: the program withdraws it once the
    // action is done.
    if (notification.critical) hints.insert(QStringLiteral("resident"), true);
    // The launcher's id: Plasma names the program and shows its icon from it.
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("qingchuan-clock"));
    const QString name = QGuiApplication::applicationDisplayName();
    notify << name << shown->id << notification.icon << notification.summary << notification.body << actions << hints
           << qint32(notification.critical ? 0 : -1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify, kAnswerMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, bus, shown] {
        watcher->deleteLater();
        const QDBusPendingReply<std::uint32_t> reply = *watcher;
        if (reply.isError()) return;
        shown->id = reply.value();
        // Withdrawn while the service was still answering.
        if (shown->withdrawn) {
            Close(bus, shown->id);
            shown->id = 0;
        }
    });
}

void FreedesktopNotifications::Withdraw(const QString& key)
{
    const auto it = shown_.find(key);
    if (it == shown_.end()) return;
    const std::shared_ptr<Shown> shown = it->second;
    shown_.erase(it);
    shown->withdrawn = true;
    shown->actions.clear();
    shown->expired = nullptr;
    if (shown->id == 0 || !session_) return;
    Close(*session_, shown->id);
    shown->id = 0;
}

void FreedesktopNotifications::ActionInvoked(uint id, const QString& action)
{
    for (const auto& [key, shown] : shown_) {
        if (id == 0 || shown->id != id) continue;
        for (const NotificationAction& offered : shown->actions) {
            if (offered.key != action) continue;
            // Runs once: the notification is gone once an action is
            // pressed, and the action may withdraw it (and so this entry).
            const std::function<void()> invoked = offered.invoked;
            shown->actions.clear();
            if (invoked) invoked();
            return;
        }
        return;
    }
}

void FreedesktopNotifications::NotificationClosed(uint id, uint reason)
{
    // Dismissed by the user, or expired: the id is the service's to give again.
    constexpr uint kExpired = 1;
    for (const auto& [key, shown] : shown_)
        if (id != 0 && shown->id == id) {
            shown->id = 0;
            shown->actions.clear();
            const std::function<void()> expired = std::move(shown->expired);
            shown->expired = nullptr;
            // May show it again, under the same key.
            if (reason == kExpired && expired) expired();
            return;
        }
}

}  // namespace plat
