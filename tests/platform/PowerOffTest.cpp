// The power-off through the login manager: what its answers and error replies
// tell the user, and the real service without a system bus.
#include <gtest/gtest.h>

#include <QTest>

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
    powerOff.PowerOff([&](const QString& r) {
        ++answers;
        refusal = r;
    });
    EXPECT_EQ(answers, 0) << "answered inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 5000));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("无法连接系统总线（D-Bus）"))) << refusal.toStdString();
    QTest::qWait(50);
    EXPECT_EQ(answers, 1);
}

}  // namespace
