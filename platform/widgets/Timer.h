#pragma once
// Timers with the semantics the windows rely on. A one-second timer ticks on
// the wall clock's second, a few milliseconds after it: all one-second timers
// share one wake-up, which is aligned anew at every second, so that neither
// drift nor a change of the clock accumulates. Enabling a timer that runs
// keeps its phase (the second); a timer enabled anew first ticks at the next
// second; disabling stops it. Timers of other intervals run freely. Connect a
// handler to Ticked with plat::Connect, which runs it under the handler guard.
#include <QObject>
#include <QTimer>
#include <cstdint>

namespace plat {

// How long after the wall clock's second the one-second timers tick.
inline constexpr int kBeatLagMs = 2;

// Milliseconds from `nowMs` (milliseconds of the wall clock) to the next
// moment kBeatLagMs after a whole second.
int MsToNextBeat(std::int64_t nowMs);

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 1000);
    ~Timer() override;

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    // Milliseconds until the next tick, -1 when disabled.
    int RemainingTime() const;

    // Delivers a tick at once, as the timer would (for tests and benchmarks).
    void Fire();

signals:
    void Ticked();

private:
    bool OnBeat() const { return interval_ == 1000; }

    int interval_;
    bool enabled_ = false;
    QTimer free_;  // timers of other intervals
};

}  // namespace plat
