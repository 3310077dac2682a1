#pragma once
// The actions of fired jobs as the program runs them: the alarm and reminder
// sounds, the reminder window, the shutdown script (beside the program or in
// the user's folder) and the start of a chosen program.
#include "platform/services/SoundPlayer.h"
#include "scheduler/JobActions.h"
#include "scheduler/ReminderWindow.h"

namespace sched {

class SystemActions : public JobActions {
public:
    SystemActions(plat::SoundPlayer& alarmSound, plat::SoundPlayer& reminderSound, ReminderWindow& reminderWindow);

    void PlayAlarm() override;
    void PlayReminderSound() override;
    void RunShutdownScript() override;
    // A command line that names one existing file starts that file. Otherwise
    // it is split into program and arguments as a shell splits words (quotes
    // respected) and started without a shell.
    void Launch(const QString& commandLine) override;
    void ShowReminder() override;
    // A player whose last opening failed has nothing to stop.
    void StopAlarmSound() override;

private:
    plat::SoundPlayer& alarmSound_;
    plat::SoundPlayer& reminderSound_;
    ReminderWindow& reminderWindow_;
};

// The path of the shutdown script in the program's folder, the first place
// it is looked for.
QString ShutdownScriptPath();

}  // namespace sched
