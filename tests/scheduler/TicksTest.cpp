// The countdown and fixed-time ticks: when jobs fire, in which order, what
// their actions do, and what happens when an action fails.
#include "tests/scheduler/SchedulerFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;
using sched::MakeTimeKey;

class Ticks : public SchedulerTest {
protected:
    void SetUp() override
    {
        SchedulerTest::SetUp();
        fakes.shell.existingFiles << ScriptPath();
        Form6->Memo1->setPlainText(QStringLiteral("开会"));
    }

    // The journal entries that show the action of `kind`.
    int Fired(JobKind kind) const
    {
        switch (kind) {
        case JobKind::Alarm: return Noted(QStringLiteral("play call.wav")).size();
        case JobKind::Shutdown: return Noted(QStringLiteral("script ")).size();
        case JobKind::Reminder: return Noted(QStringLiteral("reminder ")).size();
        case JobKind::Launch: return Noted(QStringLiteral("start ")).size();
        }
        return -1;
    }

    // Sets the clock to a time of 1 May 2010 (or a later day) and lets the
    // running scheduler timers tick once.
    void TickAt(int h, int m, int s, int day = 1)
    {
        fakes.clock.Set(2010, 5, day, h, m, s);
        FireRunningTimers();
    }
};

const JobKind kAllKinds[] = {JobKind::Reminder, JobKind::Shutdown, JobKind::Alarm, JobKind::Launch};

TEST_F(Ticks, CountdownFiresOnTheTickItsSecondsRunOut)
{
    struct Case {
        std::int32_t seconds;
        int firingTick;
    };
    for (JobKind kind : kAllKinds)
        for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{60, 60}, Case{300, 300}}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", " << c.seconds << " s");
            const int before = Fired(kind);
            Arm(kind, JobMode::Countdown, c.seconds, QStringLiteral("/opt/tool"));
            Tick(c.firingTick - 1);
            EXPECT_EQ(Fired(kind), before) << "fired early";
            Tick();
            EXPECT_EQ(Fired(kind), before + 1);
            EXPECT_EQ(SlotOf(Form1, kind, JobMode::Countdown).state, sched::Spent);
            Tick(5);
            EXPECT_EQ(Fired(kind), before + 1) << "fired again";
        }
}

TEST_F(Ticks, RearmingReplacesTheCountdown)
{
    Arm(JobKind::Reminder, JobMode::Countdown, 600);
    Tick(10);
    Arm(JobKind::Reminder, JobMode::Countdown, 300);
    Tick(299);
    EXPECT_EQ(Fired(JobKind::Reminder), 0);
    Tick();
    EXPECT_EQ(Fired(JobKind::Reminder), 1);
    Tick(600);
    EXPECT_EQ(Fired(JobKind::Reminder), 1);
}

TEST_F(Ticks, KindsFiringOnOneTickGoAlarmShutdownReminderLaunch)
{
    for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
        SCOPED_TRACE(int(mode));
        fakes.journal.clear();
        fakes.clock.Set(2010, 5, 1, 9, 30, 45);
        const std::int32_t value = mode == JobMode::Countdown ? 0 : MakeTimeKey(9, 30, 46);
        for (JobKind kind : kAllKinds) Arm(kind, mode, value, QStringLiteral("/opt/tool"));
        Tick();
        EXPECT_EQ(fakes.journal, (QStringList{QStringLiteral("open call.wav"), QStringLiteral("play call.wav"),
                                              QStringLiteral("script ") + ScriptPath(), QStringLiteral("open wake.wav"),
                                              QStringLiteral("play wake.wav"), QStringLiteral("reminder 开会"),
                                              QStringLiteral("start /opt/tool")}));
        EXPECT_EQ(Form1->Bank.AlarmRinging, 1);
    }
}

TEST_F(Ticks, WhileTheReminderIsOpenTheTicksGoOnAndNothingFiresTwice)
{
    Arm(JobKind::Reminder, JobMode::Countdown, 0);
    Arm(JobKind::Launch, JobMode::Countdown, 2, QStringLiteral("/opt/tool"));
    const sched::TimeKey soon = MakeTimeKey(9, 30, 48);
    Arm(JobKind::Reminder, JobMode::FixedTime, soon);
    int nested = 0;
    whileReminderOpen = [&] {
        if (nested++) return;
        EXPECT_EQ(SlotOf(Form1, JobKind::Reminder, JobMode::Countdown).state, sched::Spent);
        Tick(3);  // the launch runs out and the fixed-time reminder comes due
        EXPECT_EQ(Fired(JobKind::Launch), 1) << "launch started while the reminder is open";
        EXPECT_EQ(SlotOf(Form1, JobKind::Reminder, JobMode::FixedTime).state, sched::Spent);
    };
    Tick();
    EXPECT_EQ(nested, 1) << "a reminder firing while the window is open does not show it again";
    EXPECT_EQ(Fired(JobKind::Reminder), 1);
    EXPECT_EQ(Fired(JobKind::Launch), 1);
    EXPECT_EQ(Form6->Memo1->toPlainText(), QStringLiteral("开会"));
    EXPECT_FALSE(Form6->ReminderOpen());
    Tick(5);
    EXPECT_EQ(Fired(JobKind::Reminder), 1);
}

