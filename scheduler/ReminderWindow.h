#pragma once
// 消息提醒: the window that shows the reminder text when a reminder fires.
#include <QPlainTextEdit>

#include "platform/widgets/DialogWindow.h"
#include "platform/widgets/WindowSet.h"

namespace sched {

class ReminderWindow : public plat::DialogWindow {
    Q_OBJECT
public:
    ReminderWindow();

    // The text the next showing shows: the latest arming's.
    void SetText(const QString& text);
    QString Text() const;

    // Shows the window with its text in front of the program's other windows
    // and boxes, and returns at once: the ticks go on while it stands. Like
    // every window of the program it blocks no other one. When
    // it is open already (a second reminder fired meanwhile) it comes to the
    // front again with its text.
    void ShowReminder();
    bool IsShowing() const { return isVisible(); }

signals:
    // Each time ShowReminder brought the window up.
    void ReminderShown(const QString& text);

private:
    QPlainTextEdit* text_;
};

// The reminder: its text, the latest arming's, kept here so that the window
// showing it can be made when a reminder first fires.
class Reminder {
public:
    explicit Reminder(plat::LaterWindow<ReminderWindow>& window) : window_(window) {}
    Reminder(const Reminder&) = delete;
    Reminder& operator=(const Reminder&) = delete;

    void SetText(const QString& text) { text_ = text; }
    const QString& Text() const { return text_; }
    // Shows the text in the reminder window (ReminderWindow::ShowReminder).
    void Show()
    {
        ReminderWindow& window = window_.Get();
        window.SetText(text_);
        window.ShowReminder();
    }

private:
    plat::LaterWindow<ReminderWindow>& window_;
    QString text_;
};

}  // namespace sched
