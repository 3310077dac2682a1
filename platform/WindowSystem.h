#pragma once
// Window-system touches that Qt's window flags do not cover.
class QWidget;

namespace plat {

// Asks the window system to leave the window out of the task bar and the
// task switcher. Call before the window is first shown.
void KeepOffTaskbar(QWidget* window);

}  // namespace plat
