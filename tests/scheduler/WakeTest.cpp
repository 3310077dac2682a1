// The scheduler's one wake timer on the fake clocks: the moment it asks for
// is the soonest due one, asked again after arming, stopping and firing; it
// wakes the jobs on their second after a wall-clock step either way, a
// change of zone and a resume; and with nothing armed it never wakes.
#include <QRegularExpression>

#include "tests/scheduler/RecordingActions.h"
#include "tests/scheduler/TickFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;
using sched::TimeOfDay;

class Wake : public TickFixture {
protected:
    Wake() : TickFixture(actions) {}

    const plat::FakeWakeTimer* Timer() const
    {
        const auto& timers = fakes.clock.WakeTimers();
        return timers.empty() ? nullptr : timers.front();
    }
    // Seconds from now to the moment asked on the boot clock, -1 for none.
    std::int64_t BootIn() const
    {
        const plat::FakeWakeTimer* t = Timer();
        return t && t->bootMs ? (*t->bootMs - fakes.clock.bootMs) / 1000 : -1;
    }
    // The local time of the moment asked on the wall clock, "" for none.
    QString WallAt() const
    {
        const plat::FakeWakeTimer* t = Timer();
        if (!t || !t->utcMs) return {};
        return LocalTime(fakes.clock.Now() + double(*t->utcMs - fakes.clock.UtcMs()) / 86400000.0);
    }
    static QString LocalTime(DateTime at)
    {
        int h, m, s, ms;
        DecodeTime(at + 0.5 / 86400000.0, h, m, s, ms);
        return QString::asprintf("%02d:%02d:%02d", h, m, s);
    }
    QString Now() const { return LocalTime(fakes.clock.Now()); }

    // Lets up to `seconds` pass one by one; the local times at which the
    // wake timer woke the scheduler.
    QStringList WakesWithin(int seconds)
    {
        QStringList woken;
        for (int i = 0; i < seconds; ++i) {
            fakes.clock.AddSeconds(1);
            if (fakes.clock.WakeDue()) woken << Now();
        }
        return woken;
    }
    // Lets seconds pass until an action or a message comes; the local time
    // it came and what it was, or "" after `seconds`.
    QString RunsAt(int seconds)
    {
        const qsizetype before = fakes.journal.size();
        for (int i = 0; i < seconds; ++i) {
            fakes.clock.AddSeconds(1);
            fakes.clock.WakeDue();
            if (fakes.journal.size() > before) return Now() + QLatin1Char(' ') + fakes.journal.at(before);
        }
        return {};
    }

    RecordingActions actions{fakes.journal};
};

TEST_F(Wake, NothingArmedAsksForNothingAndNeverWakes)
{
    EXPECT_TRUE(WakesWithin(3600).isEmpty());
    fakes.clock.StepWall(-600);
    fakes.clock.baseOffset = 3600;
    EXPECT_FALSE(fakes.clock.WakeDue()) << "neither a set wall clock nor a new zone wakes it";
    // Armed and stopped: nothing is asked any more.
    ArmCountdown(JobKind::Alarm, 60);
    ArmAt(JobKind::Launch, {10, 0, 0}, QStringLiteral("/opt/tool"));
    scheduler.Stop(JobKind::Alarm);
    scheduler.Stop(JobKind::Launch);
    ASSERT_NE(Timer(), nullptr);
    EXPECT_EQ(BootIn(), -1);
    EXPECT_EQ(WallAt(), QString());
    EXPECT_TRUE(WakesWithin(7200).isEmpty());
}

