#include "scheduler/RunJobs.h"

#include <functional>

#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"

namespace sched {
namespace {

// Runs `fn`; an error it throws is shown in the error box. True when it
// finished without one.
bool RunGuarded(const std::function<void()>& fn)
{
    bool done = false;
    plat::Guarded([&] {
        fn();
        done = true;
    });
    return done;
}

void Run(const Job& job, bool& alarmRinging, JobActions& actions)
{
    switch (job.kind) {
    case JobKind::Alarm:
        if (RunGuarded([&] { actions.PlayAlarm(job); })) alarmRinging = true;
        break;
    case JobKind::Shutdown: RunGuarded([&] { actions.Shutdown(); }); break;
    case JobKind::Reminder:
        // A reminder sound that cannot be played is reported, and the
        // reminder is still shown.
        RunGuarded([&] { actions.PlayReminderSound(); });
        RunGuarded([&] { actions.ShowReminder(job); });
        break;
    case JobKind::Launch: RunGuarded([&] { actions.Launch(job.programPath); }); break;
    }
}

}  // namespace

void RunDueJobs(const TickChanges& due, bool& alarmRinging, JobActions& actions)
{
    for (const Occurrence& occurrence : due)
        if (occurrence.runs) Run(occurrence.job, alarmRinging, actions);
}

}  // namespace sched
