/*
 * Moves a window by the mouse through an event filter on its surfaces. A press records the cursor,
 * each move shifts the window by the distance since the last record, and a release stops it.
 */
#include "platform/DragMove.h"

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
    FDragging = true;
    FCursorLast = Svc().desktop->CursorPos();
}

void DragMover::MouseMove()
{
    if (!FDragging) return;
    FCursorNow = Svc().desktop->CursorPos();
    // From (100, 100) to (103, 98) the step is (3, -2), so a window at (50, 50) goes to (53, 48).
    FDragDX = FCursorNow.x() - FCursorLast.x();
    FDragDY = FCursorNow.y() - FCursorLast.y();
    window_->move(window_->x() + FDragDX, window_->y() + FDragDY);
    FCursorLast = Svc().desktop->CursorPos();
}

void DragMover::MouseUp()
{
    FDragging = false;
}

bool DragMover::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        MouseDown();
        break;
    case QEvent::MouseMove:
        MouseMove();
        break;
    case QEvent::MouseButtonRelease:
        MouseUp();
        break;
    default:
        break;
    }
    // The event is passed on, so the surface still handles it.
    return QObject::eventFilter(watched, event);
}

}  // namespace plat
