#pragma once
// The analogue dial of the clock windows: the face (white with the numerals
// 1 to 12) painted once, and the three hands repainted every second.
#include <QPoint>
#include <QRect>

#include "platform/widgets/Canvas.h"

namespace app {

// Rounds to the nearest integer, halves to the even neighbour.
int RoundEven(double v);

// End point of a hand with angle a (radians clockwise from 12 o'clock) and
// extents lx, ly on a dial with half-width h.
QPoint HandEnd(double a, double lx, double ly, int h);

// Top-left corner of numeral n (1 to 12) on a dial whose numeral radius is r.
QPoint NumeralPos(int n, int r);

struct HandAngles {
    double hour = 0;
    double minute = 0;
    double second = 0;
};

HandAngles AnglesAt(int hour, int minute, int second);

// Paints the face on a dial image of width imageWidth. The outline rectangle
// has the window's outer size, so only the image's top row and left column
// take the outline colour.
void PaintFace(plat::Canvas& canvas, int imageWidth, int windowWidth, int windowHeight, PackedColor outline);

// Draws the lines of three hands with the given angles, in one colour
// (erasing) or in the hand colours (black, black, red), and returns the box
// of the pixels it may have touched (HandsBounds).
QRect DrawHands(plat::Canvas& canvas, int h, const HandAngles& a, const PackedColor* eraseColor);

// The pixels that DrawHands can touch for these angles: the box around the
// centre and the three end points, widened by the widest pen.
QRect HandsBounds(int h, const HandAngles& a);

}  // namespace app
