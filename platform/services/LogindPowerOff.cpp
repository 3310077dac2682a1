#include "platform/services/LogindPowerOff.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QMutex>
#include <QTimer>
#include <atomic>
#include <optional>
#include <thread>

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

// Sends `call` on `bus` and returns at once; `then` gets the reply, `done`
// the cause of an error reply (also of no reply in time).
void Send(const QDBusConnection& bus, const QDBusMessage& call, int timeoutMs,
          std::function<void(const QDBusMessage&)> then, Done done)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs));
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

// The connection to the system bus, shared between the main thread and the
// thread that connects.
struct LogindPowerOff::Bus {
    QMutex mutex;
    // The live connection, or the one that went away; none before the first.
    std::optional<QDBusConnection> connection;
    // The power-offs waiting for the connection being made.
    std::vector<std::function<void(const std::optional<QDBusConnection>&, const QString&)>> waiting;
    bool connecting = false;
};

LogindPowerOff::LogindPowerOff(int connectMs) : bus_(std::make_shared<Bus>()), connectMs_(connectMs) {}

LogindPowerOff::~LogindPowerOff() = default;

namespace {

using Connected = std::function<void(const std::optional<QDBusConnection>&, const QString& why)>;

QString NoBus(const QString& why)
{
    return QStringLiteral("无法连接系统总线（D-Bus）%1").arg(why.isEmpty() ? QString() : QStringLiteral("：") + why);
}

}  // namespace

void LogindPowerOff::PowerOff(Done done, std::function<void()> passwordAsked)
{
    const std::shared_ptr<Bus> bus = bus_;
    // Called on the main thread with the connection, or without one and why.
    Connected ask = [done, passwordAsked](const std::optional<QDBusConnection>& connection, const QString& why) {
        if (!connection) {
            done(NoBus(why));
            return;
        }
        const QDBusConnection systemBus = *connection;
        Send(
            systemBus, ManagerCall(QStringLiteral("CanPowerOff")), kAskMs,
            [done, systemBus, passwordAsked](const QDBusMessage& can) {
                const QString answer = can.arguments().value(0).toString();
                Send(
                    systemBus, ManagerCall(QStringLiteral("ListInhibitors")), kAskMs,
                    [done, answer, systemBus, passwordAsked](const QDBusMessage& locks) {
                        const QString refusal = PowerOffRefusal(answer, ReadInhibitors(locks));
                        if (!refusal.isEmpty()) {
                            done(refusal);
                            return;
                        }
                        if (answer == QStringLiteral("challenge") && passwordAsked) passwordAsked();
                        QDBusMessage powerOff = ManagerCall(QStringLiteral("PowerOff"));
                        powerOff << true;  // interactive: the system may ask for a password
                        Send(
                            systemBus, powerOff, kPowerOffMs, [done](const QDBusMessage&) { done(QString()); }, done);
                    },
                    done);
            },
            done);
    };

    QMutexLocker lock(&bus->mutex);
    if (bus->connection && bus->connection->isConnected()) {
        const QDBusConnection live = *bus->connection;
        lock.unlock();
        // Told from the event loop like every other answer.
        QTimer::singleShot(0, [ask, live] { ask(live, {}); });
        return;
    }
    // The first power-off, or the bus went away: connect anew, off the main
    // thread. Qt D-Bus makes the connection in a thread of its own, under a
    // lock that its other calls take too, and waits without a limit while a
    // bus does not answer.
    auto answered = std::make_shared<bool>(false);
    // The answer, once, from whichever comes first: the connection or the time limit.
    Connected once = [answered, ask](const std::optional<QDBusConnection>& c, const QString& why) {
        if (*answered) return;
        *answered = true;
        ask(c, why);
    };
    QTimer::singleShot(connectMs_, [once, connectMs = connectMs_] {
        once(std::nullopt, QStringLiteral("系统总线 %1 秒内没有回答").arg(connectMs / 1000.0));
    });
    bus->waiting.push_back([once](const std::optional<QDBusConnection>& c, const QString& why) {
        // Back on the main thread, unless the program has ended meanwhile.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [once, c, why] { once(c, why); }, Qt::QueuedConnection);
    });
    if (bus->connecting) return;
    bus->connecting = true;
    const std::optional<QString> stale =
        bus->connection ? std::optional<QString>(bus->connection->name()) : std::nullopt;
    static std::atomic<int> made{0};  // Qt's names are the process's
    const QString name = QStringLiteral("qingchuan-clock-system-bus-%1").arg(++made);
    lock.unlock();
    std::thread([bus, stale, name] {
        if (stale) QDBusConnection::disconnectFromBus(*stale);
        // The address read at each connecting: libdbus keeps the first it read.
        const QByteArray set = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        const QString address =
            set.isEmpty() ? QStringLiteral("unix:path=/var/run/dbus/system_bus_socket") : QString::fromLocal8Bit(set);
        QDBusConnection connection = QDBusConnection::connectToBus(address, name);
        const QString why = connection.isConnected() ? QString() : connection.lastError().message();
        QMutexLocker lock(&bus->mutex);
        bus->connection = connection;
        bus->connecting = false;
        auto waiting = std::move(bus->waiting);
        bus->waiting.clear();
        lock.unlock();
        for (auto& tell : waiting)
            tell(connection.isConnected() ? std::optional<QDBusConnection>(connection) : std::nullopt, why);
    }).detach();
}

}  // namespace plat
