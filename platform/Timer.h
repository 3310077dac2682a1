#pragma once
// A repeating timer with the semantics the windows rely on: enabling a timer
// that already runs keeps its phase, a timer that is enabled anew first ticks
// one interval later, and disabling stops it. Ticks run under the handler guard.
#include <QObject>
#include <QTimer>
#include <functional>

namespace plat {

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* parent = nullptr, int intervalMs = 1000);

    void SetEnabled(bool on);
    bool Enabled() const { return timer_.isActive(); }
    int Interval() const { return timer_.interval(); }
    // Milliseconds until the next tick, -1 when disabled.
    int RemainingTime() const { return timer_.remainingTime(); }

    std::function<void()> OnTimer;

    // Runs the tick handler at once, as the timer would (for tests and benchmarks).
    void Fire();

private:
    QTimer timer_;
};

}  // namespace plat
