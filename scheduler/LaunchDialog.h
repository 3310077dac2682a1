#pragma once
// 定时开启: arms the start of a chosen program, after a countdown or at a
// time of day.
#include <QLineEdit>

#include "scheduler/JobDialog.h"

namespace sched {

class LaunchDialog : public JobDialog {
    Q_OBJECT
public:
    explicit LaunchDialog(Scheduler& scheduler);

protected:
    // A missing path is complained about before a missing mode.
    bool CheckExtras() override;
    QString ProgramPath() const override { return path_->text(); }
    void ShowJob(const Job& job) override { path_->setText(job.programPath); }
    void ReadExtras(DialogFields& fields) const override { fields.programPath = path_->text(); }
    void WriteExtras(const DialogFields& fields) override { path_->setText(fields.programPath); }

private:
    // "选择": lets the user pick the program; a cancel keeps the path field.
    void ChooseProgram();

    QLineEdit* path_;
};

}  // namespace sched
