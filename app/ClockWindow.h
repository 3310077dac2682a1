#pragma once
// What the square and the round clock window have in common: the dial, the
// four one-second timers, drag-to-move, the shared popup menu, and the rule
// that the clock window shown or activated last holds the timers.
#include <QWidget>

#include "app/Dial.h"
#include "platform/DragMover.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"
#include "scheduler/ScheduleBank.h"

namespace app {

class TClockWindow : public QWidget {
    Q_OBJECT
public:
    TClockWindow(PackedColor outline, PackedColor erase);

    plat::ImageBox* Image1 = nullptr;
    plat::Timer* Timer1;  // hand tick
    plat::Timer* Timer2;  // spare, without effect
    plat::Timer* Timer3;  // countdown tick of this window's schedule bank
    plat::Timer* Timer4;  // fixed-time tick of this window's schedule bank
    plat::DragMover* Drag;
    // This window's schedule bank, counted down and compared by Timer3 and
    // Timer4 while this window holds the timers.
    sched::ScheduleBank Bank;

    // Angles of the hands as drawn by the last tick.
    double FHourAngle = 0;
    double FMinuteAngle = 0;
    double FSecondAngle = 0;

    // The hand tick: erases the previous hands and draws the current ones.
    void Timer1Timer();
    // The countdown and the fixed-time tick of this window's bank.
    void Timer3Timer();
    void Timer4Timer();
    // Hands the timers to this window and stops the other window's; this
    // window's bank takes over the state of the bank that was ticking.
    void FormActivate();
    bool HoldsTimers() const { return Timer1->Enabled(); }

protected:
    // The other clock window, or null while it does not exist.
    virtual TClockWindow* Other() const = 0;
    // Places the window at the lower right of the work area and paints the face.
    void PlaceAndPaintFace();

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    PackedColor outline_;
    PackedColor erase_;
};

}  // namespace app
