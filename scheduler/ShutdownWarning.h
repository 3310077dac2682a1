#pragma once
// 即将关机: the last minute before a timed shutdown powers the machine off. A
// small window in front of every other, counting the seconds down, with
// 立即关机 (power off now) and 取消关机 (cancel); closing it cancels too.
#include <QLabel>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "platform/widgets/DialogWindow.h"

namespace sched {

class ShutdownWarning : public plat::DialogWindow {
    Q_OBJECT
public:
    // The length of the last minute.
    static constexpr int kSeconds = 60;

    ShutdownWarning();

    // Shows the window and starts the minute; returns at once. It neither is
    // modal nor takes the keyboard: the rest of the program (the menu with
    // its 停止关机) stays usable, and keys meant for another program do not
    // land on its buttons. A minute that is counting already goes on as it
    // was.
    void Begin();
    // Drops the minute and closes the window; false when no minute was
    // counting.
    bool Cancel();
    bool IsCounting() const { return deadline_.has_value(); }
    // The seconds left as the window shows them.
    int SecondsShown() const { return secondsShown_; }

    // Reads the boot clock and shows the seconds left; at the end of the
    // minute closes the window and asks for the power-off. Found more than
    // kMaxLateSeconds past its end (the machine slept, the program stalled),
    // the power-off is reported missed instead. The window's timer runs it
    // as each shown second runs out.
    void Count();

signals:
    // The minute ran out, or the user chose 立即关机.
    void PowerOffDue();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    // Ends the minute without closing: closing the window now cancels nothing.
    void End();

    QLabel* countdown_;
    QTimer* timer_;
    std::optional<std::int64_t> deadline_;  // on the boot clock
    int secondsShown_ = 0;
};

// The warning's line for `seconds` left.
QString ShutdownWarningText(int seconds);

}  // namespace sched
