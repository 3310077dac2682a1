#include "scheduler/LaunchDialog.h"

#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/Messages.h"

namespace sched {
namespace {

JobDialogSetup Setup()
{
    return {
        .look = {QStringLiteral("定时开启"),
                 QStringLiteral("定时开启"),
                 QStringLiteral("Label8"),
                 {229, 322},
                 plat::kDialogColor,
                 203,
                 22},
        .objectName = "Form7",
        .kind = JobKind::Launch,
        .countdownCaption = QStringLiteral("开启倒计时"),
        .fixedTimeCaption = QStringLiteral("定时开启"),
        .timing =
            {
                .countdown = {16, 56, 113, 17},
                .minutes = {16, 80, 145, 21},
                .minutesLabel = {168, 85, 39, 13},
                .fixedTime = {16, 112, 113, 17},
                .repeat = {132, 109, 90, 22},
                .hour = {16, 136, 36, 21},
                .minute = {88, 136, 36, 21},
                .second = {152, 136, 36, 21},
                .hourLabel = {56, 141, 13, 13},
                .minuteLabel = {128, 141, 13, 13},
                .secondLabel = {192, 141, 13, 13},
                .date = {16, 164, 104, 21},
                .dateFacts = {124, 168, 98, 13},
                .hourLabelName = "Label1",
                .minuteLabelName = "Label6",
                .secondLabelName = "Label7",
            },
        .ok = {"Button2", {40, 258, 60, 25}},
        .close = {"Button3", {128, 258, 60, 25}},
    };
}

// The open-file dialog's one filter.
QString FilterName()
{
    return QStringLiteral("应用程序");
}

// Programs carry no extension: every file is listed.
QString FilterPattern()
{
    return QStringLiteral("*");
}

}  // namespace

LaunchDialog::LaunchDialog(Scheduler& scheduler) : JobDialog(scheduler, Setup())
{
    plat::MakeLabel(Body(), "Label4", {23, 16, 182, 13}, QStringLiteral("此功能将按照所设定的时间自动"), kBlue);
    plat::MakeLabel(Body(), "Label5", {23, 32, 182, 13}, QStringLiteral("运行所选择的硬盘上的一个程序"), kBlue);
    plat::MakeLabel(Body(), "Label3", {16, 202, 52, 13}, QStringLiteral("程序路径"));
    path_ = plat::Place(new QLineEdit(Body()), "Edit1", {16, 218, 145, 21});
    path_->setFont(plat::BodyFont());
    QPushButton* choose = plat::MakeButton(Body(), "Button1", {168, 218, 47, 21}, QStringLiteral("选择"));
    plat::Connect(choose, &QPushButton::clicked, this, [this] { ChooseProgram(); });
    AddButtons();
}

void LaunchDialog::ChooseProgram()
{
    const QString chosen = plat::InstalledServices().fileDialog->GetOpenFileName(FilterName(), FilterPattern());
    if (!chosen.isEmpty()) path_->setText(chosen);
}

bool LaunchDialog::CheckExtras()
{
    if (!path_->text().isEmpty()) return true;
    // Programs here are no .exe files: the complaint names a program.
    Complain(QStringLiteral("请选择一个要运行的程序！"));
    return false;
}

}  // namespace sched
