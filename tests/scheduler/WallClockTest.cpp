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
    // From the second pass (2:20 the second time) the second 2:30 is next;
    // an earlier time of the hour is the next day's.
    EXPECT_EQ(NextOccurrence({2, 30, 0}, Utc(kAutumn + 1200), zone), Utc(kAutumn + 1800));
    EXPECT_EQ(NextOccurrence({2, 10, 0}, Utc(kAutumn + 1200), zone), Utc(kAutumn + 86400 + 600));
    EXPECT_TRUE(sched::DueInLaterPass({2, 30, 0}, QDate(2010, 10, 31), Utc(kAutumn + 1200), zone));
    EXPECT_FALSE(sched::DueInLaterPass({2, 30, 0}, QDate(2010, 10, 31), Utc(kAutumn - 2400), zone)) << "first pass";
    EXPECT_FALSE(sched::DueInLaterPass({2, 30, 0}, QDate(2010, 10, 30), Utc(kAutumn - 86400), zone))
        << "an ordinary day";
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

}  // namespace
