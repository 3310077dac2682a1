// Only the clock window that holds the timers advances its bank, and a face
// switch hands the whole state of the ticking bank to the new window.
#include "tests/app/SchedulingFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

using HandOver = SchedulingTest;

int Plays(const plat::FakeSoundPlayer& p)
{
    return p.calls.count(QStringLiteral("play"));
}

TEST_F(HandOver, OnlyTheActiveWindowsBankFires)
{
    Arm(JobKind::Alarm, JobMode::Countdown, 20);
    Tick(10);
    // Activating the window that already holds the timers changes nothing.
    Square().TakeTimers();
    Tick(10);
    EXPECT_EQ(Plays(AlarmPlayer()), 1);
    EXPECT_EQ(SlotOf(Square(), JobKind::Alarm, JobMode::Countdown).state, sched::Spent);
    EXPECT_EQ(SlotOf(Round(), JobKind::Alarm, JobMode::Countdown).state, sched::Armed) << "the idle bank's copy";
    EXPECT_EQ(program->Scheduler().Ticking(), sched::Face::Square);
}

TEST_F(HandOver, AFaceSwitchNeitherRestartsACountdownNorFiresItTwice)
{
    Arm(JobKind::Alarm, JobMode::Countdown, 60);
    Tick(20);
    Choose("N4");  // round face
    ASSERT_TRUE(Round().HoldsTimers());
    ASSERT_FALSE(Square().HoldsTimers());
    EXPECT_EQ(program->Scheduler().Ticking(), sched::Face::Round);
    Tick(39);
    EXPECT_EQ(Plays(AlarmPlayer()), 0);
    Tick();
    EXPECT_EQ(Plays(AlarmPlayer()), 1) << "fires 60 seconds after the arming";
    EXPECT_EQ(Round().Bank().alarmRinging, 1);
    Choose("N3");  // back to the square face
    EXPECT_EQ(SlotOf(Square(), JobKind::Alarm, JobMode::Countdown).state, sched::Spent);
    EXPECT_EQ(Square().Bank().alarmRinging, 1);
    Tick(120);
    EXPECT_EQ(Plays(AlarmPlayer()), 1);
}

TEST_F(HandOver, TheNewBankTakesOverFixedTimeJobsAndProgramPaths)
{
    const sched::TimeKey key = sched::MakeTimeKey(9, 30, 47);
    Arm(JobKind::Launch, JobMode::FixedTime, key, QStringLiteral("/opt/first"));
    Arm(JobKind::Launch, JobMode::Countdown, 600, QStringLiteral("/opt/second"));
    Tick(3);  // 9:30:48: the fixed-time launch has fired from the square window's bank
    ASSERT_EQ(fakes.shell.programs.size(), 1u);
    Choose("N4");
    EXPECT_EQ(SlotOf(Round(), JobKind::Launch, JobMode::FixedTime).state, sched::Spent);
    EXPECT_EQ(SlotOf(Round(), JobKind::Launch, JobMode::Countdown).programPath, QStringLiteral("/opt/second"));
    Tick(596);
    ASSERT_EQ(fakes.shell.programs.size(), 1u);
    Tick();
    ASSERT_EQ(fakes.shell.programs.size(), 2u);
    EXPECT_EQ(fakes.shell.programs[1].program, QStringLiteral("/opt/second"));
}

TEST_F(HandOver, AFaceSwitchWhileTheReminderIsOpenHandsTheRestToTheNewWindow)
{
    // The reminder window opened from the square window's tick is still open
    // when the user switches to the round face; the launch due a second later
    // starts once, from the round window's bank.
    Arm(JobKind::Reminder, JobMode::Countdown, 0);
    Arm(JobKind::Launch, JobMode::Countdown, 2, QStringLiteral("/opt/tool"));
    Tick();
    ASSERT_TRUE(program->ReminderWindow().IsShowing());
    Choose("N4");
    Tick(5);
    EXPECT_EQ(fakes.shell.programs.size(), 1u);
    EXPECT_EQ(Noted(QStringLiteral("reminder")).size(), 1);
    EXPECT_EQ(SlotOf(Round(), JobKind::Launch, JobMode::Countdown).state, sched::Spent);
}

TEST_F(HandOver, AHiddenClockGoesOnProcessingJobs)
{
    Arm(JobKind::Alarm, JobMode::Countdown, 5);
    Choose("N30");
    ASSERT_FALSE(Square().isVisible());
    Tick(5);
    EXPECT_EQ(Plays(AlarmPlayer()), 1);
}

}  // namespace
