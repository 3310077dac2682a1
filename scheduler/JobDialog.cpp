#include "scheduler/JobDialog.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/Messages.h"

namespace sched {

JobDialog::JobDialog(Scheduler& scheduler, const JobDialogSetup& setup)
    : DialogWindow(setup.look), scheduler_(scheduler), kind_(setup.kind), armedMessage_(setup.armedMessage)
{
    setObjectName(QString::fromLatin1(setup.objectName));
    plat::Panel* body = plat::MakeBody(this);
    timing_ = std::make_unique<TimingPicker>(body, setup.timing, setup.countdownCaption, setup.fixedTimeCaption);
    QPushButton* ok = plat::MakeButton(body, "Button1", {40, 152, 60, 25}, QStringLiteral("确 定"));
    QPushButton* close = plat::MakeButton(body, "Button2", {128, 152, 60, 25}, QStringLiteral("关 闭"));
    plat::Connect(ok, &QPushButton::clicked, this, [this] { Arm(); });
    plat::Connect(close, &QPushButton::clicked, this, [this] { Close(); });
    SetOkButton(ok);
    SetFirstField([this] { return timing_->FirstField(); });
}

void JobDialog::Arm()
{
    const TimingChoice choice = timing_->Read();
    if (const auto* complaint = std::get_if<QString>(&choice)) {
        Complain(*complaint);
        return;
    }
    scheduler_.Arm(kind_, std::get<ChosenJob>(choice));
    Inform(armedMessage_);
    Close();
}

DialogFields JobDialog::Fields() const
{
    return timing_->Fields();
}

void JobDialog::SetFields(const DialogFields& fields)
{
    timing_->SetFields(fields);
}

void JobDialog::hideEvent(QHideEvent* e)
{
    DialogWindow::hideEvent(e);
    scheduler_.KeepDialog(kind_, Fields());
}

}  // namespace sched
