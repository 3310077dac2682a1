#pragma once
// 消息提醒: the window that shows the reminder text when a reminder fires,
// with 稍后提醒 and its delays (it shows again after the delay) beside 关 闭.
#include <QComboBox>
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
    // The reminder the next showing shows: its text, and the job 稍后提醒
    // puts off.
    void SetJob(const Job& job);
    const Job& ShownJob() const { return job_; }

    // 稍后提醒 with the delay chosen: tells PutOffChosen and closes.
    void PutOff();
    int ChosenMinutes() const;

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
    void PutOffChosen(const sched::Job& job, int minutes);
    // The window was closed, whichever way.
    void Closed();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    QPlainTextEdit* text_;
    QComboBox* delays_;
    Job job_;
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
        window.SetJob(job);
        window.ShowReminder();
    }

private:
    plat::LaterWindow<ReminderWindow>& window_;
};

}  // namespace sched
