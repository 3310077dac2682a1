// The jobs keep their own timer, whichever clock window shows and whether
// one shows at all: a face switch hands the clock's timers over and the jobs
// go on as they stand: nothing restarts, nothing fires twice.
#include "tests/app/SchedulingFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

using HandOver = SchedulingTest;

int Plays(const plat::FakeSoundPlayer& p)
{
    return p.calls.count(QStringLiteral("play"));
}

TEST_F(HandOver, TheJobsFireOnTheirSecondWhateverTheClockShows)
{
    ArmCountdown(JobKind::Alarm, 20);
    Tick(10);
    // Activating the window that already holds the timers changes nothing.
    Square().TakeTimers();
    Tick(9);
    EXPECT_EQ(Plays(AlarmPlayer()), 0);
    Tick();
    EXPECT_EQ(Plays(AlarmPlayer()), 1);
    // Hidden, the clock's timers stand and the jobs still fire on their second.
    Choose("N30");
    ASSERT_FALSE(TimerOf(Square(), "Timer1")->Enabled());
    ArmCountdown(JobKind::Alarm, 5);
    ArmAt(JobKind::Launch, {9, 31, 10}, QStringLiteral("/opt/tool"));
    Tick(4);
    EXPECT_EQ(Plays(AlarmPlayer()), 1);
    Tick();
    EXPECT_EQ(Plays(AlarmPlayer()), 2);
    EXPECT_EQ(Noted(QStringLiteral("start")), QStringList{QStringLiteral("start /opt/tool")});
}

TEST_F(HandOver, AFaceSwitchNeitherRestartsACountdownNorFiresItTwice)
{
    ArmCountdown(JobKind::Alarm, 60);
    Tick(20);
    Choose("N4");  // round face
    ASSERT_TRUE(Round().HoldsTimers());
    ASSERT_FALSE(Square().HoldsTimers());
    Tick(39);
    EXPECT_EQ(Plays(AlarmPlayer()), 0);
    Tick();
    EXPECT_EQ(Plays(AlarmPlayer()), 1) << "fires 60 seconds after the arming";
    Choose("N3");  // back to the square face
    EXPECT_EQ(State(JobKind::Alarm, JobMode::Countdown), Held::None);
    Tick(120);
    EXPECT_EQ(Plays(AlarmPlayer()), 1);
    // The stop command still silences the alarm that rang on the other face.
    AlarmPlayer().calls.clear();
    Choose("N17");
    EXPECT_EQ(AlarmPlayer().calls, QStringList{QStringLiteral("stop")});
}

TEST_F(HandOver, FixedTimeJobsAndProgramPathsGoOnAfterASwitch)
{
    ArmAt(JobKind::Launch, {9, 30, 47}, QStringLiteral("/opt/first"));
    ArmCountdown(JobKind::Launch, 600, QStringLiteral("/opt/second"));
    Tick(3);  // 9:30:48: the fixed-time launch has fired on the square face
    ASSERT_EQ(fakes.shell.programs.size(), 1u);
    Choose("N4");
    Tick(596);
    ASSERT_EQ(fakes.shell.programs.size(), 1u) << "the fixed-time launch does not fire again";
    Tick();
    ASSERT_EQ(fakes.shell.programs.size(), 2u);
    EXPECT_EQ(fakes.shell.programs[1].program, QStringLiteral("/opt/second"));
}

TEST_F(HandOver, AFaceSwitchWhileTheReminderIsOpenHandsTheRestToTheNewWindow)
{
    // The reminder window opened from the square window's tick is still open
    // when the user switches to the round face; the launch due a second later
    // starts once, on the round face.
    ArmCountdown(JobKind::Reminder, 0);
    ArmCountdown(JobKind::Launch, 2, QStringLiteral("/opt/tool"));
    Tick();
    ASSERT_TRUE(program->ReminderWindow().IsShowing());
    Choose("N4");
    Tick(5);
    EXPECT_EQ(fakes.shell.programs.size(), 1u);
    EXPECT_EQ(Noted(QStringLiteral("reminder")).size(), 1);
    EXPECT_EQ(State(JobKind::Launch, JobMode::Countdown), Held::None);
}

TEST_F(HandOver, AHiddenClockGoesOnProcessingJobs)
{
    ArmCountdown(JobKind::Alarm, 5);
    Choose("N30");
    ASSERT_FALSE(Square().isVisible());
    Tick(5);
    EXPECT_EQ(Plays(AlarmPlayer()), 1);
}

}  // namespace
