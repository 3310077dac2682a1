#pragma once
// One schedule bank ticked second by second on a fake clock, with the actions
// of fired jobs given by the test: no window is involved.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/services/fakes/FakeServices.h"
#include "scheduler/Ticks.h"

class TickFixture : public ::testing::Test {
protected:
    explicit TickFixture(sched::JobActions& actions) : actions_(actions) { fakes.clock.Set(2010, 5, 1, 9, 30, 45); }

    // The countdown tick, then the fixed-time tick, as the clock window's
    // timers deliver them.
    void FireTicks()
    {
        sched::TickCountdowns(bank, actions_);
        sched::TickFixedTimes(bank, actions_);
    }
    // Seconds pass, each with its ticks.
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

    // Arms one job now, as a dialog's OK does in each bank.
    void Arm(sched::JobKind kind, sched::JobMode mode, std::int32_t value, const QString& path = {})
    {
        sched::JobSlot& slot = bank.Slot(kind, mode);
        if (kind == sched::JobKind::Launch) slot.programPath = path;
        sched::ArmSlot(slot, {mode, value}, fakes.clock.BootMs(), sched::WallSecond(fakes.clock.Now()));
    }
    sched::JobSlot& Slot(sched::JobKind kind, sched::JobMode mode) { return bank.Slot(kind, mode); }

    // Journal entries that start with `prefix`.
    QStringList Noted(const QString& prefix) const
    {
        return fakes.journal.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
    }

    plat::FakeServices fakes;
    sched::ScheduleBank bank;

private:
    sched::JobActions& actions_;
};

inline constexpr sched::JobKind kAllKinds[] = {sched::JobKind::Reminder, sched::JobKind::Shutdown,
                                               sched::JobKind::Alarm, sched::JobKind::Launch};
