#pragma once
// The program's window set, wired together: the scheduler with its actions,
// the shared popup menu, the tray icon and the two sound players. The clock
// windows (the square one first: it is the main window) are made at
// start; the calendar, About, the four scheduling dialogs, the reminder window
// and the last minute's window when they are first opened, with what the last
// run kept for them. The armed jobs of the last run are armed again, and the
// clock comes back with the face, visibility and place it was left with.
#include <QSystemTrayIcon>
#include <memory>

#include "app/ClockSettings.h"
#include "platform/services/SoundPlayer.h"
#include "platform/widgets/WindowSet.h"
#include "scheduler/AlarmRingingWindow.h"
#include "scheduler/CameJobAnswers.h"
#include "scheduler/JobStore.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SystemActions.h"

namespace calview {
class CalendarWindow;
}
namespace sched {
class ReminderDialog;
class LaunchDialog;
class AlarmDialog;
class ShutdownDialog;
class ShutdownWarning;
class JobListWindow;
class JobDialog;
}  // namespace sched

namespace app {

class SquareClockWindow;
class RoundClockWindow;
class AboutWindow;
class PopupMenu;
class DialogsOverClock;

class Program {
public:
    // Keeps the armed jobs and the clock's settings in the user's state folder.
    Program();
    // Keeps them in `stateDir`.
    explicit Program(const QString& stateDir);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the clock as it was left (the square face at the first start)
    // and runs until the main window is closed.
    int Run()
    {
        ShowAtStart();
        const int code = windows_.Run(false);
        // The last try of a save that failed: space may have been freed.
        scheduler_.SaveIfFailing();
        return code;
    }
    // Shows the clock window of the face in use, or keeps it hidden.
    void ShowAtStart();
    // Destroys the windows in reverse order of creation.
    void DestroyWindows();

    sched::Scheduler& Scheduler() { return scheduler_; }
    sched::JobStore& JobStore() { return *store_; }
    ClockSettings& Settings() { return *settings_; }
    // Where and how the clock starts, from what the last run kept.
    const StartState& Start() const { return start_; }
    SquareClockWindow& Square() { return *square_; }
    RoundClockWindow& Round() { return *round_; }
    sched::Reminder& Reminder() { return reminder_; }
    PopupMenu& Menu() { return *menu_; }
    // The windows made on first use: made now if they were not yet.
    calview::CalendarWindow& Calendar();
    AboutWindow& About();
    sched::ReminderDialog& ReminderDialog();
    sched::ReminderWindow& ReminderWindow();
    sched::LaunchDialog& LaunchDialog();
    sched::AlarmDialog& AlarmDialog();
    sched::ShutdownDialog& ShutdownDialog();
    sched::JobListWindow& JobListWindow();
    // The scheduling dialog of `kind`.
    sched::JobDialog& DialogOf(sched::JobKind kind);
    sched::ShutdownWarning& ShutdownWarning();

private:
    // Reads the jobs kept in `stateDir` and arms them; keeps every change
    // there from now on.
    void RestoreJobs(const QString& stateDir);
    // Reads the clock's settings kept in `stateDir` and places the clock
    // windows; keeps every change there from now on.
    void RestoreClock(const QString& stateDir);
    // Writes the clock's settings when `changed` differs from what is kept.
    void SaveClock(const KeptClock& changed);
    // `window` was dropped: keeps its place on the monitors of now.
    void SavePlace(Face face, const QWidget& window);

    // Declared first: destroyed after the windows that refer to them.
    std::unique_ptr<sched::JobStore> store_;
    std::unique_ptr<ClockSettings> settings_;
    KeptClock kept_;
    StartState start_;
    sched::Scheduler scheduler_;
    std::unique_ptr<sched::SystemActions> actions_;
    plat::WindowSet windows_;

    SquareClockWindow* square_ = nullptr;
    RoundClockWindow* round_ = nullptr;
    plat::LaterWindow<calview::CalendarWindow> calendar_;
    plat::LaterWindow<AboutWindow> about_;
    plat::LaterWindow<sched::ReminderDialog> reminderDialog_;
    plat::LaterWindow<sched::LaunchDialog> launchDialog_;
    plat::LaterWindow<sched::AlarmDialog> alarmDialog_;
    plat::LaterWindow<sched::ShutdownDialog> shutdownDialog_;
    plat::LaterWindow<sched::JobListWindow> jobList_;
    plat::LaterWindow<sched::ShutdownWarning> shutdownWarning_;
    plat::LaterWindow<sched::ReminderWindow> reminderWindow_;
    plat::LaterWindow<sched::AlarmRingingWindow> alarmRinging_;
    sched::Reminder reminder_;
    std::unique_ptr<sched::CameJobAnswers> answers_;  // 停止 and 稍后提醒
    PopupMenu* menu_ = nullptr;
    DialogsOverClock* dialogsOverClock_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    plat::SoundPlayer* alarmSound_ = nullptr;
    plat::SoundPlayer* reminderSound_ = nullptr;
};

}  // namespace app
