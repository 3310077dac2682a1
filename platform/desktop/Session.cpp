#include "platform/desktop/Session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace plat {
namespace {

constexpr char kShowRequest[] = "show\n";

// Whether the peer of `socket` runs as this program's user.
bool SameUser(const QLocalSocket& socket)
{
    const qintptr fd = socket.socketDescriptor();
    ucred peer{};
    socklen_t size = sizeof peer;
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return false;
    return peer.uid == ::geteuid();
}

int g_signalPipe[2] = {-1, -1};

void NoteSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

}  // namespace

SessionChoice ChooseSession(const QByteArray& chosen, const QByteArray& display, const QByteArray& waylandDisplay,
                            bool xAnswers, bool waylandAnswers)
{
    const auto noX = [&display] {
        return QStringLiteral(
                   "qingchuan-clock: X 显示 %1（DISPLAY）没有回应；请在运行中的桌面会话里启动时钟，"
                   "或把 DISPLAY 设为一个在运行的显示")
            .arg(QString::fromLocal8Bit(display));
    };
    const auto noWayland = [&waylandDisplay] {
        return QStringLiteral(
                   "qingchuan-clock: %1（WAYLAND_DISPLAY）没有 Wayland 合成器回应；请在运行中的桌面会话里"
                   "启动时钟，或把 DISPLAY 或 WAYLAND_DISPLAY 设为一个在运行的显示")
            .arg(QString::fromLocal8Bit(waylandDisplay));
    };
    if (!chosen.isEmpty()) {
        // The user's choice stands; only where it names a display that is
        // not there does the start end with our word instead of Qt's abort.
        if (chosen == "xcb" && !display.isEmpty() && !xAnswers) return {chosen, {}, noX()};
        if (chosen == "wayland" && !waylandDisplay.isEmpty() && !waylandAnswers) return {chosen, {}, noWayland()};
        return {chosen, {}, {}};
    }
    if (!display.isEmpty() && xAnswers) return {"xcb", {}, {}};
    if (!waylandDisplay.isEmpty() && waylandAnswers)
        return {"wayland",
                QStringLiteral("qingchuan-clock: 没有 X 显示回应；时钟作为 Wayland 客户端运行，"
                               "由合成器决定它的位置，也未必让它总在最前"),
                {}};
    if (!waylandDisplay.isEmpty()) return {{}, {}, noWayland()};
    if (!display.isEmpty()) return {{}, {}, noX()};
    return {};
}

bool XServerAnswers(const QByteArray& display)
{
    if (display.isEmpty()) return false;
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    const bool ok = c && !xcb_connection_has_error(c);
    if (c) xcb_disconnect(c);
    return ok;
}

