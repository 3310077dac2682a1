#pragma once
// A drawing canvas over an in-memory image, with the drawing model the dial
// code is written for: a pen, a brush and a font; rectangles outlined with the
// pen and filled with the brush; text whose background is the brush colour;
// lines that stop short of their end point. Nothing is antialiased.
//
// Wide lines are what the dial draws every second, so the canvas keeps one
// painter open on the image between them and remembers the pens it made:
// once the hands have been drawn a few times, a line allocates nothing.
// The painter is closed by every other drawing operation, by EndPaint() and
// when the canvas goes; whoever replaces the image (assigns to it) must call
// EndPaint() first.
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <array>

#include "platform/Colors.h"

namespace plat {

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
};

struct TFont {
    QString Name = QStringLiteral("宋体");
    int Size = 9;  // points, at 96 pixels per inch
    TColor Color = clWindowText;
};

class TCanvas {
public:
    explicit TCanvas(QImage* image) : image_(image) {}
    ~TCanvas() { EndPaint(); }
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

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

    // Closes the painter that wide lines leave open on the image.
    void EndPaint();

private:
    // The pen of a wide line in the given colour and width, made once.
    const QPen& WidePen(TColor colour, int width);

    QImage* image_;
    QPoint pos_;
    QPainter linePainter_;
    struct CachedPen {
        TColor colour = clBlack;
        int width = 0;  // 0: slot not used yet
        QPen pen;
    };
    // Erasing and drawing the hands takes four pens: two widths in two colours.
    std::array<CachedPen, 4> pens_;
    std::size_t nextPen_ = 0;
};

// The font the canvas would use, for widgets that want the same one.
QFont MakeFont(const TFont& f);

}  // namespace plat
