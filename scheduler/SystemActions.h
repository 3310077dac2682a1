#pragma once
// The actions of fired jobs as the program runs them: the alarm and reminder
// sounds, the reminder window, the shutdown (the user's script beside the
// program or in the user's folder, else the last minute and the login
// manager's power-off) and the start of a chosen program.
#include <cstdint>
#include <optional>

#include "platform/core/DateValue.h"
#include "platform/services/SoundPlayer.h"
#include "platform/widgets/WindowSet.h"
#include "scheduler/AlarmRingingWindow.h"
#include "scheduler/JobActions.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/ShutdownWarning.h"

namespace sched {

class SystemActions : public JobActions {
public:
    // The last minute's window is made at the first shutdown that needs it.
    SystemActions(plat::SoundPlayer& alarmSound, plat::SoundPlayer& reminderSound, Reminder& reminder,
                  plat::LaterWindow<ShutdownWarning>& shutdownWarning);
    ~SystemActions() override;
    SystemActions(const SystemActions&) = delete;
    SystemActions& operator=(const SystemActions&) = delete;

    // From now on an alarm that rings shows in `window` what rang, which
    // the sound's silencing closes.
    void ShowRingingIn(plat::LaterWindow<AlarmRingingWindow>& window) { alarmWindow_ = &window; }

    // The sound, then the window that says what rang (also when the sound
    // could not be played).
    void PlayAlarm(const Job& job) override;
    void PlayReminderSound() override;
    // Runs the script with /bin/sh, at once, without the last minute: the
    // script decides how to shut down. A script that fails (ScriptFailure)
    // is told in a box that does not wait. Two shutdowns due within
    // kSameMomentMs run it once.
    void Shutdown() override;
    // A command line that names one existing file starts that file. Otherwise
    // it is split into program and arguments as a shell splits words (quotes
    // respected) and started without a shell.
    void Launch(const QString& commandLine) override;
    void ShowReminder(const Job& job) override;
    // A player whose last opening failed has nothing to stop. The window of
    // what rang closes.
    void StopAlarmSound() override;
    void PowerOff() override;
    bool CancelShutdown() override;

private:
    plat::SoundPlayer& alarmSound_;
    plat::SoundPlayer& reminderSound_;
    Reminder& reminder_;
    plat::LaterWindow<ShutdownWarning>& shutdownWarning_;
    plat::LaterWindow<AlarmRingingWindow>* alarmWindow_ = nullptr;
    bool silencing_ = false;  // within StopAlarmSound
    QMetaObject::Connection powerOffDue_;
    QMetaObject::Connection passwordWaitCancelled_;
    std::optional<std::int64_t> lastScriptMs_;  // on the boot clock
};

// Shutdown jobs due this close together are one shutdown.
inline constexpr std::int64_t kSameMomentMs = 2000;

// What to tell of a shutdown script due at `due` that ended with `status`
// (-1: killed) and `errors`, the first lines of its error output; empty
// when it ended well. A script in which sh found unknown commands (a
// Windows batch file) is told also when its last command succeeded.
QString ScriptFailure(const QString& path, DateTime due, int status, const QString& errors);

// The path of the shutdown script in the program's folder, the first place
// it is looked for.
QString ShutdownScriptPath();

}  // namespace sched