TEST_F(Ticks, FixedTimeFiresAtItsOwnSecondAndAtNoOtherWithSimilarDigits)
{
    // 0:10:00 and 1:00:00, 0:11:15, 1:01:15 and 1:11:05 joined without
    // padding gave one key; each must fire at its own time only.
    Arm(JobKind::Shutdown, JobMode::FixedTime, MakeTimeKey(1, 0, 0));
    Arm(JobKind::Alarm, JobMode::FixedTime, MakeTimeKey(1, 11, 5));
    Arm(JobKind::Reminder, JobMode::FixedTime, MakeTimeKey(0, 10, 0));
    QStringList firedAt;
    int shutdowns = 0, alarms = 0, reminders = 0;
    fakes.clock.Set(2010, 5, 1, 0, 9, 58);
    while (fakes.clock.now < EncodeDate(2010, 5, 1) + EncodeTime(1, 11, 10)) {
        Tick();
        int h, m, s, ms;
        DecodeTime(fakes.clock.now, h, m, s, ms);
        const QString t = QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
        if (Fired(JobKind::Shutdown) != shutdowns) firedAt << QStringLiteral("shutdown ") + t;
        if (Fired(JobKind::Alarm) != alarms) firedAt << QStringLiteral("alarm ") + t;
        if (Fired(JobKind::Reminder) != reminders) firedAt << QStringLiteral("reminder ") + t;
        shutdowns = Fired(JobKind::Shutdown);
        alarms = Fired(JobKind::Alarm);
        reminders = Fired(JobKind::Reminder);
    }
    EXPECT_EQ(firedAt, (QStringList{QStringLiteral("reminder 0:10:00"), QStringLiteral("shutdown 1:00:00"),
                                    QStringLiteral("alarm 1:11:05")}));
}

TEST_F(Ticks, ALateTickCatchesUpOnTheSecondsItMissed)
{
    struct Case {
        int previous[3];
        int late[3];
        bool fires;
    };
    // The job is due at 8:30:00.
    for (const Case& c : {Case{{8, 29, 58}, {8, 30, 1}, true},    // a tick two seconds late
                          Case{{8, 29, 55}, {8, 30, 0}, true},    // on time after a gap
                          Case{{8, 29, 59}, {8, 30, 4}, true},    // the longest gap caught up
                          Case{{8, 29, 59}, {8, 30, 5}, false},   // slept through it
                          Case{{8, 30, 6}, {8, 30, 2}, false}}) {  // the clock was set back
        SCOPED_TRACE(testing::Message() << c.previous[2] << " -> " << c.late[2]);
        fakes.journal.clear();
        Arm(JobKind::Alarm, JobMode::FixedTime, MakeTimeKey(8, 30, 0));
        TickAt(c.previous[0], c.previous[1], c.previous[2]);
        TickAt(c.late[0], c.late[1], c.late[2]);
        EXPECT_EQ(Fired(JobKind::Alarm), c.fires ? 1 : 0);
        if (!c.fires) {
            // Missed: the job waits for the same time on the next day.
            TickAt(8, 29, 59, 2);
            EXPECT_EQ(Fired(JobKind::Alarm), 0);
            TickAt(8, 30, 0, 2);
            EXPECT_EQ(Fired(JobKind::Alarm), 1);
        }
    }
}

TEST_F(Ticks, ACatchUpLooksOnlyAtSecondsAfterTheLastComparison)
{
    Arm(JobKind::Alarm, JobMode::FixedTime, MakeTimeKey(8, 30, 0));
    TickAt(8, 30, 0);
    EXPECT_EQ(Fired(JobKind::Alarm), 1);
    // Armed again for the second that was already compared: a late tick does
    // not go back to it.
    Arm(JobKind::Alarm, JobMode::FixedTime, MakeTimeKey(8, 30, 0));
    TickAt(8, 30, 3);
    EXPECT_EQ(Fired(JobKind::Alarm), 1);
}

