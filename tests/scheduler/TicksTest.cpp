// The countdown and fixed-time ticks on one bank with recorded actions: when
// jobs fire, in which order, and that a failing action does not stop the tick.
#include "tests/scheduler/RecordingActions.h"
#include "tests/scheduler/TickFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;
using sched::MakeTimeKey;

class Ticks : public TickFixture {
protected:
    Ticks() : TickFixture(actions) {}

    // How often the action of `kind` ran.
    int Fired(JobKind kind) const
    {
        switch (kind) {
        case JobKind::Alarm: return Noted(QStringLiteral("alarm")).size();
        case JobKind::Shutdown: return Noted(QStringLiteral("script")).size();
        case JobKind::Reminder: return fakes.journal.count(QStringLiteral("reminder"));
        case JobKind::Launch: return Noted(QStringLiteral("launch")).size();
        }
        return -1;
    }

    RecordingActions actions{fakes.journal};
};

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
            EXPECT_EQ(Slot(kind, JobMode::Countdown).state, sched::Spent);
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
        EXPECT_EQ(fakes.journal,
                  (QStringList{QStringLiteral("alarm"), QStringLiteral("script"), QStringLiteral("reminder sound"),
                               QStringLiteral("reminder"), QStringLiteral("launch /opt/tool")}));
        EXPECT_EQ(bank.alarmRinging, 1);
    }
}

TEST_F(Ticks, WhileTheReminderIsShownTheTicksGoOnAndNothingFiresTwice)
{
    Arm(JobKind::Reminder, JobMode::Countdown, 0);
    Arm(JobKind::Launch, JobMode::Countdown, 2, QStringLiteral("/opt/tool"));
    Arm(JobKind::Reminder, JobMode::FixedTime, MakeTimeKey(9, 30, 48));
    int shown = 0;
    actions.whileReminderShown = [&] {
        if (shown++) return;
        EXPECT_EQ(Slot(JobKind::Reminder, JobMode::Countdown).state, sched::Spent);
        Tick(3);  // the launch runs out and the fixed-time reminder comes due
        EXPECT_EQ(Fired(JobKind::Launch), 1) << "launch started while the reminder is shown";
        EXPECT_EQ(Slot(JobKind::Reminder, JobMode::FixedTime).state, sched::Spent);
    };
    Tick();
    EXPECT_EQ(shown, 2) << "each reminder job asks once to be shown";
    EXPECT_EQ(Fired(JobKind::Launch), 1);
    Tick(5);
    EXPECT_EQ(Fired(JobKind::Reminder), 2);
    EXPECT_EQ(Fired(JobKind::Launch), 1);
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
        const QString t =
            QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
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
    for (const Case& c : {Case{{8, 29, 58}, {8, 30, 1}, true},     // a tick two seconds late
                          Case{{8, 29, 55}, {8, 30, 0}, true},     // on time after a gap
                          Case{{8, 29, 59}, {8, 30, 4}, true},     // the longest gap caught up
                          Case{{8, 29, 59}, {8, 30, 5}, false},    // slept through it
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

TEST_F(Ticks, AFailingActionIsReportedAndTheTickGoesOn)
{
    actions.failing = {QStringLiteral("alarm"), QStringLiteral("reminder sound"), QStringLiteral("launch")};
    for (JobKind kind : kAllKinds) Arm(kind, JobMode::Countdown, 0, QStringLiteral("/opt/tool"));
    Tick();
    EXPECT_EQ(fakes.journal, (QStringList{QStringLiteral("message alarm failed"), QStringLiteral("script"),
                                          QStringLiteral("message reminder sound failed"), QStringLiteral("reminder"),
                                          QStringLiteral("message launch failed")}))
        << "the reminder is shown all the same";
    for (const auto& box : fakes.messageBox.shown) EXPECT_EQ(box.icon, plat::MsgIcon::Error);
    EXPECT_EQ(bank.alarmRinging, 0) << "no alarm sound was started";
    for (JobKind kind : kAllKinds) EXPECT_EQ(Slot(kind, JobMode::Countdown).state, sched::Spent);
}

}  // namespace
