/*
 * Filters the mouse events of the registered surfaces and moves the window along with the cursor,
 * from a press until the release.
 */
#include "platform/DragMover.h"

#include <QEvent>
#include <QWidget>

#include "platform/Services.h"

namespace plat {

DragMover::DragMover(QWidget* window) : QObject(window), window_(window) {}

void DragMover::AddSurface(QWidget* surface)
{
    surface->installEventFilter(this);
}

void DragMover::MouseDown()
{
    dragging_ = true;
    cursorLast_ = Svc().desktop->CursorPos();
}

void DragMover::MouseMove()
{
    // Moves without a press, as under mouse tracking, have no valid starting point.
    if (!dragging_) return;
    const QPoint cursor = Svc().desktop->CursorPos();
    lastStep_ = cursor - cursorLast_;
    window_->move(window_->pos() + lastStep_);
    // The same reading that gave the step becomes the next start, so the steps add up to the
    // cursor's whole path.
    cursorLast_ = cursor;
}

void DragMover::MouseUp()
{
    dragging_ = false;
}

bool DragMover::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: MouseDown(); break;
    case QEvent::MouseMove: MouseMove(); break;
    case QEvent::MouseButtonRelease: MouseUp(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace plat
