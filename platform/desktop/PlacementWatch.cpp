#include "platform/desktop/PlacementWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "platform/desktop/WindowSystem.h"

namespace plat {

PlacementWatch::PlacementWatch(PositionSource source)
    : source_(source ? std::move(source) : PositionSource(PlacedPosition))
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

PlacementWatch::~PlacementWatch()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void PlacementWatch::Watch(QWidget* window)
{
    windows_.insert(window);
    connect(window, &QObject::destroyed, this, [this, window] {
        windows_.remove(window);
        confirmed_.remove(window);
    });
}

bool PlacementWatch::Confirm(QWidget* window)
{
    confirmed_.insert(window);
    QWindow* handle = window->windowHandle();
    const std::optional<QPoint> placed = source_(window);
    if (!handle || !placed || *placed == handle->geometry().topLeft()) return false;
    // Qt puts the position into device pixels rounded: at a fractional scale
    // that can be a pixel or two beside where the window is (placed there in
    // device pixels), and the window is to stay there.
    const std::optional<QPoint> device = handle->devicePixelRatio() != 1 ? PlacedDevicePosition(window) : std::nullopt;
    handle->setPosition(*placed);
    if (device) MoveInDevicePixels(window, *device);
    return true;
}

bool PlacementWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        // Each showing is placed anew.
        if (auto* w = qobject_cast<QWidget*>(watched); w && windows_.contains(w)) confirmed_.remove(w);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            QWidget* window = w->window();
            if (windows_.contains(window) && !confirmed_.contains(window) && window->isVisible()) Confirm(window);
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace plat
