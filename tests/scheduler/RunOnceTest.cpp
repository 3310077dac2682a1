// A job runs at most once per occurrence across restarts, whatever the disk:
// the record of taken occurrences beside the file, a restart that finds it,
// the save tried again, and the missed jobs told in one box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "scheduler/JobStore.h"
#include "tests/scheduler/RecordingActions.h"
#include "tests/scheduler/TickFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;
using sched::KeptJobs;
using sched::Repeat;
using sched::TakenJobs;
using sched::TimeOfDay;
using sched::WallMoment;

// China's time, eight hours ahead of UTC all year.
const sched::ZoneRules kChinaTime = [](std::int64_t) { return 8 * 3600; };
const sched::WorkingDayRule kMondayToFriday = sched::WorkingDayRule::MondayToFriday();

TEST(TakenJobsText, ComesBackAsWrittenAndLinesNotUnderstoodAreLeftOut)
{
    TakenJobs taken;
    taken.countdowns[3] = WallMoment{1'800'000'123'456LL};
    taken.dates[12] = QDate(2027, 1, 15);
    taken.dates[100] = QDate(2026, 12, 31);
    // As the release before recorded them, by kind.
    taken.kindCountdowns[std::size_t(JobKind::Shutdown)] = WallMoment{1'800'000'123'456LL};
    taken.kindDates[std::size_t(JobKind::Launch)] = QDate(2027, 1, 15);
    const QByteArray text = sched::TakenToText(taken);
    EXPECT_EQ(sched::TakenFromText(text), taken);
    EXPECT_TRUE(sched::TakenFromText({}).Empty());
    EXPECT_TRUE(
        sched::TakenFromText("launch fixed-time 2027-02-30\nalarm countdown x\n0 countdown 5\n-2 countdown 5\nzzz\n")
            .Empty());
}

TEST(LeaveOutTaken, AnOccurrenceTakenIsNeitherRunNorReportedAgain)
{
    const QDate friday(2027, 1, 15);
    // Job 1 is the shutdown countdown, job 2 the launch at 8:30, job 3 another.
    const auto fixed = [](JobKind kind, Repeat repeat, QDate date, int id = 2) {
        return sched::KeptJob{kind,
                              JobMode::FixedTime,
                              sched::DueMoment({8, 30, 0}, date, kChinaTime),
                              {8, 30, 0},
                              repeat,
                              date,
                              {},
                              {},
                              false,
                              id};
    };
    const auto countdown = [](std::int64_t dueMs, int id = 1) {
        return sched::KeptJob{JobKind::Shutdown, JobMode::Countdown, {dueMs}, {}, {}, {}, {}, {}, false, id};
    };
    struct Case {
        const char* what;
        sched::KeptJob kept;
        std::optional<QDate> nextDate;  // none: left out
        bool changed;
    } const cases[] = {
        {"countdown taken", countdown(1'800'000'000'000LL), std::nullopt, true},
        {"countdown taken, wall clock drifted", countdown(1'800'000'001'500LL), std::nullopt, true},
        {"a later countdown", countdown(1'800'000'060'000LL), QDate(), false},
        {"once, taken", fixed(JobKind::Launch, Repeat::Once(), friday), std::nullopt, true},
        {"daily, taken", fixed(JobKind::Launch, Repeat::Daily(), friday), friday.addDays(1), true},
        {"working days, taken on a Friday", fixed(JobKind::Launch, Repeat::Workdays(), friday), friday.addDays(3),
         true},
        {"daily, an earlier date", fixed(JobKind::Launch, Repeat::Daily(), friday.addDays(-2)), friday.addDays(1),
         true},
        {"daily, already the next date", fixed(JobKind::Launch, Repeat::Daily(), friday.addDays(1)), friday.addDays(1),
         false},
        {"another job", fixed(JobKind::Launch, Repeat::Once(), friday, 3), friday, false},
        {"another countdown", countdown(1'800'000'000'000LL, 3), QDate(), false},
    };
    TakenJobs byId;
    byId.countdowns[1] = WallMoment{1'800'000'000'000LL};
    byId.dates[2] = friday;
    // Recorded by the release before, which named the kind: it stands for
    // the first job of that kind and mode, of a file that kept no ids.
    TakenJobs byKind;
    byKind.kindCountdowns[std::size_t(JobKind::Shutdown)] = WallMoment{1'800'000'000'000LL};
    byKind.kindDates[std::size_t(JobKind::Launch)] = friday;
    for (const Case& c : cases)
        for (const bool kinds : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(kinds ? "recorded by kind" : "recorded by id");
            if (kinds && c.kept.id == 3) continue;  // by kind, the first of a kind is meant
            KeptJobs kept;
            kept.jobs = {c.kept};
            if (kinds) kept.jobs[0].id = 0;
            EXPECT_EQ(sched::LeaveOutTaken(kept, kinds ? byKind : byId, kChinaTime, kMondayToFriday), c.changed);
            if (!c.nextDate) {
                EXPECT_TRUE(kept.jobs.empty());
                continue;
            }
            ASSERT_EQ(kept.jobs.size(), 1u);
            if (c.kept.mode == JobMode::FixedTime) {
                EXPECT_EQ(kept.jobs[0].date, *c.nextDate);
                EXPECT_EQ(kept.jobs[0].due, sched::DueMoment({8, 30, 0}, *c.nextDate, kChinaTime));
            }
        }
}

