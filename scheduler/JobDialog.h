#pragma once
// The frame of the shutdown and alarm dialogs: a countdown in minutes or a
// time of day, armed in both schedule banks on OK.
#include <memory>

#include "platform/DialogWindow.h"
#include "scheduler/Scheduler.h"
#include "scheduler/TimingPicker.h"

namespace sched {

// What tells one job dialog from the other.
struct JobDialogSetup {
    plat::DialogLook look;
    const char* objectName;
    JobKind kind;
    QString countdownCaption;  // RadioButton1
    QString fixedTimeCaption;  // RadioButton2
    TimingLayout timing;
    QString armedMessage;
};

class JobDialog : public plat::DialogWindow {
    Q_OBJECT
public:
    // The fields as the user left them, kept for the next run each time the
    // dialog closes; and the same put back at start.
    DialogFields Fields() const;
    void SetFields(const DialogFields& fields);

protected:
    JobDialog(Scheduler& scheduler, const JobDialogSetup& setup);
    void hideEvent(QHideEvent* e) override;

private:
    // OK: arms the chosen job in both banks, says so and closes. After a
    // complaint the dialog stays open and nothing is armed.
    void Arm();

    Scheduler& scheduler_;
    JobKind kind_;
    QString armedMessage_;
    std::unique_ptr<TimingPicker> timing_;
};

}  // namespace sched
