#pragma once
// 定时开启: arms the start of a chosen program, after a countdown or at a
// time of day.
#include <QLineEdit>
#include <memory>

#include "platform/widgets/DialogWindow.h"
#include "scheduler/Scheduler.h"
#include "scheduler/TimingPicker.h"

namespace sched {

class LaunchDialog : public plat::DialogWindow {
    Q_OBJECT
public:
    explicit LaunchDialog(Scheduler& scheduler);

    // The fields as the user left them, kept for the next run each time the
    // dialog closes; and the same put back at start.
    // With the launch's program path.
    DialogFields Fields() const;
    void SetFields(const DialogFields& fields);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    // "选择": lets the user pick the program; a cancel keeps the path field.
    void ChooseProgram();
    // OK: arms the launch of the path field's command line in both banks,
    // says so and closes. A missing path is complained about first, then a
    // missing mode; after a complaint nothing is armed.
    void Arm();

    Scheduler& scheduler_;
    std::unique_ptr<TimingPicker> timing_;
    QLineEdit* path_;
};

}  // namespace sched
