#include "scheduler/ShutdownDialog.h"

#include "platform/widgets/Controls.h"

namespace sched {
namespace {

JobDialogSetup Setup()
{
    return {
        .look = {QStringLiteral("自动关机"),
                 QStringLiteral("定时关机"),
                 QStringLiteral("Label7"),
                 {229, 243},
                 plat::kDialogColor,
                 203,
                 22},
        .objectName = "Form9",
        .kind = JobKind::Shutdown,
        .countdownCaption = QStringLiteral("关机倒计时"),
        .fixedTimeCaption = QStringLiteral("定时关机"),
        .timing = JobDialogTiming(169, "Label3", "Label4", "Label5"),
        .ok = {"Button1", {40, 178, 60, 25}},
        .close = {"Button2", {128, 178, 60, 25}},
    };
}

}  // namespace

ShutdownDialog::ShutdownDialog(Scheduler& scheduler) : JobDialog(scheduler, Setup())
{
    AddButtons();
}

}  // namespace sched
