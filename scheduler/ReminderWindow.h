#pragma once
// 消息提醒: the window that shows the reminder text when a reminder fires.
#include <QPlainTextEdit>

#include "platform/widgets/DialogWindow.h"
#include "platform/widgets/WindowSet.h"
#include "scheduler/model/Jobs.h"

namespace sched {

class ReminderWindow : public plat::DialogWindow {
    Q_OBJECT
public:
    ReminderWindow();

    // The text the next showing shows.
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

// The reminders' window as the actions reach it: made when a reminder first
// comes, so that a run with no reminder lays out no text.
class Reminder {
public:
    explicit Reminder(plat::LaterWindow<ReminderWindow>& window) : window_(window) {}
    Reminder(const Reminder&) = delete;
    Reminder& operator=(const Reminder&) = delete;

    // Shows the text of the reminder `job` in the reminder window
    // (ReminderWindow::ShowReminder).
    void Show(const Job& job)
    {
        ReminderWindow& window = window_.Get();
        window.SetText(job.text);
        window.ShowReminder();
    }

private:
    plat::LaterWindow<ReminderWindow>& window_;
};

}  // namespace sched