// A daily launch at 8:30 fires with the disk full; the program ends and
// starts again, as the clock's own start does it.
class RunOnce : public TickFixture {
protected:
    RunOnce() : TickFixture(actions)
    {
        fakes.clock.Set(2027, 1, 15, 8, 0, 0);
        scheduler.SaveTo(store);
    }
    QString Folder() const { return dir.path() + QStringLiteral("/state"); }

    // A later run: reads the file and the record, and is woken once.
    std::unique_ptr<sched::Scheduler> Restart()
    {
        auto again = std::make_unique<sched::Scheduler>();
        again->SetActions(actions);
        restartStore = std::make_unique<sched::JobStore>(Folder());
        const sched::JobStore::ReadResult read = restartStore->Read();
        EXPECT_EQ(read.outcome, sched::JobStore::Outcome::Read);
        again->Restore(read.kept, restartStore->ReadTaken());
        again->SaveTo(*restartStore);
        FireTicks();
        return again;
    }
    void DiskFull(bool full)
    {
        store.SetMidWrite(full ? std::function<bool()>([] { return false; }) : std::function<bool()>());
    }
    // Sets the clock to a time of 15 January 2027 and ticks once.
    void At(int h, int m, int s)
    {
        fakes.clock.Set(2027, 1, 15, h, m, s);
        FireTicks();
    }
    int Launches() const { return Noted(QStringLiteral("launch")).size(); }
    QStringList Boxes() const
    {
        QStringList texts;
        for (const auto& box : fakes.messageBox.shown) texts << box.text;
        return texts;
    }

    RecordingActions actions{fakes.journal};
    QTemporaryDir dir;
    sched::JobStore store{Folder()};
    std::unique_ptr<sched::JobStore> restartStore;
};

TEST_F(RunOnce, ALaunchThatRanOnAFullDiskIsNotRunAgainNorCalledMissedAfterARestart)
{
    for (const int restartAfter : {10, 76, 3 * 3600}) {
        SCOPED_TRACE(testing::Message() << "restarted " << restartAfter << " s later");
        fakes.journal.clear();
        fakes.messageBox.shown.clear();
        fakes.clock.Set(2027, 1, 15, 8, 0, 0);
        DiskFull(false);
        ArmAt(JobKind::Launch, TimeOfDay{8, 30, 0}, QStringLiteral("/opt/tool"), Repeat::Daily());
        DiskFull(true);
        At(8, 30, 0);
        ASSERT_EQ(Launches(), 1);
        ASSERT_TRUE(scheduler.SaveFailing());
        fakes.clock.AddSeconds(restartAfter);
        const auto again = Restart();
        EXPECT_EQ(Launches(), 1) << "not run twice";
        EXPECT_FALSE(Boxes().join(QLatin1Char('\n')).contains(QStringLiteral("没有执行")))
            << Boxes().join(QLatin1Char('\n')).toStdString();
        const sched::Job* next = FirstOf(again->Jobs(), JobKind::Launch, sched::JobMode::FixedTime);
        ASSERT_NE(next, nullptr) << "still armed for the next day";
        EXPECT_EQ(again->DueOf(*next), sched::DueMoment({8, 30, 0}, QDate(2027, 1, 16), again->Zone()));
    }
}

