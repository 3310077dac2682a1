#include "platform/widgets/DragMover.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/services/Services.h"

namespace plat {

DragMover::DragMover(QWidget* window) : QObject(window), window_(window) {}

void DragMover::AddSurface(QWidget* surface)
{
    surface->installEventFilter(this);
}

void DragMover::MouseDown()
{
    // A Wayland client cannot place its window: the compositor moves it.
    if (QGuiApplication::platformName() == QLatin1String("wayland") && window_->windowHandle()) {
        window_->windowHandle()->startSystemMove();
        return;
    }
    dragging_ = true;
    cursorLast_ = InstalledServices().desktop->CursorPos();
    windowAtPress_ = window_->pos();
}

void DragMover::MouseMove()
{
    if (!dragging_) return;
    const QPoint cursor = InstalledServices().desktop->CursorPos();
    lastStep_ = cursor - cursorLast_;
    window_->move(window_->pos() + lastStep_);
    cursorLast_ = cursor;
}

void DragMover::MouseUp()
{
    const bool moved = dragging_ && window_->pos() != windowAtPress_;
    dragging_ = false;
    if (moved) emit Dropped();
}

bool DragMover::eventFilter(QObject* watched, QEvent* event)
{
    // Only the left button drags, over X and Wayland alike: a compositor's
    // move started by another button would outlast the click (mutter keeps
    // the window following the pointer after a right click).
    const auto left = [event] { return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton; };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (left()) MouseDown();
        break;
    case QEvent::MouseMove: MouseMove(); break;
    case QEvent::MouseButtonRelease:
        if (left()) MouseUp();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace plat