TEST_F(Ticks, ASoundThatCannotBeOpenedIsReportedAndTheTickGoesOn)
{
    ReminderPlayer().failOpen = true;
    AlarmPlayer().failOpen = true;
    for (JobKind kind : kAllKinds) Arm(kind, JobMode::Countdown, 0, QStringLiteral("/opt/tool"));
    Tick();
    ASSERT_EQ(fakes.journal.size(), 7) << fakes.journal.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fakes.journal[0], QStringLiteral("open call.wav"));
    EXPECT_TRUE(fakes.journal[1].startsWith(QStringLiteral("message ")) && fakes.journal[1].contains(QStringLiteral("call.wav")));
    EXPECT_EQ(fakes.journal[2], QStringLiteral("script ") + ScriptPath());
    EXPECT_EQ(fakes.journal[3], QStringLiteral("open wake.wav"));
    EXPECT_TRUE(fakes.journal[4].startsWith(QStringLiteral("message ")) && fakes.journal[4].contains(QStringLiteral("wake.wav")));
    EXPECT_EQ(fakes.journal[5], QStringLiteral("reminder 开会")) << "the reminder is shown all the same";
    EXPECT_EQ(fakes.journal[6], QStringLiteral("start /opt/tool"));
    EXPECT_EQ(fakes.messageBox.shown.at(0).icon, plat::MsgIcon::Error);
    EXPECT_EQ(Form1->Bank.AlarmRinging, 0) << "no alarm sound was started";
    for (JobKind kind : kAllKinds) EXPECT_EQ(SlotOf(Form1, kind, JobMode::Countdown).state, sched::Spent);
}

TEST_F(Ticks, ShutdownRunsTheScriptOrSaysWhyNot)
{
    struct Case {
        bool exists;
        bool starts;
        bool ran;
        const char* complaint;
    };
    for (const Case& c : {Case{true, true, true, nullptr}, Case{false, true, false, "找不到关机脚本"},
                          Case{true, false, true, "未能运行"}}) {
        SCOPED_TRACE(c.complaint ? c.complaint : "runs");
        fakes.journal.clear();
        fakes.messageBox.shown.clear();
        fakes.shell.existingFiles = c.exists ? QStringList{ScriptPath()} : QStringList{};
        fakes.shell.succeed = c.starts;
        Arm(JobKind::Shutdown, JobMode::Countdown, 60);
        Tick(60);
        EXPECT_EQ(Fired(JobKind::Shutdown), c.ran ? 1 : 0);
        if (c.complaint) {
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QString::fromUtf8(c.complaint)));
            EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(ScriptPath()));
            EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
        } else {
            EXPECT_TRUE(fakes.messageBox.shown.empty());
        }
    }
}

TEST_F(Ticks, LaunchStartsAWholeFileNameOrASplitCommandLine)
{
    struct Case {
        const char* commandLine;
        bool wholeIsAFile;
        const char* program;
        QStringList args;
    };
    const Case cases[] = {
        {"/opt/my tools/run.sh", true, "/opt/my tools/run.sh", {}},
        {"/opt/my tools/run.sh", false, "/opt/my", {QStringLiteral("tools/run.sh")}},
        {"\"/opt/my tools/run.sh\" --fast \"a b\"", false, "/opt/my tools/run.sh",
         {QStringLiteral("--fast"), QStringLiteral("a b")}},
        {"notepad readme.txt", false, "notepad", {QStringLiteral("readme.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        fakes.shell.programs.clear();
        fakes.shell.existingFiles = c.wholeIsAFile ? QStringList{QString::fromUtf8(c.commandLine)} : QStringList{};
        Arm(JobKind::Launch, JobMode::Countdown, 0, QString::fromUtf8(c.commandLine));
        Tick();
        ASSERT_EQ(fakes.shell.programs.size(), 1u);
        EXPECT_EQ(fakes.shell.programs[0].program, QString::fromUtf8(c.program));
        EXPECT_EQ(fakes.shell.programs[0].args, c.args);
    }
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(Ticks, AProgramThatDoesNotStartIsReportedWithItsCommandLine)
{
    for (const char* commandLine : {"/opt/missing --now", "   "}) {
        SCOPED_TRACE(commandLine);
        fakes.messageBox.shown.clear();
        fakes.shell.succeed = std::string(commandLine) == "   ";  // a blank line starts nothing at all
        Arm(JobKind::Launch, JobMode::Countdown, 0, QString::fromUtf8(commandLine));
        Tick();
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("“%1”").arg(QString::fromUtf8(commandLine))))
            << fakes.messageBox.shown[0].text.toStdString();
        EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
    }
}

}  // namespace