TEST_F(RunOnce, ASaveTriedAgainOnceSpaceIsFreeKeepsTheJobsAndEmptiesTheRecord)
{
    ArmAt(JobKind::Launch, TimeOfDay{8, 30, 0}, QStringLiteral("/opt/tool"), Repeat::Daily());
    DiskFull(true);
    At(8, 30, 0);
    EXPECT_FALSE(store.ReadTaken().Empty()) << "recorded beside the file";
    scheduler.SaveIfFailing();
    EXPECT_TRUE(scheduler.SaveFailing()) << "still full";
    DiskFull(false);
    scheduler.SaveIfFailing();  // as at exit
    EXPECT_FALSE(scheduler.SaveFailing());
    EXPECT_TRUE(store.ReadTaken().Empty());
    const sched::JobStore::ReadResult read = sched::JobStore(Folder()).Read();
    ASSERT_EQ(read.kept.jobs.size(), 1u);
    EXPECT_EQ(read.kept.jobs[0].date, QDate(2027, 1, 16));
    fakes.clock.AddSeconds(10);
    Restart();
    EXPECT_EQ(Launches(), 1);
}

// Neither the file nor the record can be written: a launch the file still
// holds as due is not run (a start would run it again); one armed since the
// last save, and a reminder, run.
TEST_F(RunOnce, WhenNothingCanBeRecordedALaunchTheFileHoldsIsNotRunAndTheUserIsTold)
{
    ArmAt(JobKind::Launch, TimeOfDay{8, 30, 0}, QStringLiteral("/opt/tool"));
    DiskFull(true);
    ArmAt(JobKind::Reminder, TimeOfDay{8, 30, 0});
    ArmCountdown(JobKind::Launch, 1800, QStringLiteral("/opt/other"));
    const QString record = Folder() + QStringLiteral("/jobs.taken");
    ASSERT_TRUE(QFile::remove(record));
    ASSERT_TRUE(QDir().mkpath(record));
    fakes.clock.AddSeconds(1800);  // 8:30:00 on both clocks
    FireTicks();
    EXPECT_EQ(Noted(QStringLiteral("launch")), QStringList{QStringLiteral("launch /opt/other")});
    EXPECT_EQ(fakes.journal.count(QStringLiteral("reminder")), 1);
    const QStringList told = Boxes().filter(QStringLiteral("这次没有执行"));
    ASSERT_EQ(told.size(), 1) << Boxes().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("定时开启（预定 2027-01-15 08:30:00）这次没有执行")))
        << told[0].toStdString();
}

TEST_F(RunOnce, JobsMissedTogetherAreToldInOneBoxWithTheNextOccurrenceOfTheRepeatingOnes)
{
    ArmCountdown(JobKind::Alarm, 600);
    ArmAt(JobKind::Launch, TimeOfDay{8, 30, 0}, QStringLiteral("/opt/tool"), Repeat::Daily());
    ArmAt(JobKind::Shutdown, TimeOfDay{23, 0, 0});
    fakes.clock.AddSeconds(3 * 24 * 3600);  // three days asleep
    FireTicks();
    Tick(2);
    ASSERT_EQ(Boxes().size(), 1) << Boxes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Boxes()[0], QStringLiteral("以下定时任务错过了预定时刻，没有执行：\n"
                                         "定时闹钟 2027-01-15 08:10:00\n"
                                         "定时关机 2027-01-15 23:00:00\n"
                                         "定时开启 2027-01-15 08:30:00、2027-01-16 08:30:00、2027-01-17 08:30:00"
                                         "（仍按“每天”定时，下次：2027-01-18 星期一 8:30:00）"));
    EXPECT_EQ(Launches() + Noted(QStringLiteral("alarm")).size() + Noted(QStringLiteral("shutdown")).size(), 0);
}

}  // namespace
