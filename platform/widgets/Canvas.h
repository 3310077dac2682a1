#pragma once
// A drawing canvas over an in-memory image, with the drawing model the dial
// code is written for: a pen, a brush and a font; rectangles outlined with the
// pen and filled with the brush; text whose background is the brush colour;
// lines that stop short of their end point. Nothing is antialiased.
//
// Coordinates, pen widths and font sizes are in the image's logical pixels.
// An image with a device pixel ratio above 1 is drawn at its full
// resolution: every coordinate is scaled to the image's pixels, so that the
// same drawing comes out with the same geometry, only finer.
//
// Wide lines are what the dial draws every second. The pixels such a line
// covers are worked out by Qt's rasteriser the first time and remembered as
// runs of a scan line, so that drawing the same line again (in any colour)
// only fills those runs: a clock tick touches no painter at all and
// allocates nothing once its hands have been drawn before.
#include <QImage>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/widgets/Colors.h"

namespace plat {

struct PenSpec {
    PackedColor color = kBlack;
    int width = 1;
};

struct BrushSpec {
    PackedColor color = kWhite;
};

struct FontSpec {
    QString family = QStringLiteral("宋体");
    int points = 9;  // points, at 96 pixels per inch
    PackedColor color = kWindowText;
};

class Canvas {
public:
    explicit Canvas(QImage* image) : image_(image) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    PenSpec pen;
    BrushSpec brush;
    FontSpec font;

    // Outline from (x1, y1) to (x2, y2), right and bottom exclusive, filled with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Text with its top-left corner at (x, y) over a background in the brush colour.
    void TextOut(int x, int y, const QString& text);
    void MoveTo(int x, int y);
    // A line from the pen position to (x, y); the end point itself is not
    // painted by a 1-pixel pen; wider pens have round ends.
    void LineTo(int x, int y);

    QPoint PenPos() const { return pos_; }
    QImage* Image() const { return image_; }

private:
    // An image's pixel for a logical coordinate.
    int Device(int v) const;
    QPoint Device(QPoint p) const { return {Device(p.x()), Device(p.y())}; }
    // A logical pen width in the image's pixels, at least one.
    int DeviceWidth(int width) const;
    // The image's pixels as an image of ratio 1 over the same memory, for
    // painters that are to work in those pixels.
    QImage DeviceView() const;

    // One scan line's stretch of a wide line's pixels, x0..x1 inclusive.
    struct Run {
        int y, x0, x1;
    };
    // The runs of the line from `from` to `to` in the given width on an
    // image of the current size, from the cache or from Qt's rasteriser.
    const std::vector<Run>& WideLineRuns(QPoint from, QPoint to, int width);

    QImage* image_;
    QPoint pos_;
    // Keyed by both end points, the width and the image size. A clock face
    // needs a few hundred lines in all; the cache starts over past a bound.
    std::unordered_map<std::uint64_t, std::vector<Run>> wideLines_;
};

// The font the canvas would use, for widgets that want the same one.
QFont MakeFont(const FontSpec& f);

}  // namespace plat
