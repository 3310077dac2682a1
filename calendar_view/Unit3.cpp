#include "calendar_view/Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3()
    : TDialogForm({QStringLiteral("万年历表"), QStringLiteral("万年历表"), QStringLiteral("Label9"), {312, 327}, clBtnFace, 286, 22})
{
    setObjectName(QStringLiteral("Form3"));
}
