#include "scheduler/JobDialog.h"

#include <algorithm>

#include "platform/widgets/HandlerGuard.h"
#include "scheduler/Messages.h"
#include "scheduler/SystemZone.h"

namespace sched {

JobDialog::JobDialog(Scheduler& scheduler, const JobDialogSetup& setup)
    : DialogWindow(setup.look), scheduler_(scheduler), setup_(setup)
{
    setObjectName(QString::fromLatin1(setup.objectName));
    body_ = plat::MakeBody(this);
    timing_ = std::make_unique<TimingPicker>(body_, setup.timing, setup.countdownCaption, setup.fixedTimeCaption,
                                             scheduler.Facts());
    SetFirstField([this] { return timing_->FirstField(); });
}

void JobDialog::AddButtons()
{
    QPushButton* ok = plat::MakeButton(body_, setup_.ok.name, setup_.ok.geometry, QStringLiteral("确 定"));
    QPushButton* close = plat::MakeButton(body_, setup_.close.name, setup_.close.geometry, QStringLiteral("关 闭"));
    plat::Connect(ok, &QPushButton::clicked, this, [this] { Arm(); });
    plat::Connect(close, &QPushButton::clicked, this, [this] { Close(); });
    SetOkButton(ok);
}

void JobDialog::Arm()
{
    const bool extrasGiven = CheckExtras();
    if (!timing_->ModeChosen()) {
        Complain(NoModeComplaint());
        return;
    }
    if (!extrasGiven) return;
    // Everything is checked before anything is armed.
    const TimingChoice choice = timing_->Read();
    if (const auto* complaint = std::get_if<QString>(&choice)) {
        Complain(*complaint);
        return;
    }
    const ChosenJob job = std::get<ChosenJob>(choice).WithText(Message()).WithProgram(ProgramPath());
    const auto [message, armed] = ArmAndDescribe(scheduler_, setup_.kind, job, changing_);
    if (!armed.Armed()) {
        Complain(message);
        return;
    }
    AfterArm();
    Inform(message);
    Close();
}

void JobDialog::ChangeJob(const Job& job)
{
    DialogFields fields = Fields();
    fields.mode = job.mode;
    if (job.mode == JobMode::Countdown) {
        const std::int64_t leftMs = std::max<std::int64_t>(0, scheduler_.DueOf(job).utcMs - WallNow().utcMs);
        fields.minutes = QString::number((leftMs + 59999) / 60000);
    } else {
        fields.hour = QString::number(job.at.hour);
        fields.minute = QString::number(job.at.minute);
        fields.second = QString::number(job.at.second);
        fields.repeat = job.repeat;
    }
    if (job.kind == JobKind::Launch) fields.programPath = job.programPath;
    if (job.mode == JobMode::FixedTime) timing_->ChooseDate(job.date);
    SetFields(fields);
    ShowJob(job);
    changing_ = job.id;
}

void JobDialog::ChooseDate(QDate date)
{
    timing_->ChooseDate(date);
}

DialogFields JobDialog::Fields() const
{
    DialogFields fields = timing_->Fields();
    ReadExtras(fields);
    return fields;
}

void JobDialog::SetFields(const DialogFields& fields)
{
    timing_->SetFields(fields);
    WriteExtras(fields);
}

void JobDialog::hideEvent(QHideEvent* e)
{
    DialogWindow::hideEvent(e);
    changing_ = 0;
    timing_->FollowTime();
    scheduler_.SaveDialog(setup_.kind, Fields());
}

}  // namespace sched
