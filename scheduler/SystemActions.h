#pragma once
// The actions of fired jobs as the program runs them: the alarm and reminder
// sounds, the reminder window, the shutdown (the user's script beside the
// program or in the user's folder, else the last minute and the login
// manager's power-off) and the start of a chosen program.
#include "platform/services/SoundPlayer.h"
#include "scheduler/JobActions.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/ShutdownWarning.h"

namespace sched {

class SystemActions : public JobActions {
public:
    SystemActions(plat::SoundPlayer& alarmSound, plat::SoundPlayer& reminderSound, ReminderWindow& reminderWindow,
                  ShutdownWarning& shutdownWarning);
    ~SystemActions() override;
    SystemActions(const SystemActions&) = delete;
    SystemActions& operator=(const SystemActions&) = delete;

    void PlayAlarm() override;
    void PlayReminderSound() override;
    // Runs the script with /bin/sh, at once, without the last minute: the
    // script decides how to shut down.
    void Shutdown() override;
    // A command line that names one existing file starts that file. Otherwise
    // it is split into program and arguments as a shell splits words (quotes
    // respected) and started without a shell.
    void Launch(const QString& commandLine) override;
    void ShowReminder() override;
    // A player whose last opening failed has nothing to stop.
    void StopAlarmSound() override;
    void PowerOff() override;
    bool CancelShutdown() override;

private:
    plat::SoundPlayer& alarmSound_;
    plat::SoundPlayer& reminderSound_;
    ReminderWindow& reminderWindow_;
    ShutdownWarning& shutdownWarning_;
    QMetaObject::Connection powerOffDue_;
};

// The path of the shutdown script in the program's folder, the first place
// it is looked for.
QString ShutdownScriptPath();

}  // namespace sched
