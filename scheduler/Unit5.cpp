#include "scheduler/Unit5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5()
    : TDialogForm({QStringLiteral("定时提醒"), QStringLiteral("定时提醒"), QStringLiteral("Label7"), {229, 366}, RGBColor(224, 223, 224), 203, 22})
{
    setObjectName(QStringLiteral("Form5"));
}
