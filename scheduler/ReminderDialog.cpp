#include "scheduler/ReminderDialog.h"

namespace sched {
namespace {

JobDialogSetup Setup()
{
    return {
        .look = {QStringLiteral("定时提醒"),
                 QStringLiteral("定时提醒"),
                 QStringLiteral("Label7"),
                 {229, 392},
                 plat::kDialogColor,
                 203,
                 22},
        .objectName = "Form5",
        .kind = JobKind::Reminder,
        .countdownCaption = QStringLiteral("消息提醒倒计时"),
        .fixedTimeCaption = QStringLiteral("定时消息提醒"),
        .timing =
            {
                .countdown = {16, 24, 113, 17},
                .minutes = {16, 56, 137, 21},
                .minutesLabel = {159, 62, 39, 13},
                .fixedTime = {16, 88, 113, 17},
                .repeat = {132, 85, 90, 22},
                .hour = {16, 112, 37, 21},
                .minute = {72, 112, 37, 21},
                .second = {128, 112, 37, 21},
                .hourLabel = {56, 117, 13, 13},
                .minuteLabel = {112, 117, 13, 13},
                .secondLabel = {168, 117, 13, 13},
                .date = {16, 140, 104, 21},
                .dateFacts = {124, 144, 98, 13},
                .hourLabelName = "Label1",
                .minuteLabelName = "Label4",
                .secondLabelName = "Label5",
            },
        .ok = {"Button1", {40, 330, 60, 25}},
        .close = {"Button2", {133, 330, 60, 25}},
    };
}

}  // namespace

ReminderDialog::ReminderDialog(Scheduler& scheduler) : JobDialog(scheduler, Setup())
{
    plat::MakeLabel(Body(), "Label3", {17, 171, 65, 13}, QStringLiteral("提醒内容："));
    text_ = plat::Place(new QPlainTextEdit(Body()), "Memo1", {8, 189, 212, 129});
    text_->setFont(plat::BodyFont());
    // Tab goes on to 确 定 and 关 闭, as in the other fields; the text takes
    // no tab characters.
    text_->setTabChangesFocus(true);
    AddButtons();
}

void ReminderDialog::AfterArm()
{
    text_->clear();
}

}  // namespace sched