bool WaylandAnswers(const QByteArray& waylandDisplay, const QByteArray& runtimeDir)
{
    if (waylandDisplay.isEmpty()) return false;
    const QByteArray path = waylandDisplay.startsWith('/') ? waylandDisplay : runtimeDir + '/' + waylandDisplay;
    sockaddr_un address{};
    if (runtimeDir.isEmpty() && !waylandDisplay.startsWith('/')) return false;
    if (size_t(path.size()) >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

QString CheckInstanceFolder(const QString& folder, uid_t owner)
{
    const QByteArray name = QFile::encodeName(folder);
    const auto refused = [&folder](const QString& why) {
        return QStringLiteral("qingchuan-clock: 单实例套接字的文件夹 %1 %2；命令行无法联系时钟")
            .arg(QDir::toNativeSeparators(folder), why);
    };
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return refused(QStringLiteral("无法建立（%1）").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    // lstat: a link there, whoever made it, is not the user's folder.
    if (::lstat(name.constData(), &st) != 0)
        return refused(QStringLiteral("无法检查（%1）").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISDIR(st.st_mode)) return refused(QStringLiteral("不是文件夹"));
    if (st.st_uid != owner)
        return refused(QStringLiteral("属于另一个用户（uid %1，不是 %2）").arg(st.st_uid).arg(owner));
    if ((st.st_mode & 077) != 0)
        return refused(
            QStringLiteral("对其他用户开放（权限 %1，不是 0700）").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return {};
}

InstanceSocket FindInstanceSocket()
{
    const QString socketName = QStringLiteral("/qingchuan-clock.socket");
    // Qt's runtime folder is checked by Qt: the user's own, 0700.
    // Without XDG_RUNTIME_DIR Qt warns on every look-up that it uses a
    // folder of its own; that folder is checked as well, and the command
    // line is not the place for the warning. Its other warnings pass.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) previous(type, context, text);
    });
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(previous);
    QString path = runtime + socketName;
    if (runtime.isEmpty()) {
        const QString folder = QDir::tempPath() + QStringLiteral("/qingchuan-clock-%1").arg(::getuid());
        QString refusal = CheckInstanceFolder(folder, ::getuid());
        if (!refusal.isEmpty()) return {{}, std::move(refusal)};
        path = folder + socketName;
    }
    // What would keep the socket from being made is found before anyone
    // tries, so the clock and the command say the same.
    const auto refused = [&path](const QString& why) {
        return InstanceSocket{{},
                              QStringLiteral("qingchuan-clock: 单实例套接字 %1 %2；命令行无法联系时钟")
                                  .arg(QDir::toNativeSeparators(path), why)};
    };
    const QByteArray name = QFile::encodeName(path);
    if (size_t(name.size()) >= sizeof(sockaddr_un::sun_path))
        return refused(
            QStringLiteral("的路径太长（%1 字节，最多 %2）").arg(name.size()).arg(sizeof(sockaddr_un::sun_path) - 1));
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && !S_ISSOCK(st.st_mode))
        return refused(QStringLiteral("无法建立：那里已有别的东西"));
    return {path, {}};
}

InstanceLock::InstanceLock(const QString& path)
{
    const auto failed = [this, &path](const QString& why) {
        state_ = State::Failed;
        error_ = QStringLiteral("qingchuan-clock: 单实例锁 %1 无法取得（%2）").arg(QDir::toNativeSeparators(path), why);
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        failed(QStringLiteral("文件夹无法建立"));
        return;
    }
    // O_NOFOLLOW: a link planted in place of the file is not followed.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        failed(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::Busy;
        return;
    }
    failed(QString::fromLocal8Bit(std::strerror(error)));
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

QString InstanceLockPath(const QString& stateFolder)
{
    return stateFolder + QStringLiteral("/clock.lock");
}

QByteArray InstanceReply::ToLine() const
{
    const QJsonObject reply{
        {QStringLiteral("status"), status}, {QStringLiteral("out"), out}, {QStringLiteral("error"), error}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<InstanceReply> InstanceReply::FromLine(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject reply = document.object();
    const QJsonValue status = reply.value(QStringLiteral("status"));
    if (!status.isDouble()) return std::nullopt;
    return InstanceReply{status.toInt(), reply.value(QStringLiteral("out")).toString(),
                         reply.value(QStringLiteral("error")).toString()};
}

SingleInstance::SingleInstance(const QString& socketPath, QObject* parent) : QObject(parent), path_(socketPath) {}

SingleInstance::~SingleInstance()
{
    if (server_) server_->close();
}

bool SingleInstance::HandOverToRunning()
{
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(1000)) return false;
    socket.write(kShowRequest);
    return socket.waitForBytesWritten(1000);
}

std::optional<InstanceReply> SingleInstance::Ask(const QByteArray& line, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(1000)) return std::nullopt;
    const InstanceReply silent{1,
                               {},
                               QStringLiteral("qingchuan-clock: 运行中的时钟没有回答：请求可能已执行，也可能没有；"
                                              "请用 --list 查看")};
    socket.write(line + '\n');
    QElapsedTimer waited;
    waited.start();
    while (!socket.canReadLine()) {
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0 || !socket.waitForReadyRead(int(left))) {
            if (socket.canReadLine()) break;
            return silent;
        }
    }
    std::optional<InstanceReply> reply = InstanceReply::FromLine(socket.readLine());
    return reply ? reply : silent;
}

bool SingleInstance::Listen()
{
    // Only a clock holding the lock listens, so a socket that answers is a
    // clock of another state folder: it keeps its socket.
    {
        QLocalSocket probe;
        probe.connectToServer(path_);
        if (probe.waitForConnected(500)) {
            listenError_ = QStringLiteral("另一个时钟已在 %1 上接受请求").arg(QDir::toNativeSeparators(path_));
            return false;
        }
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setListenBacklogSize(kListenBacklog);
    server_->setMaxPendingConnections(kListenBacklog);
    QLocalServer::removeServer(path_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) Accept(socket);
    });
    if (!server_->listen(path_)) {
        listenError_ = QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(path_), server_->errorString());
        return false;
    }
    // Read and write for the user alone; the folder is the user's own too.
    ::chmod(QFile::encodeName(server_->fullServerName()).constData(), 0600);
    return true;
}

