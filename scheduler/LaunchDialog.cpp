#include "scheduler/LaunchDialog.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/services/Services.h"
#include "scheduler/Messages.h"

namespace sched {
namespace {

constexpr TimingLayout kTiming{
    .countdown = {16, 56, 113, 17},
    .minutes = {16, 80, 145, 21},
    .minutesLabel = {168, 85, 39, 13},
    .fixedTime = {16, 112, 113, 17},
    .hour = {16, 136, 36, 21},
    .minute = {88, 136, 36, 21},
    .second = {152, 136, 36, 21},
    .hourLabel = {56, 141, 13, 13},
    .minuteLabel = {128, 141, 13, 13},
    .secondLabel = {192, 141, 13, 13},
    .hourLabelName = "Label1",
    .minuteLabelName = "Label6",
    .secondLabelName = "Label7",
};

// The open-file dialog's one filter.
QString FilterName()
{
    return QStringLiteral("应用程序");
}

QString FilterPattern()
{
#ifdef Q_OS_WIN
    return QStringLiteral("*.exe");
#else
    // Programs here carry no extension: list every file.
    return QStringLiteral("*");
#endif
}

}  // namespace

LaunchDialog::LaunchDialog(Scheduler& scheduler)
    : DialogWindow({QStringLiteral("定时开启"),
                    QStringLiteral("定时开启"),
                    QStringLiteral("Label8"),
                    {229, 296},
                    plat::kDialogColor,
                    203,
                    22}),
      scheduler_(scheduler)
{
    setObjectName(QStringLiteral("Form7"));
    plat::Panel* body = plat::MakeBody(this);
    plat::MakeLabel(body, "Label4", {23, 16, 182, 13}, QStringLiteral("此功能将按照所设定的时间自动"), kBlue);
    plat::MakeLabel(body, "Label5", {23, 32, 182, 13}, QStringLiteral("运行所选择的硬盘上的一个程序"), kBlue);
    timing_ = std::make_unique<TimingPicker>(body, kTiming, QStringLiteral("开启倒计时"), QStringLiteral("定时开启"));
    plat::MakeLabel(body, "Label3", {16, 176, 52, 13}, QStringLiteral("程序路径"));
    path_ = plat::Place(new QLineEdit(body), "Edit1", {16, 192, 145, 21});
    path_->setFont(plat::BodyFont());

    QPushButton* choose = plat::MakeButton(body, "Button1", {168, 192, 47, 21}, QStringLiteral("选择"));
    QPushButton* ok = plat::MakeButton(body, "Button2", {40, 232, 60, 25}, QStringLiteral("确 定"));
    QPushButton* close = plat::MakeButton(body, "Button3", {128, 232, 60, 25}, QStringLiteral("关 闭"));
    plat::Connect(choose, &QPushButton::clicked, this, [this] { ChooseProgram(); });
    plat::Connect(ok, &QPushButton::clicked, this, [this] { Arm(); });
    plat::Connect(close, &QPushButton::clicked, this, [this] { Close(); });
    SetOkButton(ok);
    SetFirstField([this] { return timing_->FirstField(); });
}

void LaunchDialog::ChooseProgram()
{
    const QString chosen = plat::Svc().fileDialog->GetOpenFileName(FilterName(), FilterPattern());
    if (!chosen.isEmpty()) path_->setText(chosen);
}

void LaunchDialog::Arm()
{
    const QString path = path_->text();
    if (path.isEmpty()) Complain(QStringLiteral("请选择一个exe程序！"));
    if (!timing_->ModeChosen()) {
        Complain(NoModeComplaint());
        return;
    }
    if (path.isEmpty()) return;
    // Everything is checked before anything is armed.
    const TimingChoice choice = timing_->Read();
    if (const auto* complaint = std::get_if<QString>(&choice)) {
        Complain(*complaint);
        return;
    }
    scheduler_.Arm(JobKind::Launch, std::get<ChosenJob>(choice), &path);
    Inform(QStringLiteral("定时打开程序已开始！"));
    Close();
}

DialogFields LaunchDialog::Fields() const
{
    DialogFields fields = timing_->Fields();
    fields.programPath = path_->text();
    return fields;
}

void LaunchDialog::SetFields(const DialogFields& fields)
{
    timing_->SetFields(fields);
    path_->setText(fields.programPath);
}

void LaunchDialog::hideEvent(QHideEvent* e)
{
    DialogWindow::hideEvent(e);
    scheduler_.KeepDialog(JobKind::Launch, Fields());
}

}  // namespace sched
