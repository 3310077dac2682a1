/*
 * Relays each timeout of a QTimer as Ticked, through Fire.
 */
#include "platform/Timer.h"

#include "platform/Hot.h"

namespace plat {

Timer::Timer(QObject* parent, int intervalMs) : QObject(parent)
{
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
}

void Timer::SetEnabled(bool on)
{
    // Calling start() on a running QTimer would begin its interval anew and shift the ticks.
    if (on == timer_.isActive()) return;
    if (on)
        timer_.start();
    else
        timer_.stop();
}

PLAT_EVERY_SECOND void Timer::Fire()
{
    emit Ticked();
}

}  // namespace plat
