#pragma once
// What fired jobs do to the world outside the scheduler. The program installs
// the real actions (SystemActions.h); tests install a recording.
#include <QString>

namespace sched {

class JobActions {
public:
    virtual ~JobActions() = default;

    // Each of these throws an exception with a text for the user when it fails.
    virtual void PlayAlarm() = 0;
    virtual void PlayReminderSound() = 0;
    virtual void RunShutdownScript() = 0;
    virtual void Launch(const QString& commandLine) = 0;

    // Shows the reminder text; may wait in a modal window until the user
    // closes it, while the ticks go on.
    virtual void ShowReminder() = 0;
    // Silences the alarm sound when it is open.
    virtual void StopAlarmSound() = 0;
};

}  // namespace sched
