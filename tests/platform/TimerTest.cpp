// One-second timers tick together just after each second of the wall clock;
// enabling a running timer keeps its phase; other intervals run freely.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTest>

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/Timer.h"

namespace {

std::int64_t WallMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Waits until the wall clock is about half way into a second.
void WaitForMidSecond()
{
    ASSERT_TRUE(QTest::qWaitFor([] { return WallMs() % 1000 >= 400 && WallMs() % 1000 < 600; }, 2000));
}

TEST(Timer, TheNextBeatComesJustAfterTheNextSecond)
{
    struct Case {
        std::int64_t nowMs;
        int wait;
    };
    for (const Case& c :
         {Case{0, 2}, Case{1, 1}, Case{2, 1000}, Case{500, 502}, Case{999, 3}, Case{1'765'000'123'456, 546}})
        EXPECT_EQ(plat::MsToNextBeat(c.nowMs), c.wait) << c.nowMs;
}

TEST(Timer, EnablingARunningTimerKeepsItsPhase)
{
    plat::Timer timer(nullptr, 1000);
    timer.SetEnabled(true);
    const int before = timer.RemainingTime();
    timer.SetEnabled(true);
    EXPECT_LE(timer.RemainingTime(), before);
    EXPECT_GE(timer.RemainingTime(), before - 50);
}

TEST(Timer, EnablingAnewWaitsForTheNextSecondOnly)
{
    plat::Timer timer(nullptr, 1000);
    timer.SetEnabled(true);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.RemainingTime(), -1);
    WaitForMidSecond();
    const int expected = plat::MsToNextBeat(WallMs());
    timer.SetEnabled(true);
    EXPECT_LE(timer.RemainingTime(), expected);
    EXPECT_LT(timer.RemainingTime(), 700) << "not a whole interval from now";
}

// Two timers enabled at different moments, in the middle of a second, tick
// in one wake-up just after the next second, in the order they were enabled.
TEST(Timer, OneSecondTimersTickTogetherOnTheSecond)
{
    plat::Timer first(nullptr, 1000), second(nullptr, 1000);
    std::vector<std::pair<char, std::int64_t>> ticks;
    plat::Connect(&first, &plat::Timer::Ticked, &first, [&] { ticks.emplace_back('a', WallMs()); });
    plat::Connect(&second, &plat::Timer::Ticked, &second, [&] { ticks.emplace_back('b', WallMs()); });
    WaitForMidSecond();
    first.SetEnabled(true);
    QTest::qWait(150);
    second.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 3000));
    EXPECT_EQ(ticks[0].first, 'a');
    EXPECT_EQ(ticks[1].first, 'b');
    EXPECT_LE(ticks[1].second - ticks[0].second, 5) << "one wake-up for both";
    EXPECT_LT(ticks[0].second % 1000, 400) << "ticked just after the second, not in the phase it was enabled in";
}

TEST(Timer, OtherIntervalsTickFreely)
{
    plat::Timer timer(nullptr, 20);
    int ticks = 0;
    plat::Connect(&timer, &plat::Timer::Ticked, &timer, [&] { ++ticks; });
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
}

}  // namespace
