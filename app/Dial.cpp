#include "app/Dial.h"

#include <cfenv>
#include <cmath>
#include <numbers>

#include "platform/core/Hot.h"

namespace app {

PLAT_EVERY_SECOND int RoundEven(double v)
{
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(v));
}

PLAT_EVERY_SECOND QPoint HandEnd(double a, double lx, double ly, int h)
{
    return {h + RoundEven(lx * std::sin(a)), h - RoundEven(ly * std::cos(a))};
}

QPoint NumeralPos(int n, int r)
{
    const double a = n / 12.0 * 2 * std::numbers::pi;
    return {r + 1 + RoundEven(r * std::sin(a)), r + 1 - RoundEven(r * std::cos(a))};
}

PLAT_EVERY_SECOND HandAngles AnglesAt(int hour, int minute, int second)
{
    constexpr double twoPi = 2 * std::numbers::pi;
    HandAngles a;
    a.minute = minute / 60.0 * twoPi;
    a.hour = hour / 12.0 * twoPi + a.minute / 12;
    a.second = second / 60.0 * twoPi;
    return a;
}

void PaintFace(plat::Canvas& canvas, int imageWidth, int windowWidth, int windowHeight, PackedColor outline)
{
    canvas.pen.color = outline;
    canvas.pen.width = 1;
    canvas.brush.color = kWhite;
    canvas.Rectangle(0, 0, windowWidth, windowHeight);
    canvas.font.family = QStringLiteral("幼圆");
    canvas.font.points = 10;
    const int r = imageWidth / 2 - 10;
    for (int n = 1; n <= 12; ++n) {
        const QPoint p = NumeralPos(n, r);
        canvas.TextOut(p.x(), p.y(), n < 10 ? QStringLiteral(" %1").arg(n) : QString::number(n));
    }
}

namespace {

struct HandEnds {
    QPoint hour, minute, second;
};

// Where the three hands end for these angles.
PLAT_EVERY_SECOND HandEnds EndsOf(int h, const HandAngles& a)
{
    return {HandEnd(a.hour, h / 3.0, h / 2.6, h), HandEnd(a.minute, h / 2.0, h / 2.0, h),
            HandEnd(a.second, h / 1.5, h / 1.5, h)};
}

// The box around the centre and the end points, widened by the widest pen.
PLAT_EVERY_SECOND QRect BoxOf(int h, const HandEnds& e)
{
    QRect box(h, h, 1, 1);
    for (const QPoint& p : {e.hour, e.minute, e.second}) box |= QRect(p, QSize(1, 1));
    // The round ends of the 3-pixel pen reach 1.5 pixels past an end point.
    return box.adjusted(-3, -3, 3, 3);
}

}  // namespace

QRect HandsBounds(int h, const HandAngles& a)
{
    return BoxOf(h, EndsOf(h, a));
}

PLAT_EVERY_SECOND QRect DrawHands(plat::Canvas& canvas, int h, const HandAngles& a, const PackedColor* eraseColor)
{
    const HandEnds ends = EndsOf(h, a);
    const auto line = [&](int width, PackedColor colour, QPoint end) {
        canvas.pen.width = width;
        canvas.pen.color = eraseColor ? *eraseColor : colour;
        canvas.MoveTo(h, h);
        canvas.LineTo(end.x(), end.y());
    };
    line(3, kBlack, ends.hour);
    line(2, kBlack, ends.minute);
    line(1, kRed, ends.second);
    return BoxOf(h, ends);
}

}  // namespace app
