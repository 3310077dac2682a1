#include "scheduler/ReminderDialog.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/Messages.h"

namespace sched {
namespace {

constexpr TimingLayout kTiming{
    .countdown = {16, 24, 113, 17},
    .minutes = {16, 56, 137, 21},
    .minutesLabel = {159, 62, 39, 13},
    .fixedTime = {16, 88, 113, 17},
    .hour = {16, 112, 37, 21},
    .minute = {72, 112, 37, 21},
    .second = {128, 112, 37, 21},
    .hourLabel = {56, 117, 13, 13},
    .minuteLabel = {112, 117, 13, 13},
    .secondLabel = {168, 117, 13, 13},
    .hourLabelName = "Label1",
    .minuteLabelName = "Label4",
    .secondLabelName = "Label5",
};

}  // namespace

ReminderDialog::ReminderDialog(Scheduler& scheduler, ReminderWindow& reminderWindow)
    : DialogWindow({QStringLiteral("定时提醒"),
                    QStringLiteral("定时提醒"),
                    QStringLiteral("Label7"),
                    {229, 366},
                    plat::kDialogColor,
                    203,
                    22}),
      scheduler_(scheduler),
      reminderWindow_(reminderWindow)
{
    setObjectName(QStringLiteral("Form5"));
    plat::Panel* body = plat::MakeBody(this);
    timing_ =
        std::make_unique<TimingPicker>(body, kTiming, QStringLiteral("消息提醒倒计时"), QStringLiteral("定时消息提醒"));
    plat::MakeLabel(body, "Label3", {17, 145, 65, 13}, QStringLiteral("提醒内容："));
    text_ = plat::Place(new QPlainTextEdit(body), "Memo1", {8, 163, 212, 129});
    text_->setFont(plat::BodyFont());

    QPushButton* ok = plat::MakeButton(body, "Button1", {40, 304, 60, 25}, QStringLiteral("确 定"));
    QPushButton* close = plat::MakeButton(body, "Button2", {133, 304, 60, 25}, QStringLiteral("关 闭"));
    plat::Connect(ok, &QPushButton::clicked, this, [this] { Arm(); });
    plat::Connect(close, &QPushButton::clicked, this, [this] { Close(); });
    SetOkButton(ok);
    SetFirstField([this] { return timing_->FirstField(); });
}

void ReminderDialog::Arm()
{
    const TimingChoice choice = timing_->Read();
    if (const auto* complaint = std::get_if<QString>(&choice)) {
        Complain(*complaint);
        return;
    }
    // One text serves every reminder slot: the latest arming's.
    reminderWindow_.SetText(text_->toPlainText());
    scheduler_.Arm(JobKind::Reminder, std::get<ChosenJob>(choice));
    text_->clear();
    Inform(QStringLiteral("定时消息提醒已开始！"));
    Close();
}

DialogFields ReminderDialog::Fields() const
{
    return timing_->Fields();
}

void ReminderDialog::SetFields(const DialogFields& fields)
{
    timing_->SetFields(fields);
}

void ReminderDialog::hideEvent(QHideEvent* e)
{
    DialogWindow::hideEvent(e);
    scheduler_.KeepDialog(JobKind::Reminder, Fields());
}

}  // namespace sched
