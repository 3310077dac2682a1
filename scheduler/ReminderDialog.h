#pragma once
// 定时提醒: arms the reminder, after a countdown or at a time of day, and
// hands its text to the reminder window.
#include <QPlainTextEdit>
#include <memory>

#include "platform/widgets/DialogWindow.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/Scheduler.h"
#include "scheduler/TimingPicker.h"

namespace sched {

class ReminderDialog : public plat::DialogWindow {
    Q_OBJECT
public:
    ReminderDialog(Scheduler& scheduler, ReminderWindow& reminderWindow);

    // The fields as the user left them, kept for the next run each time the
    // dialog closes; and the same put back at start.
    DialogFields Fields() const;
    void SetFields(const DialogFields& fields);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    // OK: arms the reminder in both banks with this dialog's text, empties
    // the text field, says so and closes. After a complaint nothing changes.
    void Arm();

    Scheduler& scheduler_;
    ReminderWindow& reminderWindow_;
    std::unique_ptr<TimingPicker> timing_;
    QPlainTextEdit* text_;
};

}  // namespace sched
