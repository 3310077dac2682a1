#pragma once
// The system services the windows use, behind small interfaces. The program
// installs the real ones (RealServices.h); tests install recording fakes
// (fakes/FakeServices.h). Handlers reach them through InstalledServices().
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/DateValue.h"

class QWidget;

namespace plat {

class IPowerOff;       // PowerOff.h
class INotifications;  // Notifications.h

// One timer for the soonest moment something is due: it wakes the program
// at a moment of the boot clock or of the wall clock, whichever comes first,
// and, while it waits for a wall-clock moment, also when the wall clock is
// set, the machine resumes or the time zone changes, since each of these
// moves the wall-clock moment. Nothing wakes it while nothing is asked.
class IWakeTimer {
public:
    virtual ~IWakeTimer() = default;
    // Replaces what was asked before; either moment may be absent.
    virtual void WakeAt(std::optional<std::int64_t> bootMs, std::optional<std::int64_t> utcMs) = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    // Local date and time.
    virtual DateTime Now() const = 0;
    // Milliseconds on a clock that keeps running while the machine sleeps and
    // ignores changes of the wall clock: what countdowns are kept on.
    virtual std::int64_t BootMs() const = 0;
    // The moment itself: milliseconds since 1970-01-01 00:00 UTC. Moves with
    // a change of the system time, not with a change to or from summer time.
    virtual std::int64_t UtcMs() const = 0;
    // How many seconds local time is ahead of UTC at the moment `utcSecond`
    // (seconds since 1970-01-01 00:00 UTC): the time zone's rules, summer
    // time included.
    virtual int UtcOffsetAt(std::int64_t utcSecond) const = 0;
    // A wake timer on these clocks that calls `woken` on the event loop.
    virtual std::unique_ptr<IWakeTimer> NewWakeTimer(std::function<void()> woken) = 0;
};

class IDesktop {
public:
    virtual ~IDesktop() = default;
    // The part of the primary monitor not covered by panels, in screen coordinates.
    virtual QRect WorkArea() const = 0;
    // The whole desktop.
    virtual QRect ScreenRect() const = 0;
    // The monitor that shows `point`, or the primary one.
    virtual QRect MonitorAt(const QPoint& point) const = 0;
    // Every monitor's geometry, in screen coordinates.
    virtual std::vector<QRect> Monitors() const = 0;
    // Cursor position in screen coordinates.
    virtual QPoint CursorPos() const = 0;

    // Where the window system lets a program place windows in device pixels
    // (X11), which Qt does only at whole pixels of its own: the primary
    // monitor's work area in device pixels. Nothing elsewhere.
    virtual std::optional<QRect> DeviceWorkArea() const = 0;
    // There, the size of a top-level window in device pixels, its native
    // window made if need be; nothing elsewhere.
    virtual std::optional<QSize> DeviceSize(QWidget* window) = 0;
    // There, moves a top-level window's top-left corner to `at` in device
    // pixels, now or, for a window not shown, when it is shown next (unless
    // moved in Qt's pixels before); Qt learns the new place as after any move.
    virtual void MoveInDevicePixels(QWidget* window, const QPoint& at) = 0;
};

enum class MsgIcon { Information, Warning, Error };

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    // A box with one OK button and no owner window; returns when it is
    // closed. It blocks no other window of the program: timers, the menu and
    // the last minute before a shutdown go on meanwhile.
    virtual void Show(const QString& caption, const QString& text, MsgIcon icon) = 0;
    // The same box, in front of the program's windows, returning at once: for
    // what a timer tick has to say, so that no tick waits for the user.
    virtual void Post(const QString& caption, const QString& text, MsgIcon icon) = 0;
};

class IShell {
public:
    virtual ~IShell() = default;
    // Opens a web address with the desktop's handler; false when that failed.
    virtual bool OpenUrl(const QString& url) = 0;
    // The end of a script run by RunScript: its exit status (-1 when it was
    // killed or crashed) and the first lines of its error output.
    using ScriptEnd = std::function<void(int status, const QString& errors)>;
    // Runs a shell script file (/bin/sh file) in the background; false when
    // it could not start. `ended` is called once it has ended, unless the
    // program ended first (the script goes on then).
    virtual bool RunScript(const QString& path, ScriptEnd ended) = 0;
    // Starts a program detached; empty when it started, else why not.
    virtual QString StartProgram(const QString& program, const QStringList& args) = 0;
    // Whether a file exists.
    virtual bool FileExists(const QString& path) const = 0;
};

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void SetFileName(const QString& path) = 0;
    virtual QString FileName() const = 0;
    // Closes what is open, then opens the file; throws ESoundError with a clear
    // text when it is missing, unreadable, not a playable sound, or there is no
    // audio output.
    virtual void Open() = 0;
    virtual bool IsOpen() const = 0;
    // Plays the open sound once from its beginning, returning at once;
    // throws ESoundError when it cannot start.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Where a failure found after Play returned (the sound did not start
    // playing) is reported.
    virtual void OnLateFailure(std::function<void(const QString&)> report) = 0;
};

class ISoundFactory {
public:
    virtual ~ISoundFactory() = default;
    virtual std::unique_ptr<ISoundPlayer> CreatePlayer() = 0;
};

class IFileDialog {
public:
    virtual ~IFileDialog() = default;
    // Shows an open-file dialog; the chosen file, or an empty text on cancel.
    virtual QString GetOpenFileName(const QString& filterName, const QString& pattern) = 0;
};

struct Services {
    IClock* clock = nullptr;
    IDesktop* desktop = nullptr;
    IMessageBox* messageBox = nullptr;
    IShell* shell = nullptr;
    ISoundFactory* sound = nullptr;
    IFileDialog* fileDialog = nullptr;
    IPowerOff* powerOff = nullptr;
    INotifications* notifications = nullptr;
};

// The installed services.
Services& InstalledServices();
void SetServices(const Services& s);

// Shortcuts used by the handlers.
DateTime Now();
std::int64_t BootMs();
std::int64_t UtcMs();
int UtcOffsetAt(std::int64_t utcSecond);
void ShowMessage(const QString& caption, const QString& text, MsgIcon icon);
void PostMessage(const QString& caption, const QString& text, MsgIcon icon);

}  // namespace plat
