#include "platform/services/FreedesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace plat {
namespace {

// How long the service may take to answer: it is asked on the session bus,
// which the program already uses, and nothing waits for it.
constexpr int kAnswerMs = 5000;

QDBusMessage ServiceCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                          QStringLiteral("/org/freedesktop/Notifications"),
                                          QStringLiteral("org.freedesktop.Notifications"), method);
}

void Close(const QDBusConnection& bus, std::uint32_t id)
{
    QDBusMessage close = ServiceCall(QStringLiteral("CloseNotification"));
    close << id;
    bus.asyncCall(close, kAnswerMs);
}

}  // namespace

FreedesktopNotifications::FreedesktopNotifications()
    : id_(std::make_shared<std::uint32_t>(0)), withdrawn_(std::make_shared<bool>(false))
{
}

FreedesktopNotifications::~FreedesktopNotifications() = default;

void FreedesktopNotifications::Notify(const QString& summary, const QString& body, bool critical)
{
    // Looked up once: Qt D-Bus's lookups wait while it connects to another
    // bus, which may take long (LogindPowerOff.cpp).
    if (!session_) session_ = QDBusConnection::sessionBus();
    const QDBusConnection bus = *session_;
    if (!bus.isConnected()) return;
    *withdrawn_ = false;
    QDBusMessage notify = ServiceCall(QStringLiteral("Notify"));
    QVariantMap hints;
    // 2: critical, which the desktops show over fullscreen windows and keep
    // until dismissed.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(critical ? 2 : 1)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("qingchuan-clock"));
    notify << QCoreApplication::applicationName() << *id_ << QStringLiteral("system-shutdown") << summary << body
           << QStringList() << hints << qint32(critical ? 0 : -1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify, kAnswerMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, bus, id = id_, withdrawn = withdrawn_] {
                         watcher->deleteLater();
                         const QDBusPendingReply<std::uint32_t> reply = *watcher;
                         if (reply.isError()) return;
                         *id = reply.value();
                         // Withdrawn while the service was still answering.
                         if (*withdrawn) {
                             Close(bus, *id);
                             *id = 0;
                         }
                     });
}

void FreedesktopNotifications::Withdraw()
{
    *withdrawn_ = true;
    if (*id_ == 0 || !session_) return;
    Close(*session_, *id_);
    *id_ = 0;
}

}  // namespace plat
