#include "app/Unit2.h"

#include <QIcon>

#include "assets/ClockAssets.h"
#include <QRegion>

#include "app/Unit1.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : TClockWindow(kCream, kCream)
{
    setObjectName(QStringLiteral("Form2"));
    // A border of one pixel in the button-face colour around a 120 x 120 client area.
    setFixedSize(122, 122);
    setWindowIcon(ProgramIcon());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(kButtonFace));
    setPalette(pal);
    setAutoFillBackground(true);

    Panel1 = new plat::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetColor(kWhite);
    Panel1->setGeometry(1, 1, 120, 120);
    Drag->AddSurface(Panel1);
    Image1 = new plat::ImageBox(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(7, 7, 106, 106);
    Image1->SetStretch(true);
    Drag->AddSurface(Image1);

    // Form1 already has its players; the round window names the same files.
    Form1->SetSoundFiles();
    PlaceAndPaintFace();
    // Outside the ellipse from (1, 1) to (120, 120) the window is neither
    // drawn nor hit by the mouse.
    setMask(QRegion(1, 1, 119, 119, QRegion::Ellipse));
}

app::TClockWindow* TForm2::Other() const
{
    return Form1;
}