void SingleInstance::Close(int timeoutMs)
{
    if (!server_) return;
    QElapsedTimer waited;
    waited.start();
    const auto left = [&] { return int(std::max<qint64>(0, timeoutMs - waited.elapsed())); };
    // Connections in the listen backlog are accepted before the server closes.
    while (server_->hasPendingConnections() || server_->waitForNewConnection(0))
        while (QLocalSocket* socket = server_->nextPendingConnection()) Accept(socket);
    server_->close();
    const QList<QLocalSocket*> open = connections_;
    for (QLocalSocket* socket : open) {
        if (!connections_.contains(socket)) continue;
        // A request on its way: its line is read, as far as it came.
        while (!socket->property("answered").toBool() && !socket->canReadLine() && left() > 0 &&
               socket->state() == QLocalSocket::ConnectedState && socket->waitForReadyRead(std::min(left(), 200))) {
        }
        if (!socket->property("answered").toBool()) Read(socket);
        if (socket->bytesToWrite() > 0) socket->waitForBytesWritten(std::max(left(), 100));
    }
}

void SingleInstance::Accept(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        connections_.removeOne(socket);
        socket->deleteLater();
    });
    // Another user's program (root's too) arms, stops, lists and shows
    // nothing: its request is read as any other and answered with a refusal
    // (closing on an unread request would reset the connection before the
    // answer arrives).
    socket->setProperty("refused", !SameUser(*socket));
    // The oldest connection makes room: idle clients cannot lock out the next.
    if (connections_.size() >= kMaxConnections) {
        QLocalSocket* oldest = connections_.takeFirst();
        oldest->abort();
        oldest->deleteLater();
    }
    connections_.append(socket);
    QTimer::singleShot(kIdleMs, socket, [this, socket] {
        // A line that came without its newline is answered, as a bad request.
        if (!socket->property("answered").toBool() && socket->bytesAvailable() > 0) {
            socket->setProperty("answered", true);
            Answer(socket, {2, {}, QStringLiteral("qingchuan-clock: 请求没有以换行结束")});
            return;
        }
        socket->abort();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    // Data that came with the connection.
    if (socket->bytesAvailable() > 0) Read(socket);
}

void SingleInstance::Read(QLocalSocket* socket)
{
    if (socket->property("answered").toBool()) return;
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() < kMaxRequestBytes) return;
        // Too long: answered at once, the rest is not read.
        socket->setProperty("answered", true);
        socket->write(
            InstanceReply{2, {}, QStringLiteral("qingchuan-clock: 请求长于 %1 字节").arg(kMaxRequestBytes)}.ToLine());
        socket->flush();
        socket->abort();
        return;
    }
    QByteArray line = socket->readLine(kMaxRequestBytes + 1);
    socket->setProperty("answered", true);
    if (!line.endsWith('\n')) {
        Answer(socket, {2, {}, QStringLiteral("qingchuan-clock: 请求长于 %1 字节").arg(kMaxRequestBytes)});
        return;
    }
    if (socket->property("refused").toBool()) {
        Answer(socket, {1, {}, QStringLiteral("qingchuan-clock: 拒绝：这个时钟属于另一个用户")});
        return;
    }
    if (line == kShowRequest) {
        emit ShowRequested();
        socket->disconnectFromServer();
        return;
    }
    line.chop(1);
    if (!handler_) {
        Answer(socket, {1, {}, QStringLiteral("qingchuan-clock: 时钟还不接受请求")});
        return;
    }
    Answer(socket, handler_(line));
}

void SingleInstance::Answer(QLocalSocket* socket, const InstanceReply& reply)
{
    socket->write(reply.ToLine());
    // Written now, not in a later turn of the event loop the clock's end
    // may never come to.
    socket->flush();
    socket->disconnectFromServer();
}

void OnEndOfSession(std::function<void()> handler)
{
    if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
        handler();
    });
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

}  // namespace plat
