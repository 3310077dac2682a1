// The last minute before a shutdown: its look, the seconds it counts on the
// boot clock (a stall does not stretch the minute, a sleep past its end
// misses the power-off, a cancel given during a stall wins), its two
// buttons, its ways of being closed and the desktop notification beside it.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/widgets/Widgets.h"
#include "scheduler/RunJobs.h"
#include "scheduler/ShutdownWarning.h"
#include "tests/scheduler/DialogFixture.h"

namespace {

using sched::ShutdownWarning;

class ShutdownWarningTest : public ::testing::Test {
protected:
    ShutdownWarningTest() { fakes.clock.Set(2010, 5, 1, 23, 0, 0); }

    QLabel* Countdown() { return Find<QLabel>(&warning, "ShutdownCountdown"); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(&warning, name); }
    QTimer* Timer() { return Find<QTimer>(&warning, "ShutdownCountdownTimer"); }

    // Time passes by `ms`; the window's timer then runs, as it does when the
    // second it waits for has run out.
    void Pass(std::int64_t ms)
    {
        fakes.clock.AddMs(ms);
        warning.Count();
    }
    int PowerOffs() const { return int(powerOffDue.count()); }

    plat::FakeServices fakes;
    ShutdownWarning warning;
    QSignalSpy powerOffDue{&warning, &ShutdownWarning::PowerOffDue};
};

TEST_F(ShutdownWarningTest, Look)
{
    EXPECT_EQ(warning.windowTitle(), QStringLiteral("即将关机"));
    EXPECT_EQ(Find<QLabel>(Find<QWidget>(&warning, "Panel1"), "Label7")->text(), QStringLiteral("定时关机"));
    EXPECT_EQ(warning.size(), QSize(250, 130));
    EXPECT_TRUE(warning.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(warning.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Find<QToolButton>(&warning, "SpeedButton1")->toolTip(), QStringLiteral("关闭"));
    auto* icon = Find<plat::ImageBox>(&warning, "Image1");
    EXPECT_EQ(icon->Picture().size(), QSize(32, 32));
    EXPECT_EQ(Countdown()->font().pixelSize(), 13);
    EXPECT_TRUE(Countdown()->font().bold());
    EXPECT_EQ(Find<QLabel>(&warning, "ShutdownHint")->font().pixelSize(), 13);
    struct Named {
        const char* name;
        const char* text;
    };
    for (const Named& b : {Named{"PowerOffNow", "立即关机"}, Named{"CancelPowerOff", "取消关机"}}) {
        EXPECT_EQ(Button(b.name)->text(), QString::fromUtf8(b.text));
        EXPECT_EQ(Button(b.name)->accessibleName(), QString::fromUtf8(b.text));
        EXPECT_EQ(Button(b.name)->font().pixelSize(), 13);
        EXPECT_TRUE(warning.rect().contains(Button(b.name)->geometry().translated(0, 26))) << b.name;
    }
    EXPECT_FALSE(warning.isVisible());
    EXPECT_FALSE(warning.IsCounting());
}

TEST_F(ShutdownWarningTest, CountsTheSecondsDownFromSixtyThenAsksForThePowerOff)
{
    warning.Begin();
    ASSERT_TRUE(warning.isVisible());
    EXPECT_FALSE(warning.isModal()) << "the menu's 停止关机 stays usable";
    EXPECT_TRUE(warning.testAttribute(Qt::WA_ShowWithoutActivating)) << "keys typed elsewhere do not land on it";
    EXPECT_EQ(Countdown()->text(), QStringLiteral("计算机将在 60 秒后关机。"));
    EXPECT_TRUE(Timer()->isActive());
    EXPECT_EQ(Timer()->interval(), 1000);
    for (int left = 59; left >= 1; --left) {
        Pass(1000);
        ASSERT_EQ(warning.SecondsShown(), left);
        ASSERT_EQ(Countdown()->text(), sched::ShutdownWarningText(left));
        ASSERT_EQ(PowerOffs(), 0) << "asked with " << left << " s left";
        ASSERT_TRUE(warning.isVisible());
    }
    Pass(1000);
    EXPECT_EQ(PowerOffs(), 1);
    EXPECT_FALSE(warning.isVisible());
    EXPECT_FALSE(warning.IsCounting());
    EXPECT_FALSE(Timer()->isActive());
    Pass(5000);
    EXPECT_EQ(PowerOffs(), 1) << "once";
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(ShutdownWarningTest, TheTimerWakesWhenTheShownSecondRunsOut)
{
    // A timer that ran a little late or early: the next wake is at the
    // change of the shown number, so no number is skipped or shown twice.
    warning.Begin();
    struct Step {
        int passMs;
        int shown;
        int nextWakeMs;
    };
    for (const Step& s : {Step{1003, 59, 997}, Step{997, 58, 1000}, Step{400, 58, 600}, Step{650, 57, 950}}) {
        Pass(s.passMs);
        EXPECT_EQ(warning.SecondsShown(), s.shown);
        EXPECT_EQ(Timer()->interval(), s.nextWakeMs);
        EXPECT_TRUE(Timer()->isActive());
    }
}

// The minute is kept on the boot clock: a program that stalled, or a
// machine that slept, finds the minute as far gone as it is; past its end by
// at most a minute the power-off goes ahead, later it is reported missed.
TEST_F(ShutdownWarningTest, AStallShortensTheMinuteASleepPastItsEndMissesThePowerOff)
{
    struct Case {
        const char* what;
        int afterSeconds;  // since the minute began
        int shown;         // 0: the minute is over
        bool powersOff;
    };
    const Case cases[] = {
        {"stall of 30 s", 30, 30, false},
        {"just at the end", 60, 0, true},
        {"slept until 60 s past the end", 120, 0, true},
        {"slept until 61 s past the end", 121, 0, false},
        {"slept all night", 9 * 3600, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        powerOffDue.clear();
        fakes.messageBox.shown.clear();
        fakes.clock.Set(2010, 5, 1, 23, 0, 0);
        warning.Begin();
        Pass(std::int64_t(c.afterSeconds) * 1000);
        EXPECT_EQ(warning.SecondsShown(), c.shown);
        // Found over late, the decision waits for the input of the stall.
        if (c.afterSeconds * 1000 > ShutdownWarning::kSeconds * 1000 + ShutdownWarning::kStallMs) {
            EXPECT_TRUE(warning.IsCounting());
            EXPECT_EQ(PowerOffs(), 0) << "not before the input of the stall";
            EXPECT_EQ(Timer()->interval(), ShutdownWarning::kInputGraceMs);
            Pass(ShutdownWarning::kInputGraceMs);
        }
        EXPECT_EQ(warning.IsCounting(), c.shown > 0);
        EXPECT_EQ(PowerOffs(), c.powersOff ? 1 : 0);
        const bool missed = c.shown == 0 && !c.powersOff;
        if (missed) {
            // Named by the moment the job was due, when the minute began.
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            EXPECT_EQ(fakes.messageBox.shown[0].text,
                      sched::MissedJobText(sched::JobKind::Shutdown, EncodeDate(2010, 5, 1) + EncodeTime(23, 0, 0)));
            EXPECT_FALSE(fakes.messageBox.shown[0].waited);
        } else {
            EXPECT_TRUE(fakes.messageBox.shown.empty());
        }
        warning.Cancel();
    }
}

// The program stalled (stopped, swapped out) past the end of the minute
// while the user pressed 取消关机: the press is queued behind the timer that
// finds the minute over, and it wins.
TEST_F(ShutdownWarningTest, ACancelGivenDuringAStallWinsOverThePowerOffOnResuming)
{
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled during the stall" : "no cancel");
        powerOffDue.clear();
        warning.Begin();
        Pass(30'000);
        Pass(35'000);  // the stall: 5 s past the end
        ASSERT_TRUE(warning.IsCounting());
        EXPECT_TRUE(warning.isVisible());
        if (cancelled) Button("CancelPowerOff")->click();
        Pass(ShutdownWarning::kInputGraceMs);
        EXPECT_EQ(PowerOffs(), cancelled ? 0 : 1);
        EXPECT_FALSE(warning.IsCounting());
        EXPECT_FALSE(warning.isVisible());
    }
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

// The same on the real event loop: the timer that finds the minute over and
// the click queued during the stall come out of the loop in that order.
TEST_F(ShutdownWarningTest, OnTheEventLoopTheClickQueuedDuringTheStallComesFirst)
{
    warning.Begin();
    fakes.clock.AddMs(65'000);
    QPushButton* cancel = Button("CancelPowerOff");
    QTimer::singleShot(0, &warning, [this] { warning.Count(); });
    QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
    QTest::qWait(ShutdownWarning::kInputGraceMs + 300);
    EXPECT_EQ(PowerOffs(), 0);
    EXPECT_FALSE(warning.IsCounting());
}

// Where a fullscreen program keeps the window from being seen, the desktop
// says it: a critical notification while the minute counts, taken away
// when it ends whichever way.
TEST_F(ShutdownWarningTest, ANotificationStandsWhileTheMinuteCounts)
{
    const std::function<void()> ends[] = {
        [this] { Button("CancelPowerOff")->click(); },
        [this] { Button("PowerOffNow")->click(); },
        [this] { Pass(50'000); },
        [this] { warning.Cancel(); },
    };
    for (const auto& end : ends) {
        fakes.journal.clear();
        warning.Begin();
        EXPECT_TRUE(fakes.notifications.standing);
        EXPECT_TRUE(fakes.notifications.critical);
        EXPECT_EQ(fakes.notifications.summary, QStringLiteral("即将关机"));
        EXPECT_TRUE(fakes.notifications.body.contains(QStringLiteral("60 秒后关机")));
        EXPECT_TRUE(fakes.notifications.body.contains(QStringLiteral("停止关机")));
        Pass(10'000);
        warning.Begin();  // a second shutdown during the minute: one notification
        end();
        EXPECT_FALSE(fakes.notifications.standing);
        EXPECT_EQ(fakes.journal, QStringList({"notify 即将关机", "withdraw notification"}));
    }
}

// The notification's actions are the window's two buttons, and do what
// they do; a service that drops the notification early gets it again while
// the minute counts, with the seconds then left.
TEST_F(ShutdownWarningTest, TheNotificationsActionsAreTheWindowsButtons)
{
    const QString key = QStringLiteral("shutdown");
    struct Action {
        const char* key;
        int powerOffs;
    };
    for (const Action& action : {Action{"cancel", 0}, Action{"power-off", 1}}) {
        SCOPED_TRACE(action.key);
        powerOffDue.clear();
        warning.Begin();
        const plat::Notification* shown = fakes.notifications.Standing(key);
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->actions.size(), 2u);
        EXPECT_EQ(shown->actions[0].key, QStringLiteral("cancel"));
        EXPECT_EQ(shown->actions[0].label, QStringLiteral("取消关机"));
        EXPECT_EQ(shown->actions[1].key, QStringLiteral("power-off"));
        EXPECT_EQ(shown->actions[1].label, QStringLiteral("立即关机"));
        Pass(10'000);
        ASSERT_TRUE(fakes.notifications.Invoke(key, QString::fromUtf8(action.key)));
        EXPECT_EQ(PowerOffs(), action.powerOffs);
        EXPECT_FALSE(warning.IsCounting());
        EXPECT_FALSE(warning.isVisible());
        EXPECT_FALSE(fakes.notifications.Standing(key));
        Pass(120'000);
        EXPECT_EQ(PowerOffs(), action.powerOffs) << "nothing more after the action";
    }

    warning.Begin();
    Pass(25'000);
    fakes.notifications.notified = 0;
    ASSERT_TRUE(fakes.notifications.Expire(key));
    EXPECT_EQ(fakes.notifications.notified, 1) << "shown again while the minute counts";
    ASSERT_TRUE(fakes.notifications.Standing(key));
    EXPECT_TRUE(fakes.notifications.body.contains(QStringLiteral("35 秒后关机")))
        << fakes.notifications.body.toStdString();
    EXPECT_EQ(fakes.notifications.Standing(key)->actions.size(), 2u);
    Button("CancelPowerOff")->click();
    EXPECT_FALSE(fakes.notifications.Standing(key));
}

// A window of the program opened during the minute: the warning steps clear
// of it, so that no click meant for the window lands on 立即关机; with
// nothing in the way it stays where it was.
TEST_F(ShutdownWarningTest, TheWarningStandsClearOfTheProgramsWindows)
{
    warning.Begin();
    const QPoint alone = warning.pos();
    plat::DialogWindow dialog({QStringLiteral("自动关机"),
                               QStringLiteral("定时关机"),
                               QStringLiteral("Label1"),
                               {264, 218},
                               plat::kDialogColor,
                               238,
                               22});
    dialog.show();  // centred, as the warning first was
    ASSERT_TRUE(dialog.frameGeometry().intersects(QRect(alone, warning.size())));
    QTRY_VERIFY(!warning.frameGeometry().intersects(dialog.frameGeometry()));
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(warning.frameGeometry()));
    // Dragged onto the warning: it steps away again.
    dialog.move(warning.pos());
    QTRY_VERIFY(!warning.frameGeometry().intersects(dialog.frameGeometry()));
    const QPoint beside = warning.pos();
    Pass(1000);
    EXPECT_EQ(warning.pos(), beside) << "nothing in the way: it stays";
    dialog.hide();
}

TEST_F(ShutdownWarningTest, PowerOffNowAsksAtOnceEveryOtherWayOutCancels)
{
    struct Way {
        const char* what;
        std::function<void(ShutdownWarning&)> act;
        bool powersOff;
    };
    const Way ways[] = {
        {"立即关机", [](ShutdownWarning& w) { Find<QPushButton>(&w, "PowerOffNow")->click(); }, true},
        {"取消关机", [](ShutdownWarning& w) { Find<QPushButton>(&w, "CancelPowerOff")->click(); }, false},
        {"the title strip's close button", [](ShutdownWarning& w) { Find<QToolButton>(&w, "SpeedButton1")->click(); },
         false},
        {"Escape", [](ShutdownWarning& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
        {"Enter", [](ShutdownWarning& w) { QTest::keyClick(&w, Qt::Key_Return); }, false},
        {"closed by the window manager", [](ShutdownWarning& w) { w.close(); }, false},
        {"Cancel", [](ShutdownWarning& w) { w.Cancel(); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        powerOffDue.clear();
        warning.Begin();
        Pass(10'000);
        way.act(warning);
        EXPECT_EQ(PowerOffs(), way.powersOff ? 1 : 0);
        EXPECT_FALSE(warning.isVisible());
        EXPECT_FALSE(warning.IsCounting());
        EXPECT_FALSE(Timer()->isActive());
        Pass(120'000);
        EXPECT_EQ(PowerOffs(), way.powersOff ? 1 : 0) << "nothing more after the window closed";
    }
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(ShutdownWarningTest, ASecondShutdownDuringTheMinuteKeepsItsEnd)
{
    EXPECT_FALSE(warning.Cancel()) << "nothing to cancel";
    warning.Begin();
    Pass(40'000);
    warning.Begin();
    EXPECT_EQ(warning.SecondsShown(), 20);
    Pass(20'000);
    EXPECT_EQ(PowerOffs(), 1);
    // A new minute once the last one has ended.
    warning.Begin();
    EXPECT_EQ(warning.SecondsShown(), 60);
    EXPECT_TRUE(warning.Cancel());
    EXPECT_FALSE(warning.Cancel());
}

}  // namespace
