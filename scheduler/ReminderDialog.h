#pragma once
// 定时提醒: arms a reminder with its own text, after a countdown or at a
// time of day.
#include <QPlainTextEdit>

#include "scheduler/JobDialog.h"

namespace sched {

class ReminderDialog : public JobDialog {
    Q_OBJECT
public:
    explicit ReminderDialog(Scheduler& scheduler);

protected:
    // The text goes with the job as it is armed; the field is emptied after.
    QString Message() const override { return text_->toPlainText(); }
    void ShowJob(const Job& job) override { text_->setPlainText(job.text); }
    void AfterArm() override;

private:
    QPlainTextEdit* text_;
};

}  // namespace sched
