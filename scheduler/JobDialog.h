#pragma once
// The frame of the four scheduling dialogs: the timing controls, OK and
// close, arming on OK, and the fields kept for the next run. A dialog adds
// only its own extras: the reminder its text, the launch its program.
#include <QRect>
#include <memory>

#include "platform/widgets/Controls.h"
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
        .repeat = {132, 85, 90, 22},
        .hour = {16, 112, 37, 21},
        .minute = {72, 112, 37, 21},
        .second = {128, 112, 37, 21},
        .hourLabel = {56, 117, 13, 13},
        .minuteLabel = {112, 117, 13, 13},
        .secondLabel = {secondLabelLeft, 117, 13, 13},
        .date = {16, 140, 104, 21},
        .dateFacts = {124, 144, 98, 13},
        .hourLabelName = hourLabelName,
        .minuteLabelName = minuteLabelName,
        .secondLabelName = secondLabelName,
    };
}

// A button of the dialog: its object name and place in the body.
struct ButtonPlace {
    const char* name;
    QRect geometry;
};

// What tells one job dialog from another.
struct JobDialogSetup {
    plat::DialogLook look;
    const char* objectName;
    JobKind kind;
    QString countdownCaption;  // RadioButton1
    QString fixedTimeCaption;  // RadioButton2
    TimingLayout timing;
    ButtonPlace ok;     // "确 定"
    ButtonPlace close;  // "关 闭"
};

class JobDialog : public plat::DialogWindow {
    Q_OBJECT
public:
    // The fields as the user left them, kept for the next run each time the
    // dialog closes; and the same put back at start.
    DialogFields Fields() const;
    void SetFields(const DialogFields& fields);

    // Chooses the time of day on `date` (from the calendar's "在这天提醒…"):
    // the dialog then arms a job first due on that date.
    void ChooseDate(QDate date);
    // The date its time of day shows.
    QDate ChosenDate() const { return timing_->Date(); }

    // Fills the dialog with `job` (a countdown with the minutes it has left)
    // so that OK changes that job in place instead of arming a new one,
    // until the dialog is next hidden.
    void ChangeJob(const Job& job);
    // The job OK changes; 0 while OK arms a new one.
    JobId Changing() const { return changing_; }

protected:
    // Makes the body with the timing controls. The dialog then adds its
    // extras and calls AddButtons, so that the tab chain runs in that order.
    JobDialog(Scheduler& scheduler, const JobDialogSetup& setup);
    plat::Panel* Body() const { return body_; }
    void AddButtons();

    // The extras. CheckExtras complains about an extra that is missing and
    // says whether the job can be armed; it is asked before the timing is.
    virtual bool CheckExtras() { return true; }
    virtual QString ProgramPath() const { return {}; }
    virtual QString Message() const { return {}; }
    // Shows the payload of a job to be changed.
    virtual void ShowJob(const Job&) {}
    // Just after the job is armed.
    virtual void AfterArm() {}
    virtual void ReadExtras(DialogFields&) const {}
    virtual void WriteExtras(const DialogFields&) {}

    void hideEvent(QHideEvent* e) override;

private:
    // OK: arms the chosen job, says so and closes. After a complaint the
    // dialog stays open and nothing is armed.
    void Arm();

    Scheduler& scheduler_;
    JobDialogSetup setup_;
    plat::Panel* body_;
    std::unique_ptr<TimingPicker> timing_;
    JobId changing_ = 0;
};

}  // namespace sched
