#pragma once
// What fired jobs do to the world outside the scheduler. The program installs
// the real actions (SystemActions.h); tests install a recording.
#include <QString>

#include "scheduler/model/Jobs.h"

namespace sched {

class JobActions {
public:
    virtual ~JobActions() = default;

    // Each of these throws an exception with a text for the user when it fails.
    // The alarm sound for the alarm `job`, which has come.
    virtual void PlayAlarm(const Job& job) = 0;
    virtual void PlayReminderSound() = 0;
    // The shutdown job: the user's shutdown script when there is one;
    // otherwise the last minute (ShutdownWarning), after which PowerOff runs
    // unless the user cancelled.
    virtual void Shutdown() = 0;
    virtual void Launch(const QString& commandLine) = 0;

    // Shows the text of the reminder `job`, which has come; returns at once,
    // while the window stands.
    virtual void ShowReminder(const Job& job) = 0;
    // Silences the alarm sound when it is open.
    virtual void StopAlarmSound() = 0;
    // Asks the system to power the machine off; what keeps it from doing so
    // is told to the user in a box that does not wait.
    virtual void PowerOff() = 0;
    // Cancels the last minute of a shutdown; false when none was counting.
    virtual bool CancelShutdown() = 0;
};

}  // namespace sched
