#pragma once
// 消息提醒: the window that shows the reminder text when a reminder fires.
#include <QPlainTextEdit>

#include "platform/widgets/DialogWindow.h"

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

}  // namespace sched
