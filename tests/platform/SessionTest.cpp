// The session the program runs in: X whenever it answers, one instance per
// user, and an orderly end on the session's signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>

#include "platform/desktop/Session.h"

namespace {

TEST(Session, XWheneverItAnswersUnlessTheUserChose)
{
    struct Case {
        const char* chosen;
        const char* display;
        const char* wayland;
        bool xAnswers;
        bool waylandAnswers;
        const char* platform;
        bool notice;
        const char* errorNames;  // the display the error line names; empty: no error
    };
    const Case cases[] = {
        {"offscreen", ":0", "wayland-0", true, true, "offscreen", false, ""},  // the user's choice stands
        {"offscreen", ":9", "", false, false, "offscreen", false, ""},         // also without a display
        {"xcb", ":9", "", false, false, "xcb", false, ":9"},                   // chosen X does not answer
        {"wayland", "", "wayland-9", false, false, "wayland", false, "wayland-9"},
        {"", ":0", "", true, false, "xcb", false, ""},                  // an X session
        {"", ":0", "wayland-0", true, true, "xcb", false, ""},          // X beside a Wayland compositor
        {"", ":0", "wayland-0", false, true, "wayland", true, ""},      // X offered but not answering
        {"", "", "wayland-0", false, true, "wayland", true, ""},        // Wayland alone
        {"", ":9", "", false, false, "", false, ":9"},                  // a stale DISPLAY
        {"", "", "wayland-9", false, false, "", false, "wayland-9"},    // a Wayland socket that is gone
        {"", ":9", "wayland-9", false, false, "", false, "wayland-9"},  // neither answers
        {"", "", "", false, false, "", false, ""},                      // no display at all: main() says so
    };
    for (const Case& c : cases) {
        const plat::SessionChoice s = plat::ChooseSession(c.chosen, c.display, c.wayland, c.xAnswers, c.waylandAnswers);
        const QString what = QStringLiteral("%1|%2|%3").arg(c.chosen, c.display, c.wayland);
        EXPECT_EQ(s.platform, QByteArray(c.platform)) << qPrintable(what);
        EXPECT_EQ(!s.notice.isEmpty(), c.notice) << qPrintable(what);
        EXPECT_EQ(s.error.isEmpty(), !*c.errorNames) << qPrintable(what);
        if (*c.errorNames) {
            EXPECT_TRUE(s.error.contains(QString::fromLatin1(c.errorNames))) << qPrintable(s.error);
            EXPECT_FALSE(s.error.contains(QLatin1Char('\n'))) << "one line: " << qPrintable(s.error);
        }
    }
    EXPECT_FALSE(plat::XServerAnswers(""));
    EXPECT_FALSE(plat::XServerAnswers(":987")) << "no server on that display";
}

TEST(Session, AWaylandCompositorAnswersOnlyAtAListeningSocket)
{
    QTemporaryDir dir;
    const QByteArray runtime = QFile::encodeName(dir.path());
    EXPECT_FALSE(plat::WaylandAnswers("wayland-9", runtime)) << "no socket";
    EXPECT_FALSE(plat::WaylandAnswers("", runtime));
    EXPECT_FALSE(plat::WaylandAnswers("wayland-9", "")) << "a relative name without a runtime folder";
    QFile plain(dir.filePath(QStringLiteral("wayland-file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_FALSE(plat::WaylandAnswers("wayland-file", runtime)) << "a file, not a socket";
    QLocalServer server;
    ASSERT_TRUE(server.listen(dir.filePath(QStringLiteral("wayland-7"))));
    EXPECT_TRUE(plat::WaylandAnswers("wayland-7", runtime));
    EXPECT_TRUE(plat::WaylandAnswers(runtime + "/wayland-7", "")) << "an absolute path";
    server.close();
    EXPECT_FALSE(plat::WaylandAnswers("wayland-7", runtime)) << "the compositor ended";
}

TEST(Session, ASecondStartHandsOverToTheRunningOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clock.socket"));
    plat::SingleInstance running(path);
    ASSERT_TRUE(running.Listen());
    QSignalSpy shown(&running, &plat::SingleInstance::ShowRequested);
    plat::SingleInstance second(path);
    EXPECT_TRUE(second.HandOverToRunning());
    EXPECT_TRUE(shown.wait(3000));
    EXPECT_EQ(shown.count(), 1);
}

TEST(Session, AGuardLeftByACrashedRunNeverBlocksAStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clock.socket"));
    for (const char* leftover : {"nothing", "a file"}) {
        SCOPED_TRACE(leftover);
        if (std::string(leftover) == "a file") {
            QFile stale(path);
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        }
        plat::SingleInstance first(path);
        EXPECT_FALSE(first.HandOverToRunning()) << "nobody answers";
        EXPECT_TRUE(first.Listen());
    }
}

// One holder of the lock at a time, even within one process (each taking
// opens the file anew); let go when the holder ends; a link in place of the
// file is not followed; a folder that cannot be made is named.
TEST(Session, TheInstanceLockHasOneHolder)
{
    QTemporaryDir dir;
    const QString path = plat::InstanceLockPath(dir.filePath(QStringLiteral("state/qingchuan-clock")));
    {
        const plat::InstanceLock first(path);
        ASSERT_EQ(first.state(), plat::InstanceLock::State::Held) << qPrintable(first.error());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        const plat::InstanceLock second(path);
        EXPECT_EQ(second.state(), plat::InstanceLock::State::Busy);
        EXPECT_FALSE(second.Held());
        // A child of the holder that runs another program does not keep it.
        const int fdFlags = [&] {
            for (int fd = 3; fd < 1024; ++fd) {
                char link[64];
                char target[4096] = {};
                std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
                if (::readlink(link, target, sizeof target - 1) > 0 && QFile::decodeName(target) == path)
                    return ::fcntl(fd, F_GETFD);
            }
            return -1;
        }();
        ASSERT_GE(fdFlags, 0) << "the holder's descriptor";
        EXPECT_TRUE(fdFlags & FD_CLOEXEC);
    }
    EXPECT_EQ(plat::InstanceLock(path).state(), plat::InstanceLock::State::Held) << "let go by the holder's end";

    const QString linked = dir.filePath(QStringLiteral("linked.lock"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere")), linked));
    const plat::InstanceLock planted(linked);
    EXPECT_EQ(planted.state(), plat::InstanceLock::State::Failed);
    EXPECT_TRUE(planted.error().contains(linked)) << qPrintable(planted.error());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("elsewhere")))) << "the link was not followed";

    QFile(dir.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
    const plat::InstanceLock noFolder(plat::InstanceLockPath(dir.filePath(QStringLiteral("file/sub"))));
    EXPECT_EQ(noFolder.state(), plat::InstanceLock::State::Failed);
    EXPECT_FALSE(noFolder.error().isEmpty());
}

// What would keep the socket from being made is found before anyone tries:
// a path too long for a socket's address, something else in its place.
TEST(Session, TheSocketPathIsCheckedBeforeUse)
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    struct Case {
        const char* what;
        QString runtime;
        bool inTheWay;
        const char* refusalHolds;  // empty: the path is used
    };
    const QString longFolder = dir.filePath(QString(120, QLatin1Char('r')));
    const Case cases[] = {
        {"a usable folder", dir.filePath(QStringLiteral("run")), false, ""},
        {"a path too long", longFolder, false, "路径太长"},
        {"a folder in the socket's place", dir.filePath(QStringLiteral("blocked")), true, "已有别的东西"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(c.runtime));
        ASSERT_EQ(::chmod(QFile::encodeName(c.runtime).constData(), 0700), 0);
        if (c.inTheWay) ASSERT_TRUE(QDir().mkpath(c.runtime + QStringLiteral("/qingchuan-clock.socket")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        const plat::InstanceSocket socket = plat::FindInstanceSocket();
        if (!*c.refusalHolds) {
            EXPECT_EQ(socket.path, c.runtime + QStringLiteral("/qingchuan-clock.socket"));
            EXPECT_EQ(socket.refusal, QString());
        } else {
            EXPECT_EQ(socket.path, QString());
            EXPECT_TRUE(socket.refusal.contains(QString::fromUtf8(c.refusalHolds))) << qPrintable(socket.refusal);
            EXPECT_TRUE(socket.refusal.contains(c.runtime)) << "names the path: " << qPrintable(socket.refusal);
        }
    }
    qputenv("XDG_RUNTIME_DIR", saved);
}

// The folder of the instance's socket outside a runtime folder is the
// user's own: made 0700, and refused when another user could reach into it.
TEST(Session, TheSocketFolderIsTheUsersOwnOrRefused)
{
    QTemporaryDir dir;
    const uid_t me = ::getuid();
    const auto mode = [](const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : mode_t(0);
    };
    const auto make = [&](const char* name, mode_t folderMode) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(QDir().mkdir(path));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), folderMode), 0);
        return path;
    };

    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    EXPECT_EQ(plat::CheckInstanceFolder(fresh, me), QString());
    EXPECT_EQ(mode(fresh) & 07777, 0700u) << "made for the user alone";
    EXPECT_EQ(plat::CheckInstanceFolder(fresh, me), QString()) << "found again at the next start";

    const QString ownLink = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(fresh, ownLink));
    const QString plainFile = dir.filePath(QStringLiteral("file"));
    QFile(plainFile).open(QIODevice::WriteOnly);
    struct Case {
        QString folder;
        uid_t owner;
        const char* says;
    };
    const Case cases[] = {
        {fresh, me + 1, "属于另一个用户"},  // made by another user
        {make("group", 0750), me, "对其他用户开放（权限 0750，不是 0700）"},
        {make("everyone", 01777), me, "对其他用户开放（权限 1777，不是 0700）"},
        {ownLink, me, "不是文件夹"},  // a link, wherever it points
        {plainFile, me, "不是文件夹"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const mode_t before = mode(c.folder);
        const QString refusal = plat::CheckInstanceFolder(c.folder, c.owner);
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("qingchuan-clock: 单实例套接字的文件夹 %1 ").arg(c.folder)))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.says))) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QLatin1Char('\n')));
        EXPECT_EQ(mode(c.folder), before) << "left as it was";
    }
}

