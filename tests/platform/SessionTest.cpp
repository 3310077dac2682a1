// The session the program runs in: X whenever it answers, one instance per
// user, and an orderly end on the session's signals.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "platform/desktop/Session.h"

namespace {

TEST(Session, XWheneverItAnswersUnlessTheUserChose)
{
    struct Case {
        const char* chosen;
        const char* display;
        const char* wayland;
        bool xAnswers;
        const char* platform;
        bool notice;
    };
    const Case cases[] = {
        {"offscreen", ":0", "wayland-0", true, "offscreen", false},  // the user's choice stands
        {"", ":0", "", true, "xcb", false},                          // an X session
        {"", ":0", "wayland-0", true, "xcb", false},                 // X beside a Wayland compositor
        {"", ":0", "wayland-0", false, "wayland", true},             // X offered but not answering
        {"", "", "wayland-0", false, "wayland", true},               // Wayland alone
        {"", "", "", false, "", false},                              // no display at all
    };
    for (const Case& c : cases) {
        const plat::SessionChoice s = plat::ChooseSession(c.chosen, c.display, c.wayland, c.xAnswers);
        EXPECT_EQ(s.platform, QByteArray(c.platform)) << c.chosen << "|" << c.display << "|" << c.wayland;
        EXPECT_EQ(!s.notice.isEmpty(), c.notice) << c.display << "|" << c.wayland;
    }
    EXPECT_FALSE(plat::XServerAnswers(""));
    EXPECT_FALSE(plat::XServerAnswers(":987")) << "no server on that display";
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
