#include "scheduler/Unit9.h"

TForm9* Form9 = nullptr;

TForm9::TForm9()
    : TDialogForm({QStringLiteral("自动关机"), QStringLiteral("定时关机"), QStringLiteral("Label7"), {229, 217}, RGBColor(224, 223, 224), 203, 22})
{
    setObjectName(QStringLiteral("Form9"));
}
