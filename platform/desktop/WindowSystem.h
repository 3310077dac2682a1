#pragma once
// Window-system touches that Qt's window flags do not cover.
#include <QPoint>
#include <optional>
#include <vector>

#include "platform/desktop/Monitors.h"

class QWidget;

namespace plat {

// The struts of the panels the window manager knows (_NET_CLIENT_LIST);
// nothing off X.
std::vector<Strut> PanelStruts();

// Asks the window system to leave the window out of the task bar and the
// task switcher. Call before the window is first shown.
void KeepOffTaskbar(QWidget* window);

// Where the window system shows the top-left corner of the window's client
// area, in Qt's screen coordinates, asked of the X server at the moment of
// the call. Nothing when it cannot tell: not on X11, or the window has no
// native window yet.
std::optional<QPoint> PlacedPosition(const QWidget* window);

}  // namespace plat
