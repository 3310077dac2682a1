// A countdown runs on the boot clock; the file keeps its moment on the wall
// clock. When the wall clock is set, the file is written again with the
// moved moment, so that a restart after the step keeps the time left.
#include <QTemporaryDir>

#include "scheduler/JobStore.h"
#include "tests/scheduler/RecordingActions.h"
#include "tests/scheduler/TickFixture.h"

namespace {

using sched::JobKind;

class KeptCountdown : public TickFixture {
protected:
    KeptCountdown() : TickFixture(actions) { scheduler.SaveTo(store); }
    // The countdowns the file keeps.
    std::vector<sched::KeptJob> Countdowns()
    {
        std::vector<sched::KeptJob> kept = sched::JobStore(folder.path()).Read().kept.jobs;
        std::erase_if(kept, [](const sched::KeptJob& j) { return j.mode != sched::JobMode::Countdown; });
        return kept;
    }
    sched::KeptJobs InFile() { return sched::JobStore(folder.path()).Read().kept; }

    RecordingActions actions{fakes.journal};
    QTemporaryDir folder;
    sched::JobStore store{folder.path()};
};

TEST_F(KeptCountdown, ASetWallClockMovesTheKeptMomentAndARestartKeepsTheTimeLeft)
{
    // The kernel tells the wake timer of a set wall clock while a
    // time-of-day job is armed; the hand tick notices any step.
    enum class Told { WakeTimer, HandTick };
    struct Case {
        const char* what;
        int stepSeconds;
        Told told;
    };
    const Case cases[] = {
        {"an hour forward, told by the kernel", 3600, Told::WakeTimer},
        {"an hour back, told by the kernel", -3600, Told::WakeTimer},
        {"an hour forward, a faked clock noticed by the hand tick", 3600, Told::HandTick},
        {"ten minutes back, a faked clock noticed by the hand tick", -600, Told::HandTick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scheduler.StopQuietly(JobKind::Reminder);
        scheduler.StopQuietly(JobKind::Alarm);
        fakes.journal.clear();
        fakes.clock.Set(2010, 5, 1, 9, 0, 0);
        scheduler.NoticeClockSteps();
        if (c.told == Told::WakeTimer) ArmAt(JobKind::Alarm, {23, 0, 0});
        ArmCountdown(JobKind::Reminder, 300, QStringLiteral("tea"));
        const std::int64_t armedAt = fakes.clock.UtcMs();
        ASSERT_EQ(Countdowns().size(), 1u);
        EXPECT_EQ(Countdowns()[0].due.utcMs, armedAt + 300'000);
        Tick(20);
        fakes.clock.StepWall(c.stepSeconds);
        if (c.told == Told::WakeTimer)
            FireTicks();
        else
            scheduler.NoticeClockSteps();
        ASSERT_EQ(Countdowns().size(), 1u);
        EXPECT_EQ(Countdowns()[0].due.utcMs, armedAt + 300'000 + c.stepSeconds * 1000LL);

        // The program ends 40 s after arming and starts again a minute later.
        Tick(20);
        fakes.clock.AddSeconds(60);
        sched::Scheduler next;
        next.SetActions(actions);
        next.Restore(InFile());
        ASSERT_TRUE(next.NextDeadline());
        EXPECT_EQ(next.NextDeadline()->ms - fakes.clock.BootMs(), 200'000) << "300 s less the 100 s gone";
        EXPECT_TRUE(fakes.messageBox.shown.empty()) << "nothing reported missed";
        next.StopQuietly(JobKind::Reminder);
        next.StopQuietly(JobKind::Alarm);
    }
}

}  // namespace
