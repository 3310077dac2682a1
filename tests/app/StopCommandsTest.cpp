// The stop commands of the menu: what they disarm, their messages, and the
// silencing of a ringing alarm.
#include "tests/app/SchedulingFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

using StopCommands = SchedulingTest;

struct Command {
    const char* item;
    JobKind kind;
    const char* message;
};

const Command kCommands[] = {
    {"N16", JobKind::Reminder, "定时提醒功能已关闭！"},
    {"N15", JobKind::Shutdown, "定时关机功能已关闭！"},
    {"N17", JobKind::Alarm, "闹钟定时已关闭！"},
    {"N18", JobKind::Launch, "定时打开功能已关闭！"},
};

const JobKind kAllKinds[] = {JobKind::Reminder, JobKind::Shutdown, JobKind::Alarm, JobKind::Launch};

TEST_F(StopCommands, WithNothingArmedTheyChangeAndSayNothing)
{
    for (const Command& c : kCommands) Choose(c.item);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    for (JobKind kind : kAllKinds)
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
            EXPECT_EQ(State(kind, mode), sched::Idle);
        }
}

TEST_F(StopCommands, OneMessagePerArmedModeAndOnlyTheirOwnKind)
{
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.message);
        fakes.messageBox.shown.clear();
        for (JobKind kind : kAllKinds) {
            ArmCountdown(kind, 600, QStringLiteral("/opt/tool"));
            ArmAt(kind, sched::TimeOfDay{10, 0, 0}, QStringLiteral("/opt/tool"));
        }
        Choose(c.item);
        ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
        for (const auto& box : fakes.messageBox.shown) {
            EXPECT_EQ(box.caption, QStringLiteral("提示"));
            EXPECT_EQ(box.text, QString::fromUtf8(c.message));
            EXPECT_EQ(box.icon, plat::MsgIcon::Information);
        }
        for (JobKind kind : kAllKinds)
            for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime})
                EXPECT_EQ(State(kind, mode), kind == c.kind ? sched::Spent : sched::Armed);
    }
}

TEST_F(StopCommands, StoppedJobsFireFromNeitherWindow)
{
    fakes.shell.existingFiles << sched::ShutdownScriptPath();
    ArmCountdown(JobKind::Shutdown, 60);
    ArmAt(JobKind::Shutdown, sched::TimeOfDay{9, 31, 0});
    Tick(10);
    Choose("N4");
    Choose("N15");
    EXPECT_EQ(fakes.messageBox.shown.size(), 2u);
    Tick(100);
    Choose("N3");
    Tick(86400);
    EXPECT_TRUE(fakes.shell.scripts.isEmpty());
}

TEST_F(StopCommands, AJobThatHasFiredIsNotReportedAsCancelled)
{
    // Fired on either face: the stop finds nothing armed and says nothing.
    for (const char* face : {"N3", "N4"}) {
        SCOPED_TRACE(face);
        Choose(face);
        fakes.messageBox.shown.clear();
        ArmCountdown(JobKind::Launch, 0, QStringLiteral("/opt/tool"));
        Tick();
        Choose("N18");
        EXPECT_TRUE(fakes.messageBox.shown.empty());
        EXPECT_EQ(State(JobKind::Launch, JobMode::Countdown), sched::Spent);
    }
}

TEST_F(StopCommands, CountdownsAreStoppedBeforeTheFirstMessageAndFixedTimesBeforeTheSecond)
{
    ArmCountdown(JobKind::Reminder, 600);
    ArmAt(JobKind::Reminder, sched::TimeOfDay{10, 0, 0});
    std::vector<std::pair<sched::SlotState, sched::SlotState>> seen;
    fakes.messageBox.onShow = [&](const plat::FakeMessageBox::Shown&) {
        seen.emplace_back(State(JobKind::Reminder, JobMode::Countdown), State(JobKind::Reminder, JobMode::FixedTime));
    };
    Choose("N16");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(sched::Spent, sched::Armed));
    EXPECT_EQ(seen[1], std::make_pair(sched::Spent, sched::Spent));
}

// "停止闹钟" after alarms rang while the round window held the timers.
class StopAlarm : public StopCommands {
protected:
    // Rings `rung` alarms, the last of them with a sound file that cannot
    // be opened when `lastOpenFails`; then gives the stop command.
    void RingThenStop(int rung, bool lastOpenFails)
    {
        Choose("N4");
        for (int i = 0; i < rung; ++i) {
            AlarmPlayer().failOpen = lastOpenFails && i == rung - 1;
            ArmCountdown(JobKind::Alarm, 0);
            Tick();
        }
        fakes.messageBox.shown.clear();
        AlarmPlayer().calls.clear();
        Choose("N17");
    }
};

TEST_F(StopAlarm, SilencesTheAlarmSound)
{
    RingThenStop(1, false);
    EXPECT_EQ(AlarmPlayer().calls, QStringList{QStringLiteral("stop")});
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "the alarms had fired: none is reported cancelled";
}

TEST_F(StopAlarm, BeforeAnyAlarmRangNothingIsStopped)
{
    RingThenStop(0, false);
    EXPECT_TRUE(AlarmPlayer().calls.isEmpty());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(StopAlarm, APlayerWhoseLastOpeningFailedIsNotStopped)
{
    RingThenStop(2, true);
    ASSERT_TRUE(AlarmRang());
    EXPECT_TRUE(AlarmPlayer().calls.isEmpty());
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "the alarms had fired: none is reported cancelled";
}

}  // namespace
