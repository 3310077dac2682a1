#pragma once
// A repeating timer with the semantics the windows rely on: enabling a timer
// that already runs keeps its phase, a timer that is enabled anew first ticks
// one interval later, and disabling stops it. Connect a handler to Ticked
// with plat::Connect, which runs it under the handler guard.
#include <QObject>
#include <QTimer>

namespace plat {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 1000);

    void SetEnabled(bool on);
    bool Enabled() const { return timer_.isActive(); }
    int Interval() const { return timer_.interval(); }
    // Milliseconds until the next tick, -1 when disabled.
    int RemainingTime() const { return timer_.remainingTime(); }

    // Delivers a tick at once, as the timer would (for tests and benchmarks).
    void Fire();

signals:
    void Ticked();

private:
    QTimer timer_;
};

}  // namespace plat