TEST_F(Wake, TheSoonestMomentIsAskedAgainAfterArmingStoppingAndFiring)
{
    // 9:30:45.
    ArmCountdown(JobKind::Alarm, 600);
    EXPECT_EQ(BootIn(), 600);
    EXPECT_EQ(WallAt(), QString());
    ArmCountdown(JobKind::Launch, 120, QStringLiteral("/opt/tool"));
    EXPECT_EQ(BootIn(), 120) << "the sooner countdown";
    const sched::JobId later =
        scheduler.Arm(JobKind::Launch, sched::ChosenJob::After(900).WithProgram(QStringLiteral("/opt/later"))).id;
    EXPECT_EQ(BootIn(), 120) << "a second launch beside the first, later";
    ArmAt(JobKind::Shutdown, {10, 0, 0});
    ArmAt(JobKind::Reminder, {9, 40, 0});
    EXPECT_EQ(WallAt(), QStringLiteral("09:40:00"));
    EXPECT_EQ(BootIn(), 120);
    scheduler.Stop(JobKind::Alarm);
    EXPECT_EQ(BootIn(), 120);
    scheduler.Stop(JobKind::Reminder);
    EXPECT_EQ(WallAt(), QStringLiteral("10:00:00"));
    fakes.journal.clear();
    scheduler.StopJob(scheduler.Jobs().All().front().id);  // the first launch, by its id
    EXPECT_EQ(BootIn(), 900) << "the stopped launch no longer";
    ASSERT_NE(scheduler.Jobs().Find(later), nullptr);

    // Woken only at the moments, in order, each asking for the next.
    EXPECT_EQ(WakesWithin(3600), (QStringList{QStringLiteral("09:45:45"), QStringLiteral("10:00:00")}));
    EXPECT_EQ(fakes.journal, (QStringList{QStringLiteral("launch /opt/later"), QStringLiteral("shutdown")}));
    EXPECT_EQ(BootIn(), -1);
    EXPECT_EQ(WallAt(), QString());
}

TEST_F(Wake, TheSameSecondFiresTheCountdownsThenTheTimesOfDayInTickOrder)
{
    ArmAt(JobKind::Launch, {9, 31, 45}, QStringLiteral("/opt/tool"));
    ArmAt(JobKind::Alarm, {9, 31, 45});
    ArmCountdown(JobKind::Shutdown, 60);
    ArmCountdown(JobKind::Alarm, 60);
    EXPECT_EQ(WakesWithin(120), QStringList{QStringLiteral("09:31:45")}) << "one wake-up for the four";
    EXPECT_EQ(fakes.journal, (QStringList{QStringLiteral("alarm"), QStringLiteral("shutdown"), QStringLiteral("alarm"),
                                          QStringLiteral("launch /opt/tool")}));
}

