#include "platform/services/LogindPowerOff.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QTimer>

namespace plat {
namespace {

using Done = std::function<void(const QString&)>;

// How long a question may take, and the power-off itself, which waits while
// the system asks the user for a password.
constexpr int kAskMs = 10'000;
constexpr int kPowerOffMs = 10 * 60'000;

QDBusMessage ManagerCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                          QStringLiteral("/org/freedesktop/login1"),
                                          QStringLiteral("org.freedesktop.login1.Manager"), method);
}

// Sends `call` and returns at once; `then` gets the reply, `done` the cause
// of an error reply (also of no reply in time).
void Send(const QDBusMessage& call, int timeoutMs, std::function<void(const QDBusMessage&)> then, Done done)
{
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call, timeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, then = std::move(then), done = std::move(done)] {
                         watcher->deleteLater();
                         const QDBusMessage reply = watcher->reply();
                         if (reply.type() == QDBusMessage::ErrorMessage)
                             done(PowerOffErrorCause(reply.errorName(), reply.errorMessage()));
                         else
                             then(reply);
                     });
}

// ListInhibitors' answer: a(ssssuu), what, who, why, mode, user, process.
std::vector<Inhibitor> ReadInhibitors(const QDBusMessage& reply)
{
    std::vector<Inhibitor> locks;
    if (reply.arguments().isEmpty()) return locks;
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    if (list.currentType() != QDBusArgument::ArrayType) return locks;
    list.beginArray();
    while (!list.atEnd()) {
        Inhibitor lock;
        uint uid = 0, pid = 0;
        list.beginStructure();
        list >> lock.what >> lock.who >> lock.why >> lock.mode >> uid >> pid;
        list.endStructure();
        locks.push_back(lock);
    }
    list.endArray();
    return locks;
}

}  // namespace

void LogindPowerOff::PowerOff(Done done)
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        // Told from the event loop like every other answer.
        const QString why = bus.lastError().message();
        QTimer::singleShot(0, [done = std::move(done), why] {
            done(QStringLiteral("无法连接系统总线（D-Bus）%1")
                     .arg(why.isEmpty() ? QString() : QStringLiteral("：") + why));
        });
        return;
    }
    Send(
        ManagerCall(QStringLiteral("CanPowerOff")), kAskMs,
        [done](const QDBusMessage& can) {
            const QString answer = can.arguments().value(0).toString();
            Send(
                ManagerCall(QStringLiteral("ListInhibitors")), kAskMs,
                [done, answer](const QDBusMessage& locks) {
                    const QString refusal = PowerOffRefusal(answer, ReadInhibitors(locks));
                    if (!refusal.isEmpty()) {
                        done(refusal);
                        return;
                    }
                    QDBusMessage powerOff = ManagerCall(QStringLiteral("PowerOff"));
                    powerOff << true;  // interactive: the system may ask for a password
                    Send(
                        powerOff, kPowerOffMs, [done](const QDBusMessage&) { done(QString()); }, done);
                },
                done);
        },
        done);
}

}  // namespace plat
