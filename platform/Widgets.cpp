/*
 * Paints three simple widgets: a bevelled panel, a picture and an outlined rectangle. Setters
 * store the new value and call update(), so painting happens later from the stored state. TImage
 * also tells Qt whether its picture hides everything behind it, and works that out again whenever
 * picture, stretching or size changes.
 */
#include "platform/Widgets.h"

#include <QPaintEvent>
#include <QPainter>

namespace plat {
namespace {

const QColor kHighlight(255, 255, 255);
const QColor kShadow(160, 160, 160);

// Draws a one-pixel bevel along the inside of r and returns the rectangle within it.
QRect DrawBevel(QPainter& p, QRect r, Bevel b)
{
    if (b == Bevel::None) return r;
    const QColor topLeft = b == Bevel::Raised ? kHighlight : kShadow;
    const QColor bottomRight = b == Bevel::Raised ? kShadow : kHighlight;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    // Drawn second, so the shared bottom-left and top-right corners take this colour.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    return r.adjusted(1, 1, -1, -1);
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::SetColor(TColor c)
{
    color_ = c;
    update();
}

void TPanel::SetBevels(Bevel outer, Bevel inner)
{
    outer_ = outer;
    inner_ = inner;
    update();
}

int TPanel::BevelSpace() const
{
    return (outer_ != Bevel::None ? 1 : 0) + (inner_ != Bevel::None ? 1 : 0);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(color_));
    // The inner call runs first and returns the rectangle left inside the outer bevel, where the
    // second bevel goes.
    DrawBevel(p, DrawBevel(p, rect(), outer_), inner_);
}

TImage::TImage(QWidget* parent) : QWidget(parent), canvas_(&picture_) {}

void TImage::NewBitmap()
{
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
    UpdateOpaque();
    update();
}

void TImage::LoadPicture(const QString& path)
{
    // A file that cannot be loaded gives a null picture, which paints nothing.
    picture_ = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    UpdateOpaque();
    update();
}

void TImage::SetStretch(bool on)
{
    stretch_ = on;
    UpdateOpaque();
    update();
}

void TImage::UpdateOpaque()
{
    const bool covers = stretch_ || (picture_.width() >= width() && picture_.height() >= height());
    // An opaque widget is not given a background before painting, so the claim holds only if the
    // picture has no alpha channel and reaches every pixel; otherwise stale pixels could show.
    setAttribute(Qt::WA_OpaquePaintEvent, !picture_.isNull() && !picture_.hasAlphaChannel() && covers);
}

void TImage::resizeEvent(QResizeEvent* e)
{
    UpdateOpaque();
    QWidget::resizeEvent(e);
}

void TImage::paintEvent(QPaintEvent* e)
{
    if (picture_.isNull()) return;
    QPainter p(this);
    // Scaling is needed only when the sizes differ; otherwise just the exposed part is copied,
    // pixel for pixel.
    if (stretch_ && picture_.size() != size())
        p.drawImage(rect(), picture_);
    else
        p.drawImage(e->rect(), picture_, e->rect());
}

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetBrushColor(TColor c)
{
    brush_ = c;
    update();
}

void TShape::SetPenColor(TColor c)
{
    pen_ = c;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(brush_));
    p.setPen(ToQColor(pen_));
    // A one-pixel outline reaches one pixel beyond the given width and height: for a 10-pixel
    // widget, width 9 covers pixels 0 to 9.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace plat
