#pragma once
// Window-system touches that Qt's window flags do not cover.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

#include "platform/desktop/Monitors.h"

class QObject;
class QScreen;
class QWidget;

namespace plat {

// The struts of the panels the window manager knows (_NET_CLIENT_LIST);
// nothing off X.
std::vector<Strut> PanelStruts();

// Calls `changed` (in the event loop) whenever the primary monitor's work
// area may have changed: a panel came, went or changed size (Qt's available
// geometry, and on X the window manager's _NET_WORKAREA, which Qt does not
// follow once there are several monitors), or another monitor became the
// primary one. Until `context` is destroyed. Only on X: elsewhere the
// compositor places the windows.
void OnWorkAreaChanged(QObject* context, std::function<void()> changed);

// Asks the window system to leave the window out of the task bar and the
// pager (_NET_WM_STATE_SKIP_TASKBAR, _SKIP_PAGER). Window managers that list
// in Alt+Tab only what the task bar shows (mutter, metacity) leave it out
// there too; KWin and openbox still reach it. Call before the window is
// first shown.
void KeepOffTaskbar(QWidget* window);

// The same, and out of every task switcher: also KWin's
// (_KDE_NET_WM_STATE_SKIP_SWITCHER), and in a UKUI session UKUI's, which
// lists only normal windows (the window is made a utility window there).
void KeepOffTaskbarAndSwitcher(QWidget* window);

// Asks the window manager to show the window as a critical message, above
// every other window, a focused fullscreen one included, without giving it
// the keyboard: KWin's critical-notification window type, which KWin stacks
// above its layer of the active fullscreen window. Window managers that do
// not know the type take the window as a normal one, as the type names
// next. Call before the window is first shown; nothing off X.
void ShowAsCriticalMessage(QWidget* window);

// Asks the window manager to treat the window as a utility window rather
// than a normal one: switchers that list the normal windows only, whatever
// their skip states (UKUI's, through libwnck), leave it out. Nothing off X.
void ShowAsUtility(QWidget* window);

// Asks the window manager to keep the shown window above other windows
// (_NET_WM_STATE_ABOVE) or to stop doing so, without changing Qt's flags of
// the window: Qt asks for the state of its flags anew at every showing.
// Nothing off X or for a hidden window.
void KeepAbove(QWidget* window, bool above);

// Where the window system shows the top-left corner of the window's client
// area, in Qt's screen coordinates, asked of the X server at the moment of
// the call. Nothing when it cannot tell: not on X11, or the window has no
// native window yet.
std::optional<QPoint> PlacedPosition(const QWidget* window);
// The same in device pixels.
std::optional<QPoint> PlacedDevicePosition(const QWidget* window);

// Placing windows in device pixels, which Qt does only at whole pixels of its
// own. X11 takes device pixels; elsewhere (Wayland, offscreen) each of these
// gives nothing or does nothing.

// The work area of the monitor that Qt shows as `screen`, in device pixels:
// the RandR monitor less what the panels take, as Qt works it out (the
// window manager's _NET_WORKAREA where Qt reports a work area of its own,
// else the panels' struts).
std::optional<QRect> DeviceWorkArea(const QScreen* screen);

// The size in device pixels of the window's native window, made if it has
// none yet.
std::optional<QSize> DeviceSize(QWidget* window);

// Moves the top-level window's native window so that its top-left corner
// is at `at` in device pixels: now if it is shown, else as soon as it is
// shown next, unless it is moved in Qt's pixels before. Qt learns the new
// place from the window system, as after any move.
void MoveInDevicePixels(QWidget* window, const QPoint& at);

}  // namespace plat
