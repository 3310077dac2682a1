#include "scheduler/AlarmDialog.h"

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
    .secondLabel = {170, 117, 13, 13},
    .hourLabelName = "Label1",
    .minuteLabelName = "Label3",
    .secondLabelName = "Label4",
};

JobDialogSetup Setup()
{
    return {
        .look = {QStringLiteral("定时闹钟"),
                 QStringLiteral("定时闹钟"),
                 QStringLiteral("Label7"),
                 {229, 217},
                 plat::kDialogColor,
                 203,
                 22},
        .objectName = "Form8",
        .kind = JobKind::Alarm,
        .countdownCaption = QStringLiteral("闹钟倒计时"),
        .fixedTimeCaption = QStringLiteral("闹钟定时"),
        .timing = kTiming,
        .armedMessage = QStringLiteral("闹钟定时已开始！"),
    };
}

}  // namespace

AlarmDialog::AlarmDialog(Scheduler& scheduler) : JobDialog(scheduler, Setup()) {}

}  // namespace sched
