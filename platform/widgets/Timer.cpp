#include "platform/widgets/Timer.h"

#include <QDateTime>
#include <algorithm>
#include <vector>

#include "platform/core/Hot.h"

namespace plat {
namespace {

// The one wake-up a second that every enabled one-second timer ticks on, in
// the order the timers were enabled.
class SecondBeat : public QObject {
public:
    static SecondBeat& Instance()
    {
        static SecondBeat* beat = new SecondBeat;  // lives to the end of the run
        return *beat;
    }

    void Add(Timer* timer)
    {
        timers_.push_back(timer);
        if (!wake_.isActive()) Arm();
    }

    void Remove(Timer* timer)
    {
        timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
        if (timers_.empty()) wake_.stop();
    }

    int RemainingTime() const { return wake_.remainingTime(); }

private:
    SecondBeat()
    {
        wake_.setSingleShot(true);
        wake_.setTimerType(Qt::PreciseTimer);
        connect(&wake_, &QTimer::timeout, this, &SecondBeat::Beat);
    }

    void Arm() { wake_.start(MsToNextBeat(QDateTime::currentMSecsSinceEpoch())); }

    PLAT_EVERY_SECOND void Beat()
    {
        // A wake-up a little before the second waits for it.
        if (QDateTime::currentMSecsSinceEpoch() % 1000 < 950) {
            // A handler may enable or disable timers: tick those enabled now.
            const std::vector<Timer*> now = timers_;
            for (Timer* t : now)
                if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->Fire();
        }
        if (!timers_.empty()) Arm();
    }

    QTimer wake_;
    std::vector<Timer*> timers_;
};

}  // namespace

PLAT_EVERY_SECOND int MsToNextBeat(std::int64_t nowMs)
{
    const int intoSecond = int(nowMs % 1000);
    return intoSecond < kBeatLagMs ? kBeatLagMs - intoSecond : 1000 - intoSecond + kBeatLagMs;
}

Timer::Timer(QObject* parent, int intervalMs) : QObject(parent), interval_(intervalMs)
{
    free_.setInterval(intervalMs);
    free_.setTimerType(Qt::CoarseTimer);
    connect(&free_, &QTimer::timeout, this, &Timer::Fire);
}

Timer::~Timer()
{
    SetEnabled(false);
}

void Timer::SetEnabled(bool on)
{
    if (on == enabled_) return;
    enabled_ = on;
    if (!OnBeat()) {
        on ? free_.start() : free_.stop();
    } else if (on) {
        SecondBeat::Instance().Add(this);
    } else {
        SecondBeat::Instance().Remove(this);
    }
}

int Timer::RemainingTime() const
{
    if (!enabled_) return -1;
    return OnBeat() ? SecondBeat::Instance().RemainingTime() : free_.remainingTime();
}

PLAT_EVERY_SECOND void Timer::Fire()
{
    emit Ticked();
}

}  // namespace plat
