#pragma once
// 即将关机: the last minute before a timed shutdown powers the machine off. A
// small window in front of every other, counting the seconds down, with
// 立即关机 (power off now) and 取消关机 (cancel); closing it cancels too. It is
// raised again every second and marked as demanding attention, and a
// desktop notification with the same two buttons says the same where a
// fullscreen program keeps the window from being seen.
#include <QLabel>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "platform/core/DateValue.h"
#include "platform/widgets/DialogWindow.h"

namespace sched {

class ShutdownWarning : public plat::DialogWindow {
    Q_OBJECT
public:
    // The length of the last minute.
    static constexpr int kSeconds = 60;
    // A minute found over more than kStallMs late (the program stalled, the
    // machine slept) waits kInputGraceMs before it powers off: a 取消关机 or
    // 停止关机 given during the stall is queued, and is handled first.
    static constexpr int kStallMs = 1500;
    static constexpr int kInputGraceMs = 700;

    ShutdownWarning();

    // Shows the window and starts the minute; returns at once. It neither is
    // modal nor takes the keyboard: the rest of the program (the menu with
    // its 停止关机) stays usable, and keys meant for another program do not
    // land on its buttons. A minute that is counting already goes on as it
    // was. The minute begins at the job's moment: the messages name it.
    void Begin();
    // After the minute: the login manager asks the user for a password.
    // The window says so until PasswordWaitEnded, without 立即关机;
    // 取消关机 (or Cancel) stops waiting for it.
    void WaitForPassword();
    void PasswordWaitEnded();
    bool WaitingForPassword() const { return waitingForPassword_; }
    // Drops the minute (or the wait for the password) and closes the
    // window; false when neither was under way.
    bool Cancel();
    bool IsCounting() const { return deadline_.has_value(); }
    // The moment the shutdown was due, as the user set it (local time).
    DateTime DueAt() const { return dueAt_; }
    // The seconds left as the window shows them.
    int SecondsShown() const { return secondsShown_; }

    // Reads the boot clock and shows the seconds left, and keeps the window
    // in front; at the end of the minute closes the window and asks for the
    // power-off. Found more than kMaxLateSeconds past its end (the machine
    // slept, the program stalled), the power-off is reported missed instead;
    // found more than kStallMs past it, the decision waits kInputGraceMs for
    // the input of the stall. The window's timer runs it as each shown second
    // runs out.
    void Count();

signals:
    // The minute ran out, or the user chose 立即关机.
    void PowerOffDue();
    // A minute began; it ended (powered off, cancelled or missed).
    void MinuteBegan();
    void MinuteEnded();
    // The user gave up waiting for the password.
    void PasswordWaitCancelled();

protected:
    void hideEvent(QHideEvent* e) override;
    // Watches the program's other windows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Ends the minute without closing: closing the window now cancels nothing.
    void End();

    // 立即关机: ends the minute and asks for the power-off now.
    void PowerOffNow();
    // Shows (or shows again) the desktop notification of the minute, with
    // `seconds` left and the window's two buttons as its actions.
    void Notify(int seconds);

    // Moves the window where it covers none of the program's other shown
    // windows (dialogs, the calendar, the clock), so that a click meant for
    // one of them never lands on it: the warning is kept in front.
    void StandClear();

    // Keeps the window above the others and asks the user's attention for it.
    void KeepInFront();

    QLabel* countdown_;
    QTimer* timer_;
    QTimer* standClear_;
    std::optional<std::int64_t> deadline_;  // on the boot clock
    // How late the end was found after a stall, while the input of the
    // stall is handled.
    std::optional<std::int64_t> foundLateMs_;
    DateTime dueAt_ = 0;
    bool waitingForPassword_ = false;
    QLabel* hint_;
    QPushButton* powerOffNow_;
    int secondsShown_ = 0;
};

// The warning's line for `seconds` left.
QString ShutdownWarningText(int seconds);

}  // namespace sched
