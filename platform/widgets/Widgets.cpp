#include "platform/widgets/Widgets.h"

#include <QBackingStore>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <cstring>
#include <utility>

#include "platform/core/Hot.h"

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
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    return r.adjusted(1, 1, -1, -1);
}

}  // namespace

Panel::Panel(QWidget* parent) : QWidget(parent) {}

void Panel::SetColor(PackedColor c)
{
    color_ = c;
    update();
}

void Panel::SetBevels(Bevel outer, Bevel inner)
{
    outer_ = outer;
    inner_ = inner;
    update();
}

int Panel::BevelSpace() const
{
    return (outer_ != Bevel::None ? 1 : 0) + (inner_ != Bevel::None ? 1 : 0);
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(color_));
    DrawBevel(p, DrawBevel(p, rect(), outer_), inner_);
}

QImage ReadPicture(const QString& path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent), canvas_(&picture_) {}

void ImageBox::NewBitmap()
{
    // At the screen's full resolution, so that what is drawn on it is sharp.
    const qreal ratio = devicePixelRatioF();
    picture_ = QImage(size() * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::white);
    UpdateOpaque();
    update();
}

void ImageBox::LoadPicture(const QString& path)
{
    picture_ = ReadPicture(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    UpdateOpaque();
    update();
}

void ImageBox::SetStretch(bool on)
{
    stretch_ = on;
    UpdateOpaque();
    update();
}

void ImageBox::UpdateOpaque()
{
    const QSizeF shown = picture_.deviceIndependentSize();
    const bool covers = stretch_ || (shown.width() >= width() && shown.height() >= height());
    setAttribute(Qt::WA_OpaquePaintEvent, !picture_.isNull() && !picture_.hasAlphaChannel() && covers);
}

void ImageBox::resizeEvent(QResizeEvent* e)
{
    UpdateOpaque();
    QWidget::resizeEvent(e);
}

PLAT_EVERY_SECOND void ImageBox::ShowNow(const QRect& area)
{
    const QRect part = area & rect();
    if (part.isEmpty()) return;
    if (!PutIntoBackingStore(part)) update(part);
}

PLAT_EVERY_SECOND bool ImageBox::IsCovered(const QRect& part) const
{
    const auto above = [](const QObject* o, const QRect& r) {
        const auto* w = qobject_cast<const QWidget*>(o);
        return w && !w->isWindow() && w->isVisible() && w->geometry().intersects(r);
    };
    for (const QObject* child : children())
        if (above(child, part)) return true;
    // Up to the window: later siblings of each level are stacked above it,
    // and a parent clips what lies outside it.
    const QWidget* level = this;
    QRect r = part;
    while (!level->isWindow()) {
        const QWidget* parent = level->parentWidget();
        if (!parent) return true;
        r.translate(level->pos());
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(level)) + 1; i < siblings.size(); ++i)
            if (above(siblings[i], r)) return true;
        if (!parent->rect().contains(r)) return true;
        level = parent;
    }
    return false;
}

PLAT_EVERY_SECOND bool ImageBox::PutIntoBackingStore(const QRect& part)
{
    if (!isVisible() || stretch_ || !testAttribute(Qt::WA_OpaquePaintEvent)) return false;
    if (picture_.format() != QImage::Format_RGB32 || picture_.devicePixelRatio() != 1.0) return false;
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    if (!handle || !handle->isExposed() || handle->devicePixelRatio() != 1.0) return false;
    QBackingStore* store = top->backingStore();
    if (!store || store->size() != top->size()) return false;
    if (IsCovered(part)) return false;

    const QRect box(mapTo(top, part.topLeft()), part.size());
    const QRegion target(box);  // made once for both calls below
    store->beginPaint(target);
    QPaintDevice* device = store->paintDevice();
    QImage* screen = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    const bool fits =
        screen && screen->depth() == 32 && screen->devicePixelRatio() == 1.0 && screen->rect().contains(box) &&
        (screen->format() == QImage::Format_RGB32 || screen->format() == QImage::Format_ARGB32_Premultiplied);
    if (fits) {
        // An opaque RGB32 pixel is the same word in either format. The
        // store's image is written in place, never detached from its buffer.
        uchar* bits = const_cast<uchar*>(std::as_const(*screen).constBits());
        const qsizetype stride = screen->bytesPerLine(), bytes = qsizetype(part.width()) * 4;
        for (int row = 0; row < part.height(); ++row)
            std::memcpy(bits + (box.y() + row) * stride + qsizetype(box.x()) * 4,
                        picture_.constScanLine(part.y() + row) + qsizetype(part.x()) * 4, bytes);
    }
    store->endPaint();
    if (!fits) return false;
    store->flush(target, handle);
    return true;
}

void ImageBox::paintEvent(QPaintEvent* e)
{
    if (picture_.isNull()) return;
    QPainter p(this);
    if (stretch_ && picture_.deviceIndependentSize() != QSizeF(size())) {
        p.drawImage(rect(), picture_);
        return;
    }
    // The part's pixels in the bitmap are the part scaled by the bitmap's ratio.
    const qreal ratio = picture_.devicePixelRatio();
    const QRectF part(e->rect());
    p.drawImage(part, picture_, QRectF(part.topLeft() * ratio, part.size() * ratio));
}

RectShape::RectShape(QWidget* parent) : QWidget(parent) {}

void RectShape::SetBrushColor(PackedColor c)
{
    brush_ = c;
    update();
}

void RectShape::SetPenColor(PackedColor c)
{
    pen_ = c;
    update();
}

void RectShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(brush_));
    p.setPen(ToQColor(pen_));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace plat