// A daily launch at 9:40:00, armed at 9:30:45; then the wall clock is set.
TEST_F(Wake, AWallClockStepEitherWayIsNoticedAtOnce)
{
    struct Case {
        const char* name;
        int step;            // seconds the wall clock is set forward
        const char* runsAt;  // local time of what comes next, and what
    };
    for (const Case& c : {
             Case{"forward, short of the moment", 545, "09:40:00 launch /opt/tool"},
             Case{"forward, 45 s past the moment", 600, "09:40:45 launch /opt/tool"},
             Case{"forward, 3 minutes past the moment", 720, "09:42:45 message"},
             Case{"back an hour", -3600, "09:40:00 launch /opt/tool"},
         }) {
        SCOPED_TRACE(c.name);
        fakes.clock.Set(2010, 5, 1, 9, 30, 45);
        fakes.clock.WakeDue();
        ArmAt(JobKind::Launch, {9, 40, 0}, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
        fakes.journal.clear();
        fakes.clock.StepWall(c.step);
        EXPECT_TRUE(fakes.clock.WakeDue()) << "the step wakes the scheduler";
        QString came = fakes.journal.isEmpty() ? RunsAt(2 * 3600) : Now() + QLatin1Char(' ') + fakes.journal.first();
        came.replace(QRegularExpression(QStringLiteral("message .*"), QRegularExpression::DotMatchesEverythingOption),
                     QStringLiteral("message"));
        EXPECT_EQ(came, QString::fromLatin1(c.runsAt));
        EXPECT_EQ(WallAt(), QStringLiteral("09:40:00")) << "the next day's moment is asked";
    }
}

// Clocks set without the kernel's notice (faked for the program alone):
// the shown clock's hand tick, once a second, asks the scheduler to look.
TEST_F(Wake, TheHandTickNoticesClockStepsThatTheKernelDidNotTell)
{
    ArmAt(JobKind::Launch, {9, 40, 0}, QStringLiteral("/opt/tool"));
    fakes.journal.clear();
    scheduler.NoticeClockSteps();
    for (int i = 0; i < 30; ++i) {
        fakes.clock.AddSeconds(1);
        scheduler.NoticeClockSteps();
    }
    fakes.clock.StepWall(510);  // 9:39:45
    scheduler.NoticeClockSteps();
    EXPECT_TRUE(fakes.journal.isEmpty()) << "time passing and a step short of the moment run nothing";
    EXPECT_EQ(WallAt(), QStringLiteral("09:40:00"));
    fakes.clock.StepWall(20);  // 9:40:05
    scheduler.NoticeClockSteps();
    EXPECT_EQ(fakes.journal, QStringList{QStringLiteral("launch /opt/tool")}) << "the wall clock set";
    EXPECT_EQ(WallAt(), QString());

    // Both clocks leap ten minutes at once, as after a suspend.
    ArmCountdown(JobKind::Alarm, 600);
    scheduler.NoticeClockSteps();
    fakes.clock.AddSeconds(600);
    scheduler.NoticeClockSteps();
    EXPECT_EQ(fakes.journal.count(QStringLiteral("alarm")), 1) << "the boot clock leapt";
}

// A daily launch at 9:40:00 local; the zone moves 30 minutes west at 9:35.
TEST_F(Wake, AChangeOfZoneMovesTheMomentAsked)
{
    ArmAt(JobKind::Launch, {9, 40, 0}, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
    const std::int64_t askedUtc = *Timer()->utcMs;
    EXPECT_TRUE(WakesWithin(255).isEmpty());
    fakes.clock.baseOffset = -1800;
    fakes.clock.AddMs(0);
    EXPECT_EQ(Now(), QStringLiteral("09:05:00"));
    EXPECT_TRUE(fakes.clock.WakeDue()) << "the change of zone wakes the scheduler";
    EXPECT_EQ(*Timer()->utcMs - askedUtc, 1800 * 1000) << "9:40:00 in the new zone";
    EXPECT_EQ(RunsAt(3600), QStringLiteral("09:40:00 launch /opt/tool"));
    EXPECT_EQ(RunsAt(3600), QString()) << "once";
}

// The machine sleeps through the moments; the kernel's timers wake the
// scheduler at the resume, which runs a job found at most a minute late and
// reports a later one missed (both missed: in one box).
TEST_F(Wake, AResumeLooksAtTheJobsAtOnce)
{
    struct Case {
        const char* name;
        int sleep;  // seconds, from 9:30:45
        QStringList came;
    };
    for (const Case& c : {
             Case{"30 s past both", 285, {QStringLiteral("alarm"), QStringLiteral("launch /opt/tool")}},
             Case{"2 hours past both", 7200, {QStringLiteral("message")}},  // one box for both
         }) {
        SCOPED_TRACE(c.name);
        fakes.clock.Set(2010, 5, 1, 9, 30, 45);
        fakes.clock.WakeDue();
        ArmCountdown(JobKind::Alarm, 255);
        ArmAt(JobKind::Launch, {9, 35, 0}, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
        fakes.journal.clear();
        fakes.clock.AddSeconds(c.sleep);
        EXPECT_TRUE(fakes.clock.WakeDue());
        QStringList came = fakes.journal;
        came.replaceInStrings(
            QRegularExpression(QStringLiteral("^message .*"), QRegularExpression::DotMatchesEverythingOption),
            QStringLiteral("message"));
        EXPECT_EQ(came, c.came);
        EXPECT_EQ(BootIn(), -1);
        EXPECT_EQ(WallAt(), QStringLiteral("09:35:00")) << "the daily launch, asked for the next day";
    }
}

}  // namespace