// A client of the running instance in the test's own event loop: connects,
// sends `bytes`, and gives what came back once the instance closed the
// connection or `waitMs` passed.
struct Client {
    explicit Client(const QString& path)
    {
        socket.connectToServer(path);
        EXPECT_TRUE(socket.waitForConnected(1000));
    }
    QByteArray Exchange(const QByteArray& bytes, int waitMs = 3000)
    {
        socket.write(bytes);
        QTest::qWaitFor([this] { return socket.state() == QLocalSocket::UnconnectedState; }, waitMs);
        return socket.readAll();
    }
    QLocalSocket socket;
};

// A running instance whose handler echoes each request and counts them.
class Requests : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(running.Listen());
        running.SetRequestHandler([this](const QByteArray& line) {
            handled << line;
            return plat::InstanceReply{0, QStringLiteral("did ") + QString::fromUtf8(line), {}};
        });
    }
    static std::optional<plat::InstanceReply> Reply(const QByteArray& bytes)
    {
        return plat::InstanceReply::FromLine(bytes.trimmed());
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clock.socket"));
    plat::SingleInstance running{path};
    QByteArrayList handled;
};

TEST_F(Requests, OneLineInOneLineOutAndShowStillWorks)
{
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the user's alone";

    const std::optional<plat::InstanceReply> reply = Reply(Client(path).Exchange("{\"a\":1}\n"));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->status, 0);
    EXPECT_EQ(reply->out, QStringLiteral("did {\"a\":1}"));
    EXPECT_EQ(handled, QByteArrayList{"{\"a\":1}"});

    // What every start sends, and what earlier releases send.
    QSignalSpy shown(&running, &plat::SingleInstance::ShowRequested);
    EXPECT_TRUE(Client(path).Exchange("show\n").isEmpty());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(handled.size(), 1);
}

