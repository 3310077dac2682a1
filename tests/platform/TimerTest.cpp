// Timers keep their phase when enabled again and restart a full interval
// after being enabled anew.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "platform/HandlerGuard.h"
#include "platform/Timer.h"

namespace {

TEST(Timer, EnablingARunningTimerKeepsItsPhase)
{
    plat::Timer timer(nullptr, 1000);
    timer.SetEnabled(true);
    QTest::qWait(400);
    const int before = timer.RemainingTime();
    timer.SetEnabled(true);
    EXPECT_LE(timer.RemainingTime(), before);
    EXPECT_LT(timer.RemainingTime(), 900);
}

TEST(Timer, EnablingAnewStartsAFullInterval)
{
    plat::Timer timer(nullptr, 1000);
    timer.SetEnabled(true);
    QTest::qWait(400);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.RemainingTime(), -1);
    timer.SetEnabled(true);
    EXPECT_GT(timer.RemainingTime(), 900);
}

TEST(Timer, TicksCallTheHandler)
{
    plat::Timer timer(nullptr, 20);
    int ticks = 0;
    plat::Connect(&timer, &plat::Timer::Ticked, &timer, [&] { ++ticks; });
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
}

}  // namespace
