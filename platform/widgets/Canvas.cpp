#include "platform/widgets/Canvas.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Hot.h"

namespace plat {

QFont MakeFont(const FontSpec& f)
{
    QFont font(f.family);
    // Points at 96 pixels per inch, as pixels, so that the result does not
    // depend on the screen's resolution.
    font.setPixelSize((f.points * 96 + 36) / 72);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

namespace {

constexpr std::size_t kMaxCachedLines = 4096;

// Ten bits for each coordinate and the image's sides, four for the width:
// enough for every picture the canvas draws lines on (checked by the caller).
std::uint64_t LineKey(QPoint from, QPoint to, int width, QSize size)
{
    const auto b = [](int v) { return static_cast<std::uint64_t>(v & 0x3FF); };
    return b(from.x()) | b(from.y()) << 10 | b(to.x()) << 20 | b(to.y()) << 30 | b(size.width()) << 40 |
           b(size.height()) << 50 | static_cast<std::uint64_t>(width & 0xF) << 60;
}

bool FitsKey(QPoint from, QPoint to, int width, QSize size)
{
    const auto ok = [](int v) { return v >= 0 && v < 0x400; };
    return ok(from.x()) && ok(from.y()) && ok(to.x()) && ok(to.y()) && ok(size.width()) && ok(size.height()) &&
           width < 16;
}

// Formats whose pixels are a 32-bit 0xAARRGGBB word, where an opaque colour
// can be stored directly.
bool IsArgbWord(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

PLAT_EVERY_SECOND const std::vector<Canvas::Run>& Canvas::WideLineRuns(QPoint from, QPoint to, int width)
{
    const QSize size = image_->size();
    const std::uint64_t key = LineKey(from, to, width, size);
    if (auto it = wideLines_.find(key); it != wideLines_.end()) return it->second;
    if (wideLines_.size() >= kMaxCachedLines) wideLines_.clear();

    // Qt's own aliased rasteriser decides which pixels the line covers.
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(from, to);
    }
    const QRect box = QRect(from, to).normalized().adjusted(-width, -width, width, width) & mask.rect();
    std::vector<Run> runs;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            if (line[x] != qRgb(255, 255, 255)) continue;
            const int x0 = x;
            while (x + 1 <= box.right() && line[x + 1] == qRgb(255, 255, 255)) ++x;
            runs.push_back({y, x0, x});
        }
    }
    return wideLines_.emplace(key, std::move(runs)).first->second;
}

PLAT_EVERY_SECOND int Canvas::Device(int v) const
{
    const qreal scale = image_->devicePixelRatio();
    return scale == 1.0 ? v : static_cast<int>(std::lround(v * scale));
}

PLAT_EVERY_SECOND int Canvas::DeviceWidth(int width) const
{
    return std::max(1, Device(width));
}

QImage Canvas::DeviceView() const
{
    return QImage(image_->bits(), image_->width(), image_->height(), image_->bytesPerLine(), image_->format());
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    QImage device = DeviceView();
    QPainter p(&device);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect box(Device(QPoint(x1, y1)), Device(QPoint(x2, y2)) - QPoint(1, 1));
    if (box.isEmpty()) return;
    p.fillRect(box, ToQColor(brush.color));
    const QColor penColor = ToQColor(pen.color);
    const int w = DeviceWidth(pen.width);
    if (pen.width <= 1) {
        // The outline: a band of the pen's width inside each edge.
        p.fillRect(QRect(box.left(), box.top(), box.width(), w), penColor);
        p.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), penColor);
        p.fillRect(QRect(box.left(), box.top(), w, box.height()), penColor);
        p.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), penColor);
    } else {
        p.setPen(QPen(penColor, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    }
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    QImage device = DeviceView();
    QPainter p(&device);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont qfont = MakeFont(font);
    qfont.setPixelSize(DeviceWidth(qfont.pixelSize()));
    p.setFont(qfont);
    const QFontMetrics fm(qfont);
    const QPoint at = Device(QPoint(x, y));
    p.fillRect(QRect(at.x(), at.y(), fm.horizontalAdvance(text), fm.height()), ToQColor(brush.color));
    p.setPen(ToQColor(font.color));
    p.drawText(QPoint(at.x(), at.y() + fm.ascent()), text);
}

PLAT_EVERY_SECOND void Canvas::MoveTo(int x, int y)
{
    pos_ = QPoint(x, y);
}

PLAT_EVERY_SECOND void Canvas::LineTo(int x, int y)
{
    const QPoint from = Device(pos_);
    const QPoint to = Device(QPoint(x, y));
    pos_ = QPoint(x, y);
    const QColor colour = ToQColor(pen.color);
    const int penWidth = DeviceWidth(pen.width);
    if (penWidth == 1) {
        // Bresenham, stopping before the end point.
        const QRgb rgb = colour.rgb();
        const bool words = IsArgbWord(image_->format());
        QRgb* bits = words ? reinterpret_cast<QRgb*>(image_->bits()) : nullptr;
        const qsizetype stride = image_->bytesPerLine() / 4;
        const unsigned width = image_->width(), height = image_->height();
        int x0 = from.x(), y0 = from.y();
        const int dx = std::abs(to.x() - x0), sx = x0 < to.x() ? 1 : -1;
        const int dy = -std::abs(to.y() - y0), sy = y0 < to.y() ? 1 : -1;
        int err = dx + dy;
        while (x0 != to.x() || y0 != to.y()) {
            if (unsigned(x0) < width && unsigned(y0) < height) {
                if (words)
                    bits[y0 * stride + x0] = rgb;
                else
                    image_->setPixel(x0, y0, rgb);
            }
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
        return;
    }
    if (!FitsKey(from, to, penWidth, image_->size()) || !IsArgbWord(image_->format())) {
        // Not a picture the cache is made for: let Qt draw the line.
        QImage device = DeviceView();
        QPainter p(&device);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(from, to);
        return;
    }
    const QRgb rgb = colour.rgb();
    const std::vector<Run>& runs = WideLineRuns(from, to, penWidth);
    auto* bits = reinterpret_cast<QRgb*>(image_->bits());
    const qsizetype stride = image_->bytesPerLine() / 4;
    for (const Run& r : runs) std::fill(bits + r.y * stride + r.x0, bits + r.y * stride + r.x1 + 1, rgb);
}

}  // namespace plat
