#pragma once
// A scheduler on a fake clock whose time passes second by second, woken by
// its wake timer as the kernel would, with the actions of fired jobs given
// by the test: no window is involved.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/services/fakes/FakeServices.h"
#include "scheduler/RunJobs.h"
#include "scheduler/Scheduler.h"
#include "tests/support/HeldJobs.h"

class TickFixture : public ::testing::Test {
protected:
    explicit TickFixture(sched::JobActions& actions)
    {
        fakes.clock.Set(2010, 5, 1, 9, 30, 45);
        scheduler.SetActions(actions);
    }

    // The scheduler's wake timer wakes it if its moment came, the wall clock
    // was set or the zone changed, as the kernel's timers would.
    void FireTicks() { fakes.clock.WakeDue(); }
    // Seconds pass, each with the wake-up it brings.
    void Tick(int seconds = 1)
    {
        for (int i = 0; i < seconds; ++i) {
            fakes.clock.AddSeconds(1);
            FireTicks();
        }
    }
    // Sets the clock to a time of 1 May 2010 (or a later day) and ticks once.
    void TickAt(int h, int m, int s, int day = 1)
    {
        fakes.clock.Set(2010, 5, day, h, m, s);
        FireTicks();
    }

    // Arms a countdown of `seconds` now, as a dialog's OK does; `payload` is
    // a launch's program or a reminder's text.
    void ArmCountdown(sched::JobKind kind, std::int32_t seconds, const QString& payload = {})
    {
        scheduler.Arm(kind, sched::ChosenJob::After(seconds).WithProgram(payload).WithText(payload));
    }
    // Arms a job at a time of day now, with its repeat.
    void ArmAt(sched::JobKind kind, sched::TimeOfDay at, const QString& payload = {},
               sched::Repeat repeat = sched::Repeat::Once())
    {
        scheduler.Arm(kind, sched::ChosenJob::At(at, repeat).WithProgram(payload).WithText(payload));
    }
    Held State(sched::JobKind kind, sched::JobMode mode) const { return HeldOf(scheduler.Jobs(), kind, mode); }

    // Journal entries that start with `prefix`.
    QStringList Noted(const QString& prefix) const
    {
        return fakes.journal.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
    }

    plat::FakeServices fakes;
    sched::Scheduler scheduler;
};

inline constexpr sched::JobKind kAllKinds[] = {sched::JobKind::Reminder, sched::JobKind::Shutdown,
                                               sched::JobKind::Alarm, sched::JobKind::Launch};
