#pragma once
// The square clock window, the program's main window: the dial inside a
// blue frame of four strips.
#include "app/ClockWindow.h"

namespace app {

class SquareClockWindow : public ClockWindow {
    Q_OBJECT
public:
    explicit SquareClockWindow(sched::Scheduler& scheduler);
};

// The program's icon for the clock windows and the tray: the application's
// icon when it has one, so that its pictures are decoded only once.
QIcon ProgramIcon();

}  // namespace app
