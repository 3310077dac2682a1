#pragma once
// The program's window set, created once at start in a fixed order (the
// square clock window first: it is the main window) and wired together: the
// scheduler with its actions, the shared popup menu, the tray icon and the
// two sound players. The armed jobs of the last run are armed again, and the
// clock comes back with the face, visibility and place it was left with.
#include <QSystemTrayIcon>
#include <memory>

#include "app/ClockSettings.h"
#include "platform/services/SoundPlayer.h"
#include "platform/widgets/WindowSet.h"
#include "scheduler/JobStore.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SystemActions.h"

namespace calview {
class CalendarWindow;
}
namespace sched {
class ReminderDialog;
class ReminderWindow;
class LaunchDialog;
class AlarmDialog;
class ShutdownDialog;
class ShutdownWarning;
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
    calview::CalendarWindow& Calendar() { return *calendar_; }
    AboutWindow& About() { return *about_; }
    sched::ReminderDialog& ReminderDialog() { return *reminderDialog_; }
    sched::ReminderWindow& ReminderWindow() { return *reminderWindow_; }
    sched::LaunchDialog& LaunchDialog() { return *launchDialog_; }
    sched::AlarmDialog& AlarmDialog() { return *alarmDialog_; }
    sched::ShutdownDialog& ShutdownDialog() { return *shutdownDialog_; }
    sched::ShutdownWarning& ShutdownWarning() { return *shutdownWarning_; }
    PopupMenu& Menu() { return *menu_; }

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
    void SavePlace(sched::Face face, const QWidget& window);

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
    calview::CalendarWindow* calendar_ = nullptr;
    AboutWindow* about_ = nullptr;
    sched::ReminderDialog* reminderDialog_ = nullptr;
    sched::ReminderWindow* reminderWindow_ = nullptr;
    sched::LaunchDialog* launchDialog_ = nullptr;
    sched::AlarmDialog* alarmDialog_ = nullptr;
    sched::ShutdownDialog* shutdownDialog_ = nullptr;
    sched::ShutdownWarning* shutdownWarning_ = nullptr;
    PopupMenu* menu_ = nullptr;
    DialogsOverClock* dialogsOverClock_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    plat::SoundPlayer* alarmSound_ = nullptr;
    plat::SoundPlayer* reminderSound_ = nullptr;
};

}  // namespace app