TEST_F(Requests, TooLongARequestIsAnsweredAndNeverHandled)
{
    // 10 MB without a line break, and a line just over the limit.
    for (const QByteArray& request :
         {QByteArray(10 * 1024 * 1024, 'x'), QByteArray(plat::SingleInstance::kMaxRequestBytes, 'y') + '\n'}) {
        SCOPED_TRACE(request.size());
        Client client(path);
        const QByteArray answer = client.Exchange(request, 5000);
        EXPECT_EQ(client.socket.state(), QLocalSocket::UnconnectedState) << "dropped";
        // The answer may be lost when the connection is cut while the client
        // still writes; when it arrives, it refuses.
        if (!answer.isEmpty()) {
            const std::optional<plat::InstanceReply> reply = Reply(answer);
            ASSERT_TRUE(reply.has_value()) << answer.left(200).toStdString();
            EXPECT_EQ(reply->status, 2);
        }
    }
    EXPECT_TRUE(handled.isEmpty());
    // A request that just fits is handled.
    const QByteArray fits = QByteArray(plat::SingleInstance::kMaxRequestBytes - 1, 'z') + '\n';
    const std::optional<plat::InstanceReply> reply = Reply(Client(path).Exchange(fits));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->status, 0);
    EXPECT_EQ(handled.size(), 1);
}

TEST_F(Requests, IdleAndManyClientsNeitherBlockNorLockOut)
{
    // More idle clients than the instance keeps.
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < plat::SingleInstance::kMaxConnections + 8; ++i) idle.push_back(std::make_unique<Client>(path));
    QElapsedTimer waited;
    waited.start();
    const std::optional<plat::InstanceReply> reply = Reply(Client(path).Exchange("{}\n"));
    ASSERT_TRUE(reply.has_value()) << "answered beside the idle clients";
    EXPECT_LT(waited.elapsed(), plat::SingleInstance::kIdleMs) << "without waiting for them";
    // The idle ones are dropped in time, every one of them.
    EXPECT_TRUE(QTest::qWaitFor(
        [&idle] {
            for (const auto& client : idle)
                if (client->socket.state() != QLocalSocket::UnconnectedState) return false;
            return true;
        },
        plat::SingleInstance::kIdleMs + 3000));
    EXPECT_EQ(handled, QByteArrayList{"{}"});
}

TEST(Session, TheSessionsSignalsRunTheHandlerInTheEventLoop)
{
    int ends = 0;
    plat::OnEndOfSession([&] { ++ends; });
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        const int before = ends;
        std::raise(sig);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ends == before + 1; }, 3000)) << sig;
    }
}

}  // namespace
