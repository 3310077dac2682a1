#include "platform/Canvas.h"

#include <QPainter>
#include <cstdlib>

namespace plat {

QFont MakeFont(const TFont& f)
{
    QFont font(f.Name);
    // Points at 96 pixels per inch, as pixels, so that the result does not
    // depend on the screen's resolution.
    font.setPixelSize((f.Size * 96 + 36) / 72);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void TCanvas::EndPaint()
{
    if (linePainter_.isActive()) linePainter_.end();
}

const QPen& TCanvas::WidePen(TColor colour, int width)
{
    for (const CachedPen& c : pens_)
        if (c.width == width && c.colour == colour) return c.pen;
    CachedPen& slot = pens_[nextPen_];
    nextPen_ = (nextPen_ + 1) % pens_.size();
    slot = {colour, width, QPen(ToQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)};
    return slot.pen;
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    EndPaint();
    QPainter p(image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor pen = ToQColor(Pen.Color);
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), ToQColor(Brush.Color));
    if (Pen.Width <= 1) {
        p.setPen(pen);
        p.drawLine(x1, y1, x2 - 1, y1);
        p.drawLine(x1, y2 - 1, x2 - 1, y2 - 1);
        p.drawLine(x1, y1, x1, y2 - 1);
        p.drawLine(x2 - 1, y1, x2 - 1, y2 - 1);
    } else {
        QPen qpen(pen, Pen.Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(qpen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    }
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    EndPaint();
    QPainter p(image_);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const QFont font = MakeFont(Font);
    p.setFont(font);
    const QFontMetrics fm(font);
    const QRect box(x, y, fm.horizontalAdvance(text), fm.height());
    p.fillRect(box, ToQColor(Brush.Color));
    p.setPen(ToQColor(Font.Color));
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

void TCanvas::MoveTo(int x, int y)
{
    pos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = pos_;
    const QPoint to(x, y);
    pos_ = to;
    const QColor colour = ToQColor(Pen.Color);
    if (Pen.Width <= 1) {
        // Bresenham, stopping before the end point.
        int x0 = from.x(), y0 = from.y();
        const int dx = std::abs(to.x() - x0), sx = x0 < to.x() ? 1 : -1;
        const int dy = -std::abs(to.y() - y0), sy = y0 < to.y() ? 1 : -1;
        int err = dx + dy;
        const QRgb rgb = colour.rgb();
        while (x0 != to.x() || y0 != to.y()) {
            if (image_->rect().contains(x0, y0)) image_->setPixel(x0, y0, rgb);
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
        return;
    }
    if (!linePainter_.isActive()) {
        linePainter_.begin(image_);
        linePainter_.setRenderHint(QPainter::Antialiasing, false);
    }
    linePainter_.setPen(WidePen(Pen.Color, Pen.Width));
    linePainter_.drawLine(from, to);
}

}  // namespace plat
