#pragma once
// 消息提醒: the window that shows the reminder text when a reminder fires.
#include <QPlainTextEdit>
#include <functional>

#include "platform/DialogWindow.h"

namespace sched {

class ReminderWindow : public plat::DialogWindow {
    Q_OBJECT
public:
    ReminderWindow();

    // The text the next showing shows: the latest arming's.
    void SetText(const QString& text);
    QString Text() const;

    // Shows the window modally with its text and returns when the user closes
    // it. When it is already open (a second reminder fired meanwhile) it is
    // brought to the front with its text and the call returns at once.
    void ShowReminder();
    bool IsShowing() const { return showing_; }

    // Replaces the modal showing (tests act here while the window counts as open).
    void SetModalRunner(std::function<void()> run) { runModal_ = std::move(run); }

private:
    QPlainTextEdit* text_;
    std::function<void()> runModal_;
    bool showing_ = false;
};

}  // namespace sched
