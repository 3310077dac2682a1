// The jobs as the running program has them: the real wake timer on the
// kernel's clocks, the real reminder window, the last minute of a shutdown and
// Qt's real message boxes. A window that a tick opens stands while the next
// jobs fire on their second.
#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QTest>

#include "platform/services/RealServices.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/ShutdownWarning.h"
#include "scheduler/SystemActions.h"
#include "tests/app/ProgramFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

class RealTicks : public ProgramTest {
protected:
    void SetUp() override
    {
        plat::InstalledServices().clock = clock_.get();
        plat::InstalledServices().messageBox = box_.get();
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w)) w->close();
        ProgramTest::TearDown();
    }

    // Arms a countdown of `seconds` now, as a dialog's OK does; returns when
    // it is due on the boot clock at the earliest (read before the arming,
    // which keeps the jobs on disk first).
    std::int64_t ArmCountdown(JobKind kind, int seconds, const QString& text = {})
    {
        const QString path = QStringLiteral("/opt/tool");
        const std::int64_t armed = plat::BootMs();
        program->Scheduler().Arm(kind, sched::ChosenJob::After(seconds).WithProgram(path).WithText(text));
        return armed + std::int64_t(seconds) * 1000;
    }

    // Waits until about 300 ms before the wall clock's next second. A
    // countdown armed then falls due about 300 ms before a tick, so one that
    // fires on the tick of its second is well under a second late.
    static void WaitForLateInASecond()
    {
        const int intoSecond = int(QDateTime::currentMSecsSinceEpoch() % 1000);
        QTest::qWait((1700 - intoSecond) % 1000);
    }

    // Waits until the launch has started; returns how long after `due` it
    // was seen to start, or -1.
    std::int64_t WaitForLaunch(std::int64_t due)
    {
        if (!QTest::qWaitFor([this] { return !fakes.shell.programs.empty(); }, 5000)) return -1;
        return plat::BootMs() - due;
    }

    static QMessageBox* OpenBox()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
        return nullptr;
    }

private:
    std::unique_ptr<plat::IClock> clock_ = plat::MakeSystemClock();
    std::unique_ptr<plat::IMessageBox> box_ = plat::MakeQtMessageBox();
};

TEST_F(RealTicks, ALaunchFiresOnItsSecondWhileTheReminderWindowIsOpen)
{
    WaitForLateInASecond();
    ArmCountdown(JobKind::Reminder, 0, QStringLiteral("开会"));
    const std::int64_t due = ArmCountdown(JobKind::Launch, 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return program->ReminderWindow().IsShowing(); }, 3000));
    const std::int64_t late = WaitForLaunch(due);
    ASSERT_GE(late, 0) << "the launch did not run while the reminder window was open";
    EXPECT_LT(late, 1000) << "ran on the tick of its second, not later";
    EXPECT_TRUE(program->ReminderWindow().IsShowing());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the reminder blocks no other window";
}

TEST_F(RealTicks, ALaunchFiresOnItsSecondWhileAnErrorBoxOfAFiringIsOpen)
{
    // The alarm's sound cannot be opened: the alarm reports it.
    fakes.sound.players.at(0)->failOpen = true;
    WaitForLateInASecond();
    ArmCountdown(JobKind::Alarm, 0);
    const std::int64_t due = ArmCountdown(JobKind::Launch, 2);
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenBox() != nullptr; }, 3000));
    EXPECT_TRUE(OpenBox()->text().contains(QStringLiteral("call.wav")));
    const std::int64_t late = WaitForLaunch(due);
    ASSERT_GE(late, 0) << "the launch did not run while the error box was open";
    EXPECT_LT(late, 1000);
    EXPECT_NE(OpenBox(), nullptr) << "the box is still open";
}

TEST_F(RealTicks, ALaunchFiresOnItsSecondWhileTheLastMinuteOfAShutdownCounts)
{
    // No shutdown script: the last minute counts on its own timer.
    fakes.shell.existingFiles.clear();
    sched::ShutdownWarning& warning = program->ShutdownWarning();
    WaitForLateInASecond();
    ArmCountdown(JobKind::Shutdown, 0);
    const std::int64_t due = ArmCountdown(JobKind::Launch, 2);
    ASSERT_TRUE(QTest::qWaitFor([&warning] { return warning.isVisible(); }, 3000));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing else of the program is blocked";
    const std::int64_t late = WaitForLaunch(due);
    ASSERT_GE(late, 0) << "the launch did not run during the last minute";
    EXPECT_LT(late, 1000);
    const int shown = warning.SecondsShown();
    EXPECT_GE(shown, 57);
    EXPECT_LE(shown, 59);
    // The window's own timer counts on.
    EXPECT_TRUE(QTest::qWaitFor([&warning, shown] { return warning.SecondsShown() == shown - 2; }, 3000));
    EXPECT_TRUE(warning.IsCounting());
    EXPECT_EQ(fakes.powerOff.requests, 0);
    warning.Cancel();
}

}  // namespace
