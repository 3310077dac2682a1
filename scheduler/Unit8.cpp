#include "scheduler/Unit8.h"

TForm8* Form8 = nullptr;

TForm8::TForm8()
    : TJobDialog({{QStringLiteral("定时闹钟"), QStringLiteral("定时闹钟"), QStringLiteral("Label7"), {229, 217},
                   sched::kDialogColor, 203, 22},
                  sched::JobKind::Alarm,
                  QStringLiteral("闹钟倒计时"),
                  QStringLiteral("闹钟定时"),
                  QStringLiteral("闹钟定时已开始！"),
                  "Label1",
                  "Label3",
                  "Label4",
                  170})
{
    setObjectName(QStringLiteral("Form8"));
    Label1 = hourLabel_;
    Label3 = minuteLabel_;
    Label4 = secondLabel_;
}
