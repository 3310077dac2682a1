#pragma once
// The round clock window: an elliptic window with a white ring around the dial.
#include "app/ClockWindow.h"

namespace app {

class RoundClockWindow : public ClockWindow {
    Q_OBJECT
public:
    explicit RoundClockWindow(sched::Scheduler& scheduler);
};

}  // namespace app
