// The timed shutdown in the whole program, without a script of the user's:
// the last minute stands beside everything else the program does, and
// 停止关机 from the menu ends it.
#include <QPushButton>

#include "scheduler/Messages.h"
#include "scheduler/ShutdownWarning.h"
#include "tests/app/SchedulingFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

class Shutdown : public SchedulingTest {
protected:
    sched::ShutdownWarning& Warning() { return program->ShutdownWarning(); }
    // Seconds pass: the clock windows' ticks, and the last minute's own
    // timer, which wakes as each shown second runs out.
    void Pass(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            Tick();
            Warning().Count();
        }
    }
};

TEST_F(Shutdown, StopShutdownEndsTheLastMinuteAndTheArmedJobInOneBox)
{
    ArmCountdown(JobKind::Shutdown, 0);
    ArmAt(JobKind::Shutdown, sched::TimeOfDay{12, 0, 0});
    Tick();
    ASSERT_TRUE(Warning().IsCounting());
    Pass(10);
    Choose("N15");  // 停止关机
    EXPECT_FALSE(Warning().isVisible());
    EXPECT_FALSE(Warning().IsCounting());
    // One box for the minute and the job still armed for noon.
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const QString said = fakes.messageBox.shown[0].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("定时关机功能已关闭！"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("正在倒数的关机已取消"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("12:00:00 的定时已取消"))) << said.toStdString();
    EXPECT_EQ(State(JobKind::Shutdown, JobMode::FixedTime), Held::None);
    Pass(3 * 3600);
    EXPECT_EQ(fakes.powerOff.requests, 0);
    EXPECT_FALSE(Warning().isVisible());
    Choose("N15");
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u) << "nothing left to stop";
}

TEST_F(Shutdown, NothingElseTheUserDoesDelaysOrCancelsTheLastMinute)
{
    ArmCountdown(JobKind::Shutdown, 0);
    Tick();
    ASSERT_TRUE(Warning().IsCounting());
    Pass(5);
    // 圆形时钟, the calendar, the About window, two dialogs, 隐藏时钟 and
    // 显示时钟, 方形时钟.
    for (const char* item : {"N4", "N8", "N9", "N10", "N11", "N30", "N29", "N3"}) {
        SCOPED_TRACE(item);
        Choose(item);
        ASSERT_TRUE(Warning().IsCounting());
        ASSERT_TRUE(Warning().isVisible());
    }
    EXPECT_EQ(Warning().SecondsShown(), 55);
    Pass(54);
    EXPECT_EQ(fakes.powerOff.requests, 0);
    Pass(1);
    EXPECT_EQ(fakes.powerOff.requests, 1);
    EXPECT_FALSE(Warning().isVisible());
}

TEST_F(Shutdown, TheLoginManagersRefusalIsToldAndTheJobIsSpent)
{
    fakes.powerOff.refusal = QStringLiteral("系统不允许此用户关机");
    ArmCountdown(JobKind::Shutdown, 0);
    Tick();
    // Named by the moment the job came due.
    const DateTime due = plat::Now();
    Find<QPushButton>(&Warning(), "PowerOffNow")->click();
    EXPECT_EQ(fakes.powerOff.requests, 1);
    EXPECT_EQ(fakes.messageBox.Texts(),
              QStringList{
                  QStringLiteral("定时关机（预定 %1）无法执行：系统不允许此用户关机。").arg(sched::DateTimeText(due))});
    Pass(120);
    EXPECT_EQ(fakes.powerOff.requests, 1);
    EXPECT_EQ(State(JobKind::Shutdown, JobMode::Countdown), Held::None);
}

}  // namespace
