#include "scheduler/Unit8.h"

TForm8* Form8 = nullptr;

TForm8::TForm8()
    : TDialogForm({QStringLiteral("定时闹钟"), QStringLiteral("定时闹钟"), QStringLiteral("Label7"), {229, 217}, RGBColor(224, 223, 224), 203, 22})
{
    setObjectName(QStringLiteral("Form8"));
}
