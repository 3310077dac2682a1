// The countdown and fixed-time ticks on one bank with recorded actions: when
// jobs fire, in which order, late or missed after a stall or a clock change,
// and that a failing action does not stop the tick.
#include "scheduler/SystemZone.h"
#include "tests/scheduler/RecordingActions.h"
#include "tests/scheduler/TickFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

class Ticks : public TickFixture {
protected:
    Ticks() : TickFixture(actions) {}

    // How often the action of `kind` ran.
    int Fired(JobKind kind) const
    {
        switch (kind) {
        case JobKind::Alarm: return Noted(QStringLiteral("alarm")).size();
        case JobKind::Shutdown: return Noted(QStringLiteral("shutdown")).size();
        case JobKind::Reminder:
            return Noted(QStringLiteral("reminder")).size() - Noted(QStringLiteral("reminder sound")).size();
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
            ArmCountdown(kind, c.seconds, QStringLiteral("/opt/tool"));
            Tick(c.firingTick - 1);
            EXPECT_EQ(Fired(kind), before) << "fired early";
            Tick();
            EXPECT_EQ(Fired(kind), before + 1);
            EXPECT_EQ(State(kind, JobMode::Countdown), Held::None);
            Tick(5);
            EXPECT_EQ(Fired(kind), before + 1) << "fired again";
        }
}

// What a tick returns: the jobs that came due, whether each runs or is
// missed, when it was due and whether it was armed again for the next day.
TEST(TakeDue, ATickSaysWhatChanged)
{
    plat::FakeServices fakes;
    fakes.clock.Set(2010, 5, 1, 9, 0, 0);
    const std::int64_t nineUtcMs = fakes.clock.UtcMs();
    sched::JobList bank;
    const sched::JobId alarm =
        bank.Add(CountdownJob(JobKind::Alarm, {fakes.clock.bootMs - 120'000}));  // two minutes late
    const sched::JobId launch =
        bank.Add(CountdownJob(JobKind::Launch, {fakes.clock.bootMs}, QStringLiteral("/opt/tool")));
    bank.Add(CountdownJob(JobKind::Shutdown, {fakes.clock.bootMs + 1}));  // not yet
    const sched::TickChanges countdowns = sched::TakeDueCountdowns(bank, {fakes.clock.bootMs}, {nineUtcMs});
    ASSERT_EQ(countdowns.size(), 2u);
    EXPECT_EQ(countdowns[0].job.id, alarm);
    EXPECT_FALSE(countdowns[0].runs) << "missed";
    EXPECT_EQ(countdowns[0].due.utcMs, nineUtcMs - 120'000);
    EXPECT_EQ(countdowns[1].job.id, launch);
    EXPECT_TRUE(countdowns[1].runs);
    EXPECT_EQ(countdowns[1].job.programPath, QStringLiteral("/opt/tool"));
    EXPECT_EQ(HeldOf(bank, JobKind::Alarm, JobMode::Countdown), Held::None);
    EXPECT_EQ(HeldOf(bank, JobKind::Shutdown, JobMode::Countdown), Held::Armed);

    const sched::WallMoment nine{nineUtcMs};
    const sched::ZoneRules zone = sched::InstalledZone();
    const sched::WorkingDayRule workingDays = sched::WorkingDayRule::MondayToFriday();
    const QDate may1(2010, 5, 1);
    const sched::JobId daily = bank.Add(AtTimeJob(JobKind::Reminder, {9, 0, 0}, sched::Repeat::Daily(), may1));
    bank.Add(AtTimeJob(JobKind::Alarm, {9, 0, 0}, sched::Repeat::Once(), may1));
    const sched::TickChanges fixed = sched::TakeDueFixedTimes(bank, nine, zone, workingDays);
    ASSERT_EQ(fixed.size(), 2u);
    EXPECT_EQ(fixed[0].job.kind, JobKind::Alarm);
    EXPECT_FALSE(fixed[0].rearmed);
    EXPECT_EQ(fixed[1].job.kind, JobKind::Reminder);
    EXPECT_TRUE(fixed[1].rearmed);
    EXPECT_EQ(HeldOf(bank, JobKind::Alarm, JobMode::FixedTime), Held::None);
    EXPECT_EQ(HeldOf(bank, JobKind::Reminder, JobMode::FixedTime), Held::Armed);
    EXPECT_EQ(fixed[1].due, nine);
    EXPECT_EQ(bank.Find(daily)->date, may1.addDays(1));
    EXPECT_EQ(sched::DueMoment({9, 0, 0}, bank.Find(daily)->date, zone).utcMs, nineUtcMs + 86'400'000);
    EXPECT_TRUE(sched::TakeDueFixedTimes(bank, nine, zone, workingDays).empty()) << "nothing is due twice";
}

TEST_F(Ticks, ArmingAgainAddsACountdownBesideTheFirst)
{
    ArmCountdown(JobKind::Reminder, 600);
    Tick(10);
    ArmCountdown(JobKind::Reminder, 300);
    Tick(299);
    EXPECT_EQ(Fired(JobKind::Reminder), 0);
    Tick();
    EXPECT_EQ(Fired(JobKind::Reminder), 1) << "the second, at its own moment";
    Tick(289);
    EXPECT_EQ(Fired(JobKind::Reminder), 1);
    Tick();
    EXPECT_EQ(Fired(JobKind::Reminder), 2) << "the first, still armed";
    Tick(600);
    EXPECT_EQ(Fired(JobKind::Reminder), 2);
}

TEST_F(Ticks, KindsFiringOnOneTickGoAlarmShutdownReminderLaunch)
{
    for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
        SCOPED_TRACE(int(mode));
        fakes.journal.clear();
        fakes.clock.Set(2010, 5, 1, 9, 30, 45);
        for (JobKind kind : kAllKinds)
            if (mode == JobMode::Countdown)
                ArmCountdown(kind, 0, kind == JobKind::Launch ? QStringLiteral("/opt/tool") : QString());
            else
                ArmAt(kind, {9, 30, 46}, kind == JobKind::Launch ? QStringLiteral("/opt/tool") : QString());
        Tick();
        EXPECT_EQ(fakes.journal,
                  (QStringList{QStringLiteral("alarm"), QStringLiteral("shutdown"), QStringLiteral("reminder sound"),
                               QStringLiteral("reminder"), QStringLiteral("launch /opt/tool")}));
        EXPECT_EQ(scheduler.AlarmRang(), true);
    }
}

TEST_F(Ticks, WhileTheReminderIsShownTheTicksGoOnAndNothingFiresTwice)
{
    ArmCountdown(JobKind::Reminder, 0);
    ArmCountdown(JobKind::Launch, 2, QStringLiteral("/opt/tool"));
    ArmAt(JobKind::Reminder, sched::TimeOfDay{9, 30, 48});
    int shown = 0;
    actions.whileReminderShown = [&] {
        if (shown++) return;
        EXPECT_EQ(State(JobKind::Reminder, JobMode::Countdown), Held::None);
        Tick(3);  // the launch runs out and the fixed-time reminder comes due
        EXPECT_EQ(Fired(JobKind::Launch), 1) << "launch started while the reminder is shown";
        EXPECT_EQ(State(JobKind::Reminder, JobMode::FixedTime), Held::None);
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
    fakes.clock.Set(2010, 5, 1, 0, 9, 58);
    ArmAt(JobKind::Shutdown, sched::TimeOfDay{1, 0, 0});
    ArmAt(JobKind::Alarm, sched::TimeOfDay{1, 11, 5});
    ArmAt(JobKind::Reminder, sched::TimeOfDay{0, 10, 0});
    QStringList firedAt;
    int shutdowns = 0, alarms = 0, reminders = 0;
    while (fakes.clock.Now() < EncodeDate(2010, 5, 1) + EncodeTime(1, 11, 10)) {
        Tick();
        int h, m, s, ms;
        DecodeTime(fakes.clock.Now(), h, m, s, ms);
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

TEST_F(Ticks, AJobFoundDueUpToAMinuteLateFiresALaterOneIsReportedMissed)
{
    struct Case {
        int lateSeconds;
        bool fires;
    };
    // The job is due at 8:30:00; the first tick after 8:29:59 comes late.
    for (const Case& c :
         {Case{0, true}, Case{1, true}, Case{5, true}, Case{60, true}, Case{61, false}, Case{3600, false}}) {
        SCOPED_TRACE(testing::Message() << c.lateSeconds << " s late");
        fakes.journal.clear();
        fakes.clock.Set(2010, 5, 1, 8, 29, 0);
        ArmAt(JobKind::Alarm, sched::TimeOfDay{8, 30, 0});
        TickAt(8, 29, 59);
        fakes.clock.Set(2010, 5, 1, 8, 30, 0);
        fakes.clock.StepWall(c.lateSeconds);
        FireTicks();
        EXPECT_EQ(Fired(JobKind::Alarm), c.fires ? 1 : 0);
        EXPECT_EQ(Noted(QStringLiteral("message ")).size(), c.fires ? 0 : 1);
        EXPECT_EQ(State(JobKind::Alarm, JobMode::FixedTime), Held::None) << "spent either way";
        // Neither fired again nor kept for the next day.
        TickAt(8, 30, 0, 2);
        EXPECT_EQ(Fired(JobKind::Alarm), c.fires ? 1 : 0);
    }
}

TEST_F(Ticks, AMissedJobIsNamedWithItsMoment)
{
    fakes.clock.Set(2010, 5, 1, 8, 0, 0);
    ArmAt(JobKind::Launch, sched::TimeOfDay{8, 30, 0}, QStringLiteral("/opt/tool"));
    TickAt(9, 0, 0);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].text, QStringLiteral("定时开启错过了预定时刻 2010-05-01 08:30:00，没有执行。"));
    EXPECT_FALSE(fakes.messageBox.shown[0].waited) << "the tick does not wait for the box";
    EXPECT_EQ(Fired(JobKind::Launch), 0);
}

TEST_F(Ticks, AFixedTimeJobFallsDueAtTheNextOccurrenceOfItsTime)
{
    // Armed at 8:30:00 for 8:30:00: due at once. Armed at 8:30:01 for
    // 8:30:00: due the next day.
    fakes.clock.Set(2010, 5, 1, 8, 30, 0);
    ArmAt(JobKind::Alarm, sched::TimeOfDay{8, 30, 0});
    FireTicks();
    EXPECT_EQ(Fired(JobKind::Alarm), 1);
    fakes.clock.Set(2010, 5, 1, 8, 30, 1);
    ArmAt(JobKind::Alarm, sched::TimeOfDay{8, 30, 0});
    TickAt(8, 30, 2);
    TickAt(8, 29, 59, 2);
    EXPECT_EQ(Fired(JobKind::Alarm), 1);
    TickAt(8, 30, 0, 2);
    EXPECT_EQ(Fired(JobKind::Alarm), 2);
    EXPECT_TRUE(Noted(QStringLiteral("message ")).isEmpty());
}

// A countdown of one minute and a fixed-time job due at the same moment,
// 9:31:45, with the program stalled, the machine suspended or the wall clock
// changed five seconds before. A countdown keeps to the boot clock, a
// fixed-time job to the wall clock; each runs once, late by at most a
// minute, or is reported missed.
TEST_F(Ticks, JobsAcrossAStallOrAClockChangeFireOnceOrAreReportedMissed)
{
    enum class Event { Stall, StepWall };
    struct Case {
        const char* what;
        Event event;
        int seconds;
        bool countdownFires, fixedTimeFires;
    };
    const Case cases[] = {
        {"stall of 3 s", Event::Stall, 3, true, true},
        {"stall of 10 s", Event::Stall, 10, true, true},
        {"stall of 90 s", Event::Stall, 90, false, false},
        {"suspend of 10 minutes", Event::Stall, 600, false, false},
        {"wall clock forward 2 minutes", Event::StepWall, 120, true, false},
        {"wall clock back 1 hour", Event::StepWall, -3600, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.journal.clear();
        fakes.clock.Set(2010, 5, 1, 9, 30, 45);
        ArmCountdown(JobKind::Alarm, 60);
        ArmAt(JobKind::Launch, sched::TimeOfDay{9, 31, 45}, QStringLiteral("/opt/tool"));
        Tick(55);
        ASSERT_EQ(Fired(JobKind::Alarm) + Fired(JobKind::Launch), 0);
        if (c.event == Event::Stall)
            fakes.clock.AddSeconds(c.seconds);
        else
            fakes.clock.StepWall(c.seconds);
        Tick(2 * 3600);  // long enough for the wall clock to come back to 9:31:45
        EXPECT_EQ(Fired(JobKind::Alarm), c.countdownFires ? 1 : 0);
        EXPECT_EQ(Fired(JobKind::Launch), c.fixedTimeFires ? 1 : 0);
        // Both missed are told in one box.
        EXPECT_EQ(Noted(QStringLiteral("message ")).size(), int(!c.countdownFires || !c.fixedTimeFires));
    }
}

// A shutdown, above all, never runs long after its moment: the machine woke
// from a suspend, and powering it off then would surprise whoever woke it.
TEST_F(Ticks, AShutdownFoundMoreThanAMinuteLateAfterASuspendIsReportedNotRun)
{
    struct Case {
        int lateSeconds;
        bool runs;
    };
    for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime})
        for (const Case& c : {Case{1, true}, Case{60, true}, Case{61, false}, Case{8 * 3600, false}}) {
            SCOPED_TRACE(testing::Message() << (mode == JobMode::Countdown ? "countdown, " : "fixed time, ")
                                            << c.lateSeconds << " s late");
            fakes.journal.clear();
            fakes.clock.Set(2010, 5, 1, 22, 59, 0);
            if (mode == JobMode::Countdown)
                ArmCountdown(JobKind::Shutdown, 60);
            else
                ArmAt(JobKind::Shutdown, sched::TimeOfDay{23, 0, 0});
            Tick(59);  // 22:59:59, due in a second
            ASSERT_EQ(Fired(JobKind::Shutdown), 0);
            fakes.clock.AddSeconds(1 + c.lateSeconds);  // suspended: both clocks move on
            FireTicks();
            EXPECT_EQ(Fired(JobKind::Shutdown), c.runs ? 1 : 0);
            const DateTime due = EncodeDate(2010, 5, 1) + EncodeTime(23, 0, 0);
            EXPECT_EQ(fakes.journal.filter(QStringLiteral("message ")),
                      c.runs ? QStringList{}
                             : QStringList{QStringLiteral("message ") + sched::MissedJobText(JobKind::Shutdown, due)});
            EXPECT_EQ(State(JobKind::Shutdown, mode), Held::None);
            Tick(24 * 3600);
            EXPECT_EQ(Fired(JobKind::Shutdown), c.runs ? 1 : 0) << "never later";
        }
}

TEST_F(Ticks, AtTheEndOfDaylightSavingTimeAJobInTheRepeatedHourRunsOnce)
{
    // At 3:00 summer time the clocks go back to 2:00: 2:30 comes twice.
    fakes.clock.Set(2010, 10, 31, 1, 50, 0);
    ArmAt(JobKind::Reminder, sched::TimeOfDay{2, 30, 0});
    Tick(70 * 60);  // to 3:00
    EXPECT_EQ(Fired(JobKind::Reminder), 1);
    fakes.clock.StepWall(-3600);
    Tick(60 * 60);
    EXPECT_EQ(Fired(JobKind::Reminder), 1);
    EXPECT_TRUE(Noted(QStringLiteral("message ")).isEmpty());
}

TEST_F(Ticks, AFailingActionIsReportedAndTheTickGoesOn)
{
    actions.failing = {QStringLiteral("alarm"), QStringLiteral("reminder sound"), QStringLiteral("launch")};
    for (JobKind kind : kAllKinds)
        ArmCountdown(kind, 0, kind == JobKind::Launch ? QStringLiteral("/opt/tool") : QString());
    Tick();
    EXPECT_EQ(fakes.journal, (QStringList{QStringLiteral("message alarm failed"), QStringLiteral("shutdown"),
                                          QStringLiteral("message reminder sound failed"), QStringLiteral("reminder"),
                                          QStringLiteral("message launch failed")}))
        << "the reminder is shown all the same";
    for (const auto& box : fakes.messageBox.shown) EXPECT_EQ(box.icon, plat::MsgIcon::Error);
    EXPECT_EQ(scheduler.AlarmRang(), false) << "no alarm sound was started";
    for (JobKind kind : kAllKinds) EXPECT_EQ(State(kind, JobMode::Countdown), Held::None);
}

}  // namespace
