// The power-off through the login manager: what its answers and error replies
// tell the user, and the real service without a system bus.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/services/LogindPowerOff.h"

namespace {

using plat::Inhibitor;

TEST(PowerOffRefusal, TheAnswerAndTheLocksThatBlockAShutdownNameTheCause)
{
    const Inhibitor burning{QStringLiteral("shutdown:sleep"), QStringLiteral("Brasero"), QStringLiteral("正在刻录光盘"),
                            QStringLiteral("block")};
    const Inhibitor update{QStringLiteral("shutdown"), QStringLiteral("PackageKit"), QString(),
                           QStringLiteral("block")};
    const Inhibitor delaying{QStringLiteral("shutdown"), QStringLiteral("NetworkManager"), QStringLiteral("保存"),
                             QStringLiteral("delay")};
    const Inhibitor sleepOnly{QStringLiteral("sleep:idle"), QStringLiteral("Totem"), QStringLiteral("播放"),
                              QStringLiteral("block")};
    struct Case {
        const char* what;
        const char* answer;
        std::vector<Inhibitor> locks;
        const char* refusal;  // "" when it may
    };
    const Case cases[] = {
        {"yes", "yes", {}, ""},
        {"after a password", "challenge", {}, ""},
        {"locks that do not block a shutdown", "yes", {delaying, sleepOnly}, ""},
        {"no", "no", {}, "系统不允许此用户关机"},
        {"not on this system", "na", {}, "此系统不支持由登录管理器关机"},
        {"an answer of another kind", "maybe", {}, "登录管理器回答“maybe”，不能关机"},
        {"a lock that blocks", "yes", {delaying, burning}, "关机被 Brasero（正在刻录光盘）阻止"},
        {"two locks, one without a reason",
         "challenge",
         {burning, update},
         "关机被 Brasero（正在刻录光盘）、PackageKit 阻止"},
        {"a lock as well as no", "no", {burning}, "关机被 Brasero（正在刻录光盘）阻止"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat::PowerOffRefusal(QString::fromUtf8(c.answer), c.locks).toStdString(), std::string(c.refusal));
    }
}

TEST(PowerOffErrorCause, KnownErrorsAreToldInWordsAndEveryOneKeepsItsName)
{
    struct Case {
        const char* name;
        const char* begins;
    };
    const Case cases[] = {
        {"org.freedesktop.DBus.Error.ServiceUnknown", "系统总线上没有登录管理器（systemd-logind）"},
        {"org.freedesktop.DBus.Error.AccessDenied", "系统拒绝了此用户的关机请求"},
        {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", "系统拒绝了此用户的关机请求"},
        {"org.freedesktop.DBus.Error.NoReply", "登录管理器没有回答"},
        {"org.freedesktop.login1.OperationInProgress", "登录管理器回答错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cause = plat::PowerOffErrorCause(QString::fromUtf8(c.name), QStringLiteral("细节"));
        EXPECT_TRUE(cause.startsWith(QString::fromUtf8(c.begins))) << cause.toStdString();
        EXPECT_TRUE(cause.contains(QStringLiteral("细节（%1）").arg(QString::fromUtf8(c.name)))) << cause.toStdString();
    }
}

TEST(LogindPowerOff, WithoutASystemBusItSaysSoLaterAndNeverInsideTheCall)
{
    // A bus address where nothing listens: this test never reaches the
    // machine's own login manager.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/qingchuan-clock-test/system_bus");
    plat::LogindPowerOff powerOff;
    int answers = 0;
    QString refusal;
    powerOff.PowerOff(
        [&](const QString& r) {
            ++answers;
            refusal = r;
        },
        {});
    EXPECT_EQ(answers, 0) << "answered inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 5000));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("无法连接系统总线（D-Bus）"))) << refusal.toStdString();
    QTest::qWait(50);
    EXPECT_EQ(answers, 1);
}

// A bus that takes the connection and never answers (a stopped
// dbus-daemon): the answer comes after the time allowed, and the event loop
// runs meanwhile.
TEST(LogindPowerOff, ABusThatNeverAnswersHoldsNothingUp)
{
    QTemporaryDir dir;
    // Listens and never accepts: the connection is made, no answer comes.
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("system_bus")));
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + dir.filePath(QStringLiteral("system_bus"))).toLocal8Bit());
    plat::LogindPowerOff powerOff(300);
    int answers = 0, ticks = 0;
    QString refusal;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    powerOff.PowerOff(
        [&](const QString& r) {
            ++answers;
            refusal = r;
        },
        {});
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 5000));
    EXPECT_TRUE(refusal.contains(QStringLiteral("没有回答"))) << refusal.toStdString();
    EXPECT_GE(ticks, 8) << "the event loop ran while the bus did not answer";
    tick.stop();
    // Closed, the connection that waited fails and its thread ends.
    close(silent);
}

}  // namespace
