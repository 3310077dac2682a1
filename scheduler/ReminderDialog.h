#pragma once
// 定时提醒: arms the reminder, after a countdown or at a time of day, and
// hands its text to the reminder.
#include <QPlainTextEdit>

#include "scheduler/JobDialog.h"
#include "scheduler/ReminderWindow.h"

namespace sched {

class ReminderDialog : public JobDialog {
    Q_OBJECT
public:
    ReminderDialog(Scheduler& scheduler, Reminder& reminder);

protected:
    // The text goes to the reminder as the job is armed (one text
    // serves every reminder: the latest arming's); the field is emptied
    // after.
    void BeforeArm() override;
    void AfterArm() override;

private:
    Reminder& reminder_;
    QPlainTextEdit* text_;
};

}  // namespace sched
