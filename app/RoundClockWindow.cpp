#include "app/RoundClockWindow.h"

#include <QRegion>

#include "app/SquareClockWindow.h"

namespace app {

RoundClockWindow::RoundClockWindow(sched::Scheduler& scheduler) : ClockWindow(kCream, kCream, scheduler)
{
    setObjectName(QStringLiteral("Form2"));
    // A border of one pixel in the button-face colour around a 120 x 120 client area.
    setFixedSize(122, 122);
    setWindowIcon(ProgramIcon());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(kButtonFace));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* ring = new plat::Panel(this);
    ring->setObjectName(QStringLiteral("Panel1"));
    ring->SetColor(kWhite);
    ring->setGeometry(1, 1, 120, 120);
    Drag().AddSurface(ring);
    MakeDial(ring, {7, 7, 106, 106})->SetStretch(true);

    PlaceAndPaintFace();
    // Outside the ellipse from (1, 1) to (120, 120) the window is neither
    // drawn nor hit by the mouse.
    setMask(QRegion(1, 1, 119, 119, QRegion::Ellipse));
}

}  // namespace app
