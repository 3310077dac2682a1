#include "scheduler/Unit9.h"

TForm9* Form9 = nullptr;

TForm9::TForm9()
    : TJobDialog({{QStringLiteral("自动关机"), QStringLiteral("定时关机"), QStringLiteral("Label7"), {229, 217},
                   sched::kDialogColor, 203, 22},
                  sched::JobKind::Shutdown,
                  QStringLiteral("关机倒计时"),
                  QStringLiteral("定时关机"),
                  QStringLiteral("定时关机已开始！"),
                  "Label3",
                  "Label4",
                  "Label5",
                  165})
{
    setObjectName(QStringLiteral("Form9"));
    Label3 = hourLabel_;
    Label4 = minuteLabel_;
    Label5 = secondLabel_;
}
