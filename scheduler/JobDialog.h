#pragma once
// The frame of the shutdown and alarm dialogs: a countdown in minutes or a
// time of day, armed in both schedule banks on OK.
#include <memory>

#include "platform/widgets/DialogWindow.h"
#include "scheduler/Scheduler.h"
#include "scheduler/TimingPicker.h"

namespace sched {

// The timing controls of the alarm and shutdown dialogs, which differ only in
// where "秒" stands and in the object names of the three labels.
constexpr TimingLayout JobDialogTiming(int secondLabelLeft, const char* hourLabelName, const char* minuteLabelName,
                                       const char* secondLabelName)
{
    return {
        .countdown = {16, 24, 113, 17},
        .minutes = {16, 56, 145, 21},
        .minutesLabel = {165, 62, 39, 13},
        .fixedTime = {16, 88, 113, 17},
        .hour = {16, 112, 37, 21},
        .minute = {72, 112, 37, 21},
        .second = {124, 112, 37, 21},
        .hourLabel = {56, 117, 13, 13},
        .minuteLabel = {112, 117, 13, 13},
        .secondLabel = {secondLabelLeft, 117, 13, 13},
        .hourLabelName = hourLabelName,
        .minuteLabelName = minuteLabelName,
        .secondLabelName = secondLabelName,
    };
}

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
