#include "app/ClockWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTimer>

#include "platform/core/Hot.h"
#include "platform/desktop/Monitors.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/services/Services.h"
#include "platform/widgets/DialogWindow.h"
#include "platform/widgets/HandlerGuard.h"

namespace app {
namespace {

plat::Timer* MakeTimer(QObject* parent, const char* name)
{
    auto* timer = new plat::Timer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    return timer;
}

}  // namespace

ClockWindow::ClockWindow(PackedColor outline, PackedColor erase, sched::Scheduler& scheduler, sched::Face face)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      outline_(outline),
      erase_(erase),
      scheduler_(scheduler),
      face_(face)
{
    plat::KeepOffTaskbar(this);
    handTimer_ = MakeTimer(this, "Timer1");
    spareTimer_ = MakeTimer(this, "Timer2");
    countdownTimer_ = MakeTimer(this, "Timer3");
    fixedTimeTimer_ = MakeTimer(this, "Timer4");
    plat::Connect(handTimer_, &plat::Timer::Ticked, this, [this] { TickHands(); });
    plat::Connect(countdownTimer_, &plat::Timer::Ticked, this, [this] { scheduler_.TickCountdowns(face_); });
    plat::Connect(fixedTimeTimer_, &plat::Timer::Ticked, this, [this] { scheduler_.TickFixedTimes(face_); });
    drag_ = new plat::DragMover(this);
    connect(drag_, &plat::DragMover::Dropped, this, &ClockWindow::Dropped);
    EnableTimers(true, true);
    // A monitor unplugged under the clock brings it back onto a monitor.
    plat::Connect(qApp, &QGuiApplication::screenRemoved, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!QGuiApplication::screenAt(geometry().center())) PlaceAtLowerRight();
        });
    });
}

plat::ImageBox* ClockWindow::MakeDial(QWidget* parent, const QRect& geometry)
{
    dial_ = new plat::ImageBox(parent);
    dial_->setObjectName(QStringLiteral("Image1"));
    dial_->setGeometry(geometry);
    drag_->AddSurface(dial_);
    return dial_;
}

void ClockWindow::PlaceAtLowerRight()
{
    move(plat::LowerRight(plat::Svc().desktop->WorkArea(), size()));
}

void ClockWindow::PlaceAndPaintFace()
{
    PlaceAtLowerRight();
    RepaintDial();
}

void ClockWindow::RepaintDial()
{
    dial_->NewBitmap();
    PaintFace(dial_->DrawingCanvas(), dial_->width(), width(), height(), outline_);
}

void ClockWindow::EnableTimers(bool on, bool spareToo)
{
    for (plat::Timer* t : {handTimer_, countdownTimer_, fixedTimeTimer_}) t->SetEnabled(on);
    if (spareToo) spareTimer_->SetEnabled(on);
}

PLAT_EVERY_SECOND void ClockWindow::TickHands()
{
    int hour, minute, second, msec;
    DecodeTime(plat::Now(), hour, minute, second, msec);
    const HandAngles now = AnglesAt(hour, minute, second);
    // On a screen of another scale the face is drawn anew at its resolution;
    // the new face has no hands to erase.
    if (dial_->BitmapOutOfScale()) {
        RepaintDial();
        dial_->update();
    }
    const int h = dial_->width() / 2;
    plat::Canvas& canvas = dial_->DrawingCanvas();
    const QRect erased = DrawHands(canvas, h, hands_, &erase_);
    const QRect drawn = DrawHands(canvas, h, now, nullptr);
    hands_ = now;
    // Only the part of the dial the hands crossed needs to go to the screen.
    dial_->ShowNow(erased | drawn);
}

void ClockWindow::TakeTimers()
{
    scheduler_.SetTicking(face_);
    // Dialogs open centred on the monitor that holds the clock.
    plat::DialogWindow::SetAnchor(this);
    EnableTimers(true, false);
    if (other_) other_->EnableTimers(false, true);
}

bool ClockWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) TakeTimers();
    return QWidget::event(e);
}

void ClockWindow::showEvent(QShowEvent* e)
{
    // Showing a clock window hands it the timers, whether or not the window
    // system activates it.
    TakeTimers();
    QWidget::showEvent(e);
}

void ClockWindow::contextMenuEvent(QContextMenuEvent* e)
{
    if (popupMenu_) popupMenu_->popup(e->globalPos());
}

}  // namespace app
