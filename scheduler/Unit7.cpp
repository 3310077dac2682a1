#include "scheduler/Unit7.h"

TForm7* Form7 = nullptr;

TForm7::TForm7()
    : TDialogForm({QStringLiteral("定时开启"), QStringLiteral("定时开启"), QStringLiteral("Label8"), {229, 296}, RGBColor(224, 223, 224), 203, 22})
{
    setObjectName(QStringLiteral("Form7"));
}
