#include "platform/Timer.h"

#include "platform/HandlerGuard.h"
#include "platform/Hot.h"

namespace plat {

TTimer::TTimer(QObject* parent, int intervalMs) : QObject(parent)
{
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &TTimer::Fire);
}

void TTimer::SetEnabled(bool on)
{
    if (on == timer_.isActive()) return;
    if (on)
        timer_.start();
    else
        timer_.stop();
}

PLAT_EVERY_SECOND void TTimer::Fire()
{
    if (OnTimer) Guarded(OnTimer);
}

}  // namespace plat
