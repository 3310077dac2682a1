#include "app/DialogsOverClock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace app {

DialogsOverClock::DialogsOverClock(std::vector<QWidget*> clocks, KeepAbove keepAbove, QObject* parent)
    : QObject(parent), clocks_(clocks.begin(), clocks.end()), keepAbove_(std::move(keepAbove))
{
    qApp->installEventFilter(this);
}

DialogsOverClock::~DialogsOverClock()
{
    if (qApp) qApp->removeEventFilter(this);
}

bool DialogsOverClock::GivingWay() const
{
    return std::any_of(open_.begin(), open_.end(), [](const QPointer<QWidget>& w) { return !w.isNull(); });
}

bool DialogsOverClock::IsClock(const QObject* object) const
{
    return std::any_of(clocks_.begin(), clocks_.end(),
                       [object](const QPointer<QWidget>& clock) { return clock.data() == object; });
}

bool DialogsOverClock::Counts(const QWidget* window) const
{
    if (!window->isWindow() || IsClock(window)) return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    // The tray icon's window, which the window manager never sees.
    return !window->windowFlags().testFlag(Qt::BypassWindowManagerHint);
}

void DialogsOverClock::Forget(const QObject* window)
{
    std::erase_if(open_, [window](const QPointer<QWidget>& w) { return w.isNull() || w.data() == window; });
}

bool DialogsOverClock::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide) return false;
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (IsClock(widget)) {
        // Qt asks anew to keep a clock window above each time it maps it:
        // give way again once it is mapped.
        if (type == QEvent::Show && GivingWay())
            QTimer::singleShot(0, this, [this, clock = QPointer<QWidget>(widget)] {
                if (clock && clock->isVisible() && GivingWay()) keepAbove_(clock, false);
            });
        return false;
    }
    if (!widget->isWindow()) return false;
    const bool was = GivingWay();
    Forget(widget);
    if (type == QEvent::Show && Counts(widget)) open_.emplace_back(widget);
    Changed(was);
    return false;
}

void DialogsOverClock::Changed(bool wasGivingWay)
{
    if (GivingWay() == wasGivingWay) return;
    for (const QPointer<QWidget>& clock : clocks_)
        if (clock && clock->isVisible()) keepAbove_(clock, !GivingWay());
}

}  // namespace app
