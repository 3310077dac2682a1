#include "scheduler/ShutdownDialog.h"

#include "platform/Controls.h"

namespace sched {
namespace {

constexpr TimingLayout kTiming{
    .countdown = {16, 24, 113, 17},
    .minutes = {16, 56, 145, 21},
    .minutesLabel = {165, 62, 39, 13},
    .fixedTime = {16, 88, 113, 17},
    .hour = {16, 112, 37, 21},
    .minute = {72, 112, 37, 21},
    .second = {124, 112, 37, 21},
    .hourLabel = {56, 117, 13, 13},
    .minuteLabel = {112, 117, 13, 13},
    .secondLabel = {165, 117, 13, 13},
    .hourLabelName = "Label3",
    .minuteLabelName = "Label4",
    .secondLabelName = "Label5",
};

JobDialogSetup Setup()
{
    return {
        .look = {QStringLiteral("自动关机"),
                 QStringLiteral("定时关机"),
                 QStringLiteral("Label7"),
                 {229, 217},
                 plat::kDialogColor,
                 203,
                 22},
        .objectName = "Form9",
        .kind = JobKind::Shutdown,
        .countdownCaption = QStringLiteral("关机倒计时"),
        .fixedTimeCaption = QStringLiteral("定时关机"),
        .timing = kTiming,
        .armedMessage = QStringLiteral("定时关机已开始！"),
    };
}

}  // namespace

ShutdownDialog::ShutdownDialog(Scheduler& scheduler) : JobDialog(scheduler, Setup()) {}

}  // namespace sched
