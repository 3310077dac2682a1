// Times of day as moments of the wall clock through the time zone's rules,
// on the fake zone and on the system's own (run with TZ=Europe/Berlin), and
// which clock face ticks the scheduler.
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/RealServices.h"
#include "platform/services/fakes/FakeServices.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SystemZone.h"
#include "tests/scheduler/RecordingActions.h"

namespace {

using sched::MomentOf;
using sched::NextOccurrence;
using sched::TimeOfDay;
using sched::WallMoment;

// UTC seconds of 2010-03-28 01:00 and 2010-10-31 01:00: in central Europe
// summer time began (2:00 became 3:00) and ended (3:00 became 2:00).
constexpr std::int64_t kSpring = 1269738000;
constexpr std::int64_t kAutumn = 1288486800;

DateTime Local(int y, int mo, int d, int h, int mi, int s)
{
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

WallMoment Utc(std::int64_t second)
{
    return {second * 1000};
}

// The same cases on either clock.
void CheckCentralEuropeanTime()
{
    const sched::ZoneRules zone = sched::InstalledZone();
    struct Case {
        const char* what;
        DateTime local;
        std::int64_t utcSecond;
    };
    const Case cases[] = {
        {"winter", Local(2010, 3, 27, 2, 30, 0), kSpring - 86400 + 1800},
        {"before the skip", Local(2010, 3, 28, 1, 59, 59), kSpring - 1},
        {"in the skipped hour: when it ends", Local(2010, 3, 28, 2, 30, 0), kSpring},
        {"after the skip", Local(2010, 3, 28, 3, 0, 0), kSpring},
        {"summer", Local(2010, 3, 28, 7, 0, 0), kSpring + 4 * 3600},
        {"the repeated hour: the first", Local(2010, 10, 31, 2, 30, 0), kAutumn - 1800},
        {"after the repeated hour", Local(2010, 10, 31, 3, 0, 0), kAutumn + 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MomentOf(c.local, zone), Utc(c.utcSecond));
    }
    // The next 2:30 after each: the skipped one as the clock jumps, the
    // repeated one once.
    EXPECT_EQ(NextOccurrence({2, 30, 0}, Utc(kSpring - 7200), zone), Utc(kSpring));
    EXPECT_EQ(NextOccurrence({2, 30, 0}, Utc(kSpring + 1), zone), Utc(kSpring + 86400 - 1800));
    EXPECT_EQ(NextOccurrence({2, 30, 0}, Utc(kAutumn - 1800), zone), Utc(kAutumn - 1800)) << "at the moment itself";
    EXPECT_EQ(NextOccurrence({2, 30, 0}, Utc(kAutumn - 1799), zone), Utc(kAutumn + 86400 - 1800 + 3600));
    EXPECT_EQ(sched::LocalTimeOf(Utc(kAutumn + 1800), zone), Local(2010, 10, 31, 2, 30, 0)) << "the second 2:30";
}

TEST(WallClock, FakeZone)
{
    plat::FakeServices fakes;
    fakes.clock.baseOffset = 3600;
    fakes.clock.offsetChanges = {{kSpring, 7200}, {kAutumn, 3600}};
    CheckCentralEuropeanTime();
}

TEST(WallClock, SystemZone)
{
    if (qgetenv("TZ") != "Europe/Berlin") GTEST_SKIP() << "runs with TZ=Europe/Berlin (scheduler_wall_clock_berlin)";
    plat::FakeServices fakes;
    const std::unique_ptr<plat::IClock> clock = plat::MakeSystemClock();
    plat::InstalledServices().clock = clock.get();
    CheckCentralEuropeanTime();
    plat::InstalledServices().clock = &fakes.clock;
}

// Only the face that holds the timers ticks the jobs; at a switch they go
// on as they stand.
TEST(Faces, TheFaceHoldingTheTimersTicksAndASwitchHandsTheJobsOver)
{
    plat::FakeServices fakes;
    fakes.clock.Set(2010, 5, 1, 9, 0, 0);
    RecordingActions actions(fakes.journal);
    sched::Scheduler scheduler;
    scheduler.SetActions(actions);
    const auto tick = [&](sched::Face face) {
        fakes.clock.AddSeconds(1);
        scheduler.TickCountdowns(face);
        scheduler.TickFixedTimes(face);
    };
    scheduler.Arm(sched::JobKind::Alarm, sched::ChosenJob::After(10));
    scheduler.Arm(sched::JobKind::Shutdown, sched::ChosenJob::At({9, 0, 5}));
    for (int i = 0; i < 9; ++i) tick(sched::Face::Round);  // the round face does not hold the timers
    EXPECT_TRUE(fakes.journal.isEmpty()) << "the other face's ticks change nothing";
    tick(sched::Face::Square);
    EXPECT_EQ(fakes.journal, (QStringList{QStringLiteral("alarm"), QStringLiteral("shutdown")}))
        << "counted on the boot clock, not by the square face's ticks";

    scheduler.Arm(sched::JobKind::Alarm, sched::ChosenJob::After(5));
    tick(sched::Face::Square);
    scheduler.SetTicking(sched::Face::Round);
    for (int i = 0; i < 3; ++i) tick(sched::Face::Round);
    EXPECT_EQ(fakes.journal.count(QStringLiteral("alarm")), 1) << "the countdown neither restarts nor fires early";
    tick(sched::Face::Square);
    EXPECT_EQ(fakes.journal.count(QStringLiteral("alarm")), 1) << "the square face gave up the timers";
    tick(sched::Face::Round);
    EXPECT_EQ(fakes.journal.count(QStringLiteral("alarm")), 2);
    scheduler.SetTicking(sched::Face::Square);
    for (int i = 0; i < 10; ++i) tick(sched::Face::Square);
    EXPECT_EQ(fakes.journal.count(QStringLiteral("alarm")), 2) << "nothing fires twice after switching back";
}

}  // namespace
