#include "app/ClockWindow.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "app/Unit1.h"
#include "platform/Hot.h"
#include "platform/Services.h"
#include "platform/WindowSystem.h"
#include "scheduler/Ticks.h"

namespace app {

TClockWindow::TClockWindow(PackedColor outline, PackedColor erase)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), outline_(outline), erase_(erase)
{
    plat::KeepOffTaskbar(this);
    Timer1 = new plat::Timer(this);
    Timer2 = new plat::Timer(this);
    Timer3 = new plat::Timer(this);
    Timer4 = new plat::Timer(this);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer3->OnTimer = [this] { Timer3Timer(); };
    Timer4->OnTimer = [this] { Timer4Timer(); };
    Drag = new plat::DragMover(this);
    for (plat::Timer* t : {Timer1, Timer2, Timer3, Timer4}) t->SetEnabled(true);
}

void TClockWindow::PlaceAndPaintFace()
{
    const QRect work = plat::Svc().desktop->WorkArea();
    move(work.width() - width(), work.height() - height());
    Image1->NewBitmap();
    PaintFace(Image1->DrawingCanvas(), Image1->width(), width(), height(), outline_);
}

PLAT_EVERY_SECOND void TClockWindow::Timer1Timer()
{
    int hour, minute, second, msec;
    DecodeTime(plat::Now(), hour, minute, second, msec);
    const HandAngles now = AnglesAt(hour, minute, second);
    const int h = Image1->width() / 2;
    plat::Canvas& canvas = Image1->DrawingCanvas();
    const QRect erased = DrawHands(canvas, h, {FHourAngle, FMinuteAngle, FSecondAngle}, &erase_);
    const QRect drawn = DrawHands(canvas, h, now, nullptr);
    FHourAngle = now.hour;
    FMinuteAngle = now.minute;
    FSecondAngle = now.second;
    // Only the part of the dial the hands crossed needs to go to the screen.
    Image1->ShowNow(erased | drawn);
}

PLAT_EVERY_SECOND void TClockWindow::Timer3Timer()
{
    sched::CountdownTick(Bank, [this] { return HoldsTimers(); });
}

PLAT_EVERY_SECOND void TClockWindow::Timer4Timer()
{
    sched::FixedTimeTick(Bank, [this] { return HoldsTimers(); });
}

void TClockWindow::FormActivate()
{
    // The bank that was ticking hands over its whole state, so that a face
    // switch neither restarts a countdown nor fires a job a second time.
    TClockWindow* other = Other();
    if (other && other->HoldsTimers() && !HoldsTimers()) Bank = other->Bank;
    for (plat::Timer* t : {Timer1, Timer3, Timer4}) t->SetEnabled(true);
    if (other)
        for (plat::Timer* t : {other->Timer1, other->Timer2, other->Timer3, other->Timer4}) t->SetEnabled(false);
}

bool TClockWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(e);
}

void TClockWindow::showEvent(QShowEvent* e)
{
    // Showing a clock window hands it the timers, whether or not the window
    // system activates it.
    FormActivate();
    QWidget::showEvent(e);
}

void TClockWindow::contextMenuEvent(QContextMenuEvent* e)
{
    if (Form1) Form1->PopupMenu1->popup(e->globalPos());
}

}  // namespace app
