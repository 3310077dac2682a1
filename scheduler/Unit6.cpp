#include "scheduler/Unit6.h"

TForm6* Form6 = nullptr;

TForm6::TForm6()
    : TDialogForm({QStringLiteral("消息提醒"), QStringLiteral("消息提醒"), QStringLiteral("Label7"), {229, 315}, RGBColor(224, 223, 224), 208, 17})
{
    setObjectName(QStringLiteral("Form6"));
}
