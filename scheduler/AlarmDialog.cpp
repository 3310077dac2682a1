#include "scheduler/AlarmDialog.h"

#include "platform/widgets/Controls.h"

namespace sched {
namespace {

JobDialogSetup Setup()
{
    return {
        .look = {QStringLiteral("定时闹钟"),
                 QStringLiteral("定时闹钟"),
                 QStringLiteral("Label7"),
                 {229, 243},
                 plat::kDialogColor,
                 203,
                 22},
        .objectName = "Form8",
        .kind = JobKind::Alarm,
        .countdownCaption = QStringLiteral("闹钟倒计时"),
        .fixedTimeCaption = QStringLiteral("闹钟定时"),
        .timing = JobDialogTiming(174, "Label1", "Label3", "Label4"),
        .ok = {"Button1", {40, 178, 60, 25}},
        .close = {"Button2", {128, 178, 60, 25}},
    };
}

}  // namespace

AlarmDialog::AlarmDialog(Scheduler& scheduler) : JobDialog(scheduler, Setup())
{
    AddButtons();
}

}  // namespace sched
