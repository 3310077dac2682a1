#include "scheduler/Ticks.h"

#include <cmath>

#include "platform/HandlerGuard.h"
#include "platform/Hot.h"
#include "platform/Services.h"

namespace sched {
namespace {

// Seconds since the date value's origin, the fraction of a second dropped.
PLAT_EVERY_SECOND std::int64_t SecondOf(DateTime t)
{
    return std::llround(t * 86400000.0) / 1000;
}

TimeKey KeyOfSecond(std::int64_t second)
{
    const int ofDay = static_cast<int>(second % 86400);
    return MakeTimeKey(ofDay / 3600, ofDay / 60 % 60, ofDay % 60);
}

// Runs `fn`; an error it throws is shown in the error box. True when it
// finished without one.
bool Attempt(const std::function<void()>& fn)
{
    bool done = false;
    plat::Guarded([&] {
        fn();
        done = true;
    });
    return done;
}

}  // namespace

void RunJob(JobKind kind, ScheduleBank& bank, JobActions& actions, QString programPath)
{
    switch (kind) {
    case JobKind::Alarm:
        if (Attempt([&] { actions.PlayAlarm(); })) bank.alarmRinging = 1;
        break;
    case JobKind::Shutdown: Attempt([&] { actions.RunShutdownScript(); }); break;
    case JobKind::Reminder:
        // A reminder sound that cannot be played is reported, and the
        // reminder is still shown.
        Attempt([&] { actions.PlayReminderSound(); });
        actions.ShowReminder();
        break;
    case JobKind::Launch: Attempt([&] { actions.Launch(programPath); }); break;
    }
}

PLAT_EVERY_SECOND void TickCountdowns(ScheduleBank& bank, JobActions& actions, const StillActive& stillActive)
{
    for (JobKind kind : kTickOrder) {
        if (stillActive && !stillActive()) return;
        JobSlot& slot = bank.Slot(kind, JobMode::Countdown);
        if (slot.state != Armed) continue;
        if (--slot.value > 0) continue;
        // Spent before the action: a tick nested in the action's modal loop
        // must not fire it again.
        slot.state = Spent;
        RunJob(kind, bank, actions, slot.programPath);
    }
}

PLAT_EVERY_SECOND void TickFixedTimes(ScheduleBank& bank, JobActions& actions, const StillActive& stillActive)
{
    const std::int64_t previous = bank.lastCheckedSecond;
    for (JobKind kind : kTickOrder) {
        if (stillActive && !stillActive()) return;
        JobSlot& slot = bank.Slot(kind, JobMode::FixedTime);
        if (slot.state != Armed) continue;
        // The clock is read anew for every armed slot: an earlier action may
        // have waited in a modal window.
        const std::int64_t now = SecondOf(plat::Now());
        bank.lastCheckedSecond = now;
        const std::int64_t gap = now - previous;
        const std::int64_t first = gap >= 1 && gap <= kCatchUpSeconds ? previous + 1 : now;
        bool due = false;
        for (std::int64_t s = first; s <= now && !due; ++s) due = KeyOfSecond(s) == slot.value;
        if (!due) continue;
        slot.state = Spent;
        RunJob(kind, bank, actions, slot.programPath);
    }
}

}  // namespace sched
