#include "app/SquareClockWindow.h"

#include <QApplication>
#include <QIcon>

#include "assets/ClockAssets.h"

namespace app {
namespace {

constexpr PackedColor kFrameColor = 16744448;  // red 0, green 128, blue 255

}  // namespace

QIcon ProgramIcon()
{
    const QIcon icon = QApplication::windowIcon();
    return icon.isNull() ? ClockAppIcon() : icon;
}

SquareClockWindow::SquareClockWindow(sched::Scheduler& scheduler) : ClockWindow(kWhite, kWhite, scheduler)
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(120, 120);
    setWindowIcon(ProgramIcon());

    auto* frame = new plat::Panel(this);
    frame->setObjectName(QStringLiteral("Panel1"));
    frame->setGeometry(0, 0, 120, 120);
    const auto strip = [&](const char* name, int x, int y, int w, int h) {
        auto* p = new plat::Panel(frame);
        p->setObjectName(QString::fromLatin1(name));
        p->SetBevels(plat::Bevel::None);
        p->SetColor(kFrameColor);
        p->setGeometry(x, y, w, h);
        Drag().AddSurface(p);
    };
    strip("Panel2", 1, 1, 118, 15);
    strip("Panel5", 1, 104, 118, 15);
    strip("Panel3", 1, 16, 15, 88);
    strip("Panel4", 104, 16, 15, 88);
    MakeDial(frame, {16, 16, 88, 88});
    PlaceAndPaintFace();
}

}  // namespace app
