#include "app/ClockWindow.h"

#include <QCloseEvent>

#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <cmath>

#include "app/FaceJobLines.h"
#include "calendar_view/CalendarTexts.h"
#include "platform/core/Hot.h"
#include "platform/desktop/Monitors.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/services/Services.h"
#include "platform/widgets/DialogWindow.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/SystemZone.h"

namespace app {
namespace {

plat::Timer* MakeTimer(QObject* parent, const char* name)
{
    auto* timer = new plat::Timer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    return timer;
}

// A screen reader meets a clock window as a window, as it meets any other
// top-level window; Qt's plain widget would read as a filler. The name is
// the window's accessible name; the description is made when asked, so that
// it tells the armed jobs as they stand.
class ClockWindowAccessible : public QAccessibleWidget {
public:
    explicit ClockWindowAccessible(ClockWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) return static_cast<ClockWindow*>(widget())->Description(plat::Now());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeClockWindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(ClockWindow::staticMetaObject.className()) && object->isWidgetType())
        return new ClockWindowAccessible(static_cast<ClockWindow*>(object));
    return nullptr;
}

}  // namespace

ClockWindow::ClockWindow(PackedColor outline, PackedColor erase, sched::Scheduler& scheduler)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      outline_(outline),
      erase_(erase),
      scheduler_(scheduler)
{
    static const bool accessible = (QAccessible::installFactory(MakeClockWindowAccessible), true);
    (void)accessible;
    plat::KeepOffTaskbarAndSwitcher(this);
    // The jobs have a timer of their own, in the scheduler: the clock's
    // timer draws, and only while the clock shows.
    handTimer_ = MakeTimer(this, "Timer1");
    plat::Connect(handTimer_, &plat::Timer::Ticked, this, [this] { TickHands(); });
    drag_ = new plat::DragMover(this);
    connect(drag_, &plat::DragMover::Dropped, this, &ClockWindow::Dropped);
    connect(drag_, &plat::DragMover::Dropped, this, [this] { followsCorner_ = false; });
    plat::OnWorkAreaChanged(this, [this] {
        if (followsCorner_) PlaceAtLowerRight();
    });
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

void ClockWindow::PlaceAt(const QPoint& topLeft)
{
    move(topLeft);
    followsCorner_ = false;
}

void ClockWindow::PlaceAtLowerRight()
{
    followsCorner_ = true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = screen ? screen->devicePixelRatio() : 1;
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    plat::IDesktop& desktop = *plat::InstalledServices().desktop;
    const QRect area = desktop.WorkArea();
    move(plat::LowerRight(area, size(), scale, origin));
    // Qt places windows at whole pixels of its own, which at a fractional
    // scale can leave the window short of the corner; where the window system
    // takes device pixels, the window goes exactly there.
    const std::optional<QRect> deviceArea = desktop.DeviceWorkArea();
    if (!deviceArea) return;
    const std::optional<QSize> deviceSize = desktop.DeviceSize(this);
    if (!deviceSize) return;
    if (const auto at = plat::DeviceLowerRight(area, *deviceArea, *deviceSize, scale, origin))
        desktop.MoveInDevicePixels(this, *at);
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

void ClockWindow::RunTimersIfShown()
{
    const bool run = holder_ && isVisible();
    handTimer_->SetEnabled(run);
}

PLAT_EVERY_SECOND void ClockWindow::TickHands()
{
    int hour, minute, second, msec;
    DecodeTime(plat::Now(), hour, minute, second, msec);
    if (hour * 60 + minute != namedMinute_) NameAfterTime(plat::Now(), hour, minute);
    scheduler_.NoticeClockSteps();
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

void ClockWindow::NameAfterTime(DateTime now, int hour, int minute)
{
    namedMinute_ = hour * 60 + minute;
    setAccessibleName(QStringLiteral("晴川桌面时钟 ") + TimeText(hour, minute));
    setAccessibleDescription(Description(now));
}

QString ClockWindow::TimeText(int hour, int minute)
{
    return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

QString ClockWindow::Description(DateTime now)
{
    // The calendar engine is asked once a day.
    const int day = int(std::floor(now));
    if (day != describedDay_) {
        describedDay_ = day;
        dayDescription_ = FaceToolTip(now).replace(QLatin1Char('\n'), QStringLiteral("，"));
    }
    int hour, minute, second, msec;
    DecodeTime(now, hour, minute, second, msec);
    QStringList parts{TimeText(hour, minute), dayDescription_};
    parts << ArmedJobs();
    return parts.join(QStringLiteral("，"));
}

QString ClockWindow::FaceToolTip(DateTime now)
{
    static const calview::CalendarEngine engine;
    return calview::DayToolTip(engine, now);
}

QStringList ClockWindow::ArmedJobs() const
{
    return FaceJobLines(scheduler_.Kept(), sched::WallNow(), scheduler_.Zone(), scheduler_.WorkingDays());
}

void ClockWindow::TakeTimers()
{
    // Dialogs open centred on the monitor that holds the clock.
    plat::DialogWindow::SetAnchor(this);
    holder_ = true;
    RunTimersIfShown();
    if (other_) {
        other_->holder_ = false;
        other_->RunTimersIfShown();
    }
}

bool ClockWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) TakeTimers();
    // Made when asked, so that the ticks never build it.
    if (e->type() == QEvent::ToolTip) {
        QStringList lines{FaceToolTip(plat::Now())};
        lines << ArmedJobs();
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), lines.join(QLatin1Char('\n')), this);
        return true;
    }
    return QWidget::event(e);
}

void ClockWindow::showEvent(QShowEvent* e)
{
    // Showing a clock window hands it the timers, whether or not the window
    // system activates it.
    QWidget::showEvent(e);
    TakeTimers();
    // The hands stood still while the clock was hidden: the time of now is
    // drawn before anything else shows.
    TickHands();
}

void ClockWindow::closeEvent(QCloseEvent* e)
{
    // The program's own close (退出软件, the other face chosen) goes through.
    if (!e->spontaneous()) {
        QWidget::closeEvent(e);
        return;
    }
    e->ignore();
    emit CloseAsked();
}

void ClockWindow::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    RunTimersIfShown();
}

void ClockWindow::contextMenuEvent(QContextMenuEvent* e)
{
    if (popupMenu_) popupMenu_->popup(e->globalPos());
}

}  // namespace app
