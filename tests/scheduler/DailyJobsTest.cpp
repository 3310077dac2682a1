// Jobs armed "每天": each fires once a day at its time, across days, summer
// time, a suspend, a stop and a restart; and every job that comes due is
// kept in the state file before its action starts.
#include <QTemporaryDir>

#include "scheduler/JobStore.h"
#include "scheduler/SystemZone.h"
#include "tests/scheduler/RecordingActions.h"
#include "tests/scheduler/TickFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;
using sched::TimeOfDay;

// Central European time: an hour ahead of UTC, two in summer time, which in
// 2010 began on 28 March at 2:00 (the clocks went to 3:00) and ended on 31
// October at 3:00 (the clocks went back to 2:00).
void UseCentralEuropeanTime(plat::FakeClock& clock)
{
    clock.baseOffset = 3600;
    clock.offsetChanges = {{1269738000, 7200}, {1288486800, 3600}};
}

class DailyJobs : public TickFixture {
protected:
    DailyJobs() : TickFixture(actions) {}

    // "d HH:MM:SS" of the local time now.
    QString LocalNow() const
    {
        int y, mo, d, h, mi, s, ms;
        DecodeDate(fakes.clock.Now(), y, mo, d);
        DecodeTime(fakes.clock.Now(), h, mi, s, ms);
        return QStringLiteral("%1 %2:%3:%4")
            .arg(d)
            .arg(h, 2, 10, QLatin1Char('0'))
            .arg(mi, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    }
    // Ticks second by second for `seconds`; the local times at which a
    // launch started, as "day HH:MM:SS".
    QStringList LaunchTimes(int seconds)
    {
        QStringList at;
        for (int i = 0; i < seconds; ++i) {
            const qsizetype before = fakes.journal.size();
            Tick();
            for (qsizetype j = before; j < fakes.journal.size(); ++j)
                if (fakes.journal[j].startsWith(QStringLiteral("launch"))) at << LocalNow();
        }
        return at;
    }
    int Launches() const { return Noted(QStringLiteral("launch")).size(); }

    RecordingActions actions{fakes.journal};
};

TEST_F(DailyJobs, FiresEachDayAtItsSecond)
{
    fakes.clock.Set(2010, 5, 1, 9, 0, 0);
    ArmAt(JobKind::Launch, {8, 30, 15}, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
    ArmAt(JobKind::Alarm, {8, 30, 15});  // once, beside it
    EXPECT_EQ(LaunchTimes(3 * 86400),
              (QStringList{QStringLiteral("2 08:30:15"), QStringLiteral("3 08:30:15"), QStringLiteral("4 08:30:15")}));
    EXPECT_EQ(Noted(QStringLiteral("alarm")).size(), 1) << "a job armed once fires once";
    EXPECT_EQ(State(JobKind::Launch, JobMode::FixedTime), Held::Armed);
    EXPECT_TRUE(Noted(QStringLiteral("message")).isEmpty());
}

TEST_F(DailyJobs, AcrossSummerTimeOnceADayNeverTwiceNeverSkipped)
{
    struct Case {
        const char* what;
        int month, day;  // the day before the change, 9:00
        TimeOfDay at;
        QStringList fired;
    };
    const Case cases[] = {
        {"summer time begins, a time in the lost hour: as the clock jumps to 3:00",
         3,
         27,
         {2, 30, 0},
         {QStringLiteral("28 03:00:00"), QStringLiteral("29 02:30:00"), QStringLiteral("30 02:30:00")}},
        {"summer time begins, a time after it",
         3,
         27,
         {7, 0, 0},
         {QStringLiteral("28 07:00:00"), QStringLiteral("29 07:00:00"), QStringLiteral("30 07:00:00")}},
        {"summer time ends, a time in the repeated hour: the first",
         10,
         30,
         {2, 30, 0},
         {QStringLiteral("31 02:30:00"), QStringLiteral("1 02:30:00"), QStringLiteral("2 02:30:00")}},
        {"summer time ends, a time after it",
         10,
         30,
         {7, 0, 0},
         {QStringLiteral("31 07:00:00"), QStringLiteral("1 07:00:00"), QStringLiteral("2 07:00:00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scheduler.StopQuietly(JobKind::Launch);  // the case before's job
        fakes.journal.clear();
        UseCentralEuropeanTime(fakes.clock);
        fakes.clock.Set(2010, c.month, c.day, 9, 0, 0);
        ArmAt(JobKind::Launch, c.at, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
        EXPECT_EQ(LaunchTimes(3 * 86400 + 3600), c.fired);
        EXPECT_TRUE(Noted(QStringLiteral("message")).isEmpty()) << "nothing reported missed";
    }
}

// The system's zone changes while the program runs, an hour west and then
// two hours east: the scheduler reads the zone on every tick, and the job
// runs at its local time in the zone in force, once a day.
TEST_F(DailyJobs, AChangeOfZoneWhileRunningKeepsTheLocalTimeOnceADay)
{
    fakes.clock.baseOffset = 8 * 3600;
    fakes.clock.Set(2010, 5, 1, 9, 0, 0);
    ArmAt(JobKind::Launch, {8, 0, 0}, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
    // 2 May, noon UTC+8: UTC+7 from then on; 3 May, noon UTC+7: UTC+9.
    const std::int64_t may2Noon = fakes.clock.UtcMs() / 1000 + 86400 + 3 * 3600;
    fakes.clock.offsetChanges = {{may2Noon, 7 * 3600}, {may2Noon + 86400 + 3600, 9 * 3600}};
    EXPECT_EQ(LaunchTimes(4 * 86400), (QStringList{QStringLiteral("2 08:00:00"), QStringLiteral("3 08:00:00"),
                                                   QStringLiteral("4 08:00:00"), QStringLiteral("5 08:00:00")}));
    EXPECT_TRUE(Noted(QStringLiteral("message")).isEmpty()) << "nothing reported missed";
}

TEST_F(DailyJobs, ADayMissedInASuspendIsReportedOnceAndTheNextDayFires)
{
    fakes.clock.Set(2010, 5, 1, 7, 0, 0);
    ArmAt(JobKind::Launch, {8, 0, 0}, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
    Tick(30 * 60);
    // Asleep from 7:30 on 1 May to 10:00 on 3 May: two mornings pass.
    fakes.clock.AddMs((2 * 86400 + 150 * 60) * 1000LL);
    Tick();
    // Told once, each morning missed, with the day it comes next.
    ASSERT_EQ(fakes.messageBox.Texts(),
              QStringList{QStringLiteral("以下定时任务错过了预定时刻，没有执行：\n定时开启 2010-05-01 08:00:00、"
                                         "2010-05-02 08:00:00、2010-05-03 08:00:00"
                                         "（仍按“每天”定时，下次：2010-05-04 星期二 8:00:00）")});
    EXPECT_EQ(Launches(), 0);
    EXPECT_EQ(LaunchTimes(86400), QStringList{QStringLiteral("4 08:00:00")});
    EXPECT_EQ(fakes.messageBox.shown.size(), 1u);
}

TEST_F(DailyJobs, AStoppedDailyJobNeverFiresAgain)
{
    fakes.clock.Set(2010, 5, 1, 7, 59, 0);
    ArmAt(JobKind::Launch, {8, 0, 0}, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
    Tick(120);
    ASSERT_EQ(Launches(), 1);
    scheduler.Stop(JobKind::Launch);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.startsWith(sched::StopMessage(JobKind::Launch)));
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("每天 8:00:00")));
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("以后各天也不再执行")));
    EXPECT_EQ(LaunchTimes(3 * 86400), QStringList{});
}

class KeptDailyJobs : public DailyJobs {
protected:
    KeptDailyJobs() { scheduler.SaveTo(store); }
    sched::KeptJobs InFile() { return sched::JobStore(folder.path()).Read().kept; }

    QTemporaryDir folder;
    sched::JobStore store{folder.path()};
};

TEST_F(KeptDailyJobs, TheFileHoldsTheNextOccurrenceAndARestartFiresItOnce)
{
    UseCentralEuropeanTime(fakes.clock);
    fakes.clock.Set(2010, 5, 1, 7, 59, 0);
    ArmAt(JobKind::Launch, {8, 0, 0}, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
    const sched::WallMoment may1 =
        sched::MomentOf(EncodeDate(2010, 5, 1) + EncodeTime(8, 0, 0), sched::InstalledZone());
    const sched::WallMoment may2 =
        sched::MomentOf(EncodeDate(2010, 5, 2) + EncodeTime(8, 0, 0), sched::InstalledZone());
    EXPECT_EQ(may2.utcMs - may1.utcMs, 86400000);
    ASSERT_EQ(InFile().jobs.size(), 1u);
    EXPECT_EQ(InFile().jobs[0].due, may1);

    // The file already holds the next day as the launch starts.
    std::optional<sched::WallMoment> keptAtLaunch;
    actions.onLaunch = [&] { keptAtLaunch = InFile().jobs.at(0).due; };
    Tick(120);
    ASSERT_EQ(Launches(), 1);
    EXPECT_EQ(keptAtLaunch, may2);
    const sched::KeptJobs kept = InFile();
    ASSERT_EQ(kept.jobs.size(), 1u);
    EXPECT_EQ(kept.jobs[0].due, may2);
    EXPECT_EQ(kept.jobs[0].repeat, sched::Repeat::Daily());
    EXPECT_EQ(kept.jobs[0].date, QDate(2010, 5, 2));
    EXPECT_EQ(kept.jobs[0].at, (TimeOfDay{8, 0, 0}));

    // The program ends at noon and starts again the next morning.
    sched::Scheduler next;
    next.SetActions(actions);
    fakes.clock.Set(2010, 5, 2, 7, 59, 0);
    next.Restore(InFile());
    int launched = Launches();
    for (int i = 0; i < 2 * 86400; ++i) {
        fakes.clock.AddSeconds(1);
        next.Look();
    }
    EXPECT_EQ(Launches() - launched, 2) << "2 and 3 May, once each";
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

// Kept at UTC+8, started again at UTC+7 at 7:30 local (8:30 by the old
// zone's clock): the job runs at 8:00 on the new zone's clock, not reported
// missed and not run at once.
TEST_F(KeptDailyJobs, StartedAgainInAnotherZoneItRunsAtItsLocalTime)
{
    fakes.clock.baseOffset = 8 * 3600;
    fakes.clock.Set(2010, 5, 1, 7, 0, 0);
    ArmAt(JobKind::Launch, {8, 0, 0}, QStringLiteral("/opt/tool"), sched::Repeat::Daily());
    ASSERT_EQ(InFile().jobs.size(), 1u);
    EXPECT_EQ(InFile().jobs[0].date, QDate(2010, 5, 1));

    sched::Scheduler next;
    next.SetActions(actions);
    fakes.clock.baseOffset = 7 * 3600;
    fakes.clock.Set(2010, 5, 1, 7, 30, 0);
    next.Restore(InFile());
    QStringList at;
    for (int i = 0; i < 2 * 3600; ++i) {
        const qsizetype before = fakes.journal.size();
        fakes.clock.AddSeconds(1);
        next.Look();
        if (fakes.journal.size() > before) at << LocalNow();
    }
    EXPECT_EQ(at, QStringList{QStringLiteral("1 08:00:00")});
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "nothing reported missed";
}

TEST_F(KeptDailyJobs, AJobIsKeptSpentBeforeItsActionAndRunsEvenWhenTheSaveFails)
{
    ArmCountdown(JobKind::Launch, 5, QStringLiteral("/opt/tool"));
    ArmAt(JobKind::Shutdown, {9, 40, 0});
    std::optional<std::size_t> keptAtLaunch;
    actions.onLaunch = [&] { keptAtLaunch = InFile().jobs.size(); };
    Tick(5);
    ASSERT_EQ(Launches(), 1);
    EXPECT_EQ(keptAtLaunch, 1u) << "only the shutdown was still kept when the launch started";

    // A save that fails: the launch still runs, the user is told once.
    store.SetMidWrite([] { return false; });
    ArmCountdown(JobKind::Launch, 5, QStringLiteral("/opt/tool"));
    Tick(5);
    EXPECT_EQ(Launches(), 2);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("无法保存")));
}

}  // namespace

// The day summer time ends in 2026: Berlin goes from 3:00 back to 2:00 on
// 25 October (01:00 UTC), New York from 2:00 back to 1:00 on 1 November
// (06:00 UTC).
struct AutumnZone {
    const char* name;
    int baseOffset;
    std::vector<plat::FakeClock::OffsetChange> changes;
    int month, day;
    int repeatedHour;  // the local hour shown twice
};
const AutumnZone kAutumnZones[] = {
    {"Berlin", 3600, {{1774746000, 7200}, {1792890000, 3600}}, 10, 25, 2},
    {"New York", -5 * 3600, {{1772953200, -4 * 3600}, {1793512800, -5 * 3600}}, 11, 1, 1},
};

// In the repeated hour a time armed during the second pass for a later time
// of it runs in that pass, today; one armed before the hour, or in its first
// pass, runs at the first pass; none runs twice. The minutes from arming to
// each launch tell which pass (or the next day) it was.
TEST_F(KeptDailyJobs, TheRepeatedAutumnHourRunsAJobAtTheNextShowingOfItsTime)
{
    struct Case {
        const char* what;
        int pass;  // when armed: 0 the hour before, 1 the first pass, 2 the second
        int armedMinute, atMinute;
        sched::Repeat repeat;
        QList<int> minutesToLaunches;  // over two days
    };
    const Case cases[] = {
        {"second pass, a later time: in that pass", 2, 20, 30, sched::Repeat::Once(), {10}},
        {"second pass, daily: in that pass, then each day", 2, 20, 30, sched::Repeat::Daily(), {10, 10 + 24 * 60}},
        {"second pass, an earlier time: the next day", 2, 20, 10, sched::Repeat::Once(), {23 * 60 + 50}},
        {"first pass, a later time: in the first pass", 1, 20, 30, sched::Repeat::Once(), {10}},
        {"first pass, daily: the first pass, then each day", 1, 20, 30, sched::Repeat::Daily(), {10, 10 + 25 * 60}},
        {"before the hour: the first pass, once", 0, 30, 30, sched::Repeat::Once(), {60}},
        {"before the hour, daily: the first pass, then each day",
         0,
         30,
         30,
         sched::Repeat::Daily(),
         {60, 60 + 25 * 60}},
    };
    for (const AutumnZone& zone : kAutumnZones)
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(zone.name, c.what).toStdString());
            scheduler.StopQuietly(JobKind::Launch);
            fakes.journal.clear();
            fakes.clock.baseOffset = zone.baseOffset;
            fakes.clock.offsetChanges = zone.changes;
            // From the hour before, which local time shows once, into the pass.
            fakes.clock.Set(2026, zone.month, zone.day, zone.repeatedHour - 1, c.armedMinute, 0);
            fakes.clock.AddSeconds(c.pass * 3600);
            const std::int64_t armedMs = fakes.clock.UtcMs();
            ArmAt(JobKind::Launch, {zone.repeatedHour, c.atMinute, 0}, QStringLiteral("/opt/tool"), c.repeat);

            // The kept file names the same moment, and a restart keeps it.
            ASSERT_EQ(InFile().jobs.size(), 1u);
            const sched::WallMoment due = scheduler.DueOf(scheduler.Jobs().All().at(0));
            EXPECT_EQ(InFile().jobs[0].due, due);
            sched::Scheduler next;
            next.Restore(InFile());
            EXPECT_EQ(next.DueOf(next.Jobs().All().at(0)), due);

            QList<int> minutes;
            for (int i = 0; i < 2 * 86400; ++i) {
                const qsizetype before = fakes.journal.size();
                Tick();
                for (qsizetype j = before; j < fakes.journal.size(); ++j)
                    if (fakes.journal[j].startsWith(QStringLiteral("launch")))
                        minutes << int((fakes.clock.UtcMs() - armedMs) / 60000);
            }
            EXPECT_EQ(minutes, c.minutesToLaunches);
            EXPECT_TRUE(Noted(QStringLiteral("message")).isEmpty()) << "nothing reported missed";
        }
}
