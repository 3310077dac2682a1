#pragma once
// What the square and the round clock window have in common: the dial, its
// one-second hand timer, drag-to-move, the shared popup menu, and the rule
// that the clock window shown or activated last holds the timer (TakeTimers),
// which runs only while it is shown.
#include <QMenu>
#include <QWidget>

#include "app/Dial.h"
#include "platform/widgets/DragMover.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/Widgets.h"
#include "scheduler/Scheduler.h"

namespace app {

class ClockWindow : public QWidget {
    Q_OBJECT
public:
    // The window draws the dial and asks `scheduler` about the armed jobs it
    // tells of; its hand timer runs while it is shown and holds it.
    ClockWindow(PackedColor outline, PackedColor erase, sched::Scheduler& scheduler);

    // The other clock window, which gives up the timer when this one takes it.
    void SetOther(ClockWindow* other) { other_ = other; }
    // The menu a right click on the window opens.
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    // The hand tick: erases the previous hands and draws the current ones.
    void TickHands();
    // Hands the timer to this window and stops the other window's; it runs
    // while this window is shown.
    void TakeTimers();
    bool HoldsTimers() const { return holder_; }
    // Places the window at the lower right of the primary monitor's work
    // area: its right and bottom device pixels at the area's edges where the
    // window system takes device pixels, in Qt's pixels rounded toward the
    // inside elsewhere.
    void PlaceAtLowerRight();
    // Puts the window at a place of the user's, kept from an earlier run:
    // it stays there when the work area changes.
    void PlaceAt(const QPoint& topLeft);
    // What resting the pointer on the face shows first: the day's date,
    // weekday and lunar date, with its solar term or festival, at `now`.
    // The armed jobs follow it, one line each (ArmedJobs).
    static QString FaceToolTip(DateTime now);
    // The armed jobs, soonest first, each with its next moment and the time
    // left ("定时关机 每天 23:30:00（还有 2 小时 5 分）").
    QStringList ArmedJobs() const;
    // What a screen reader hears after the window's name: the time, the
    // date and lunar date, and the armed jobs, in one line.
    QString Description(DateTime now);

    plat::ImageBox& DialImage() { return *dial_; }
    const HandAngles& Hands() const { return hands_; }

signals:
    // The user dragged the window to a new place and let go.
    void Dropped();
    // The window system asked to close the window (a window manager's or a
    // switcher's close button): the window stays until the program answers.
    void CloseAsked();

protected:
    // Sets up the dial image (object name "Image1") at `geometry` inside `parent`.
    plat::ImageBox* MakeDial(QWidget* parent, const QRect& geometry);
    plat::DragMover& Drag() { return *drag_; }
    // Places the window at the lower right of the primary monitor's work
    // area and paints the face.
    void PlaceAndPaintFace();

    bool event(QEvent* e) override;
    // A tooltip asked of the window or of its dial (which passes it on).
    void showEvent(QShowEvent* e) override;
    // A hidden clock stops its timer: nothing is drawn while nothing shows.
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // A fresh dial bitmap at the screen's resolution, with the face painted.
    void RepaintDial();
    // Names the window for screen readers after the time shown: the name
    // "晴川桌面时钟 14:05", the description with the date. Called by the hand
    // tick only when the minute changes, so a tick costs one comparison.
    void NameAfterTime(DateTime now, int hour, int minute);
    static QString TimeText(int hour, int minute);  // "14:05"
    // Runs the timer while the window holds it and is shown, stops it
    // otherwise.
    void RunTimersIfShown();

    PackedColor outline_;
    PackedColor erase_;
    // Placed at the lower right and not moved by the user since: the window
    // goes with the corner when a panel comes, goes or changes (at login a
    // panel may come after the clock).
    bool followsCorner_ = true;
    sched::Scheduler& scheduler_;
    ClockWindow* other_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    plat::ImageBox* dial_ = nullptr;
    bool holder_ = false;
    plat::Timer* handTimer_;
    plat::DragMover* drag_;
    HandAngles hands_;        // as drawn by the last tick
    int namedMinute_ = -1;    // the minute of the day the accessible name tells
    int describedDay_ = -1;   // the day of dayDescription_
    QString dayDescription_;  // the date and lunar date, in one line
};

}  // namespace app
