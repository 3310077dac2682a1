#include "platform/desktop/Monitors.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace plat {

QRect FreeArea(const QRect& monitor, const QSize& screen, const std::vector<Strut>& struts)
{
    int left = monitor.left(), right = monitor.right(), top = monitor.top(), bottom = monitor.bottom();
    for (const Strut& s : struts) {
        if (s.width <= 0) continue;
        QRect reserved;
        switch (s.edge) {
        case Strut::Left: reserved = QRect(QPoint(0, s.start), QPoint(s.width - 1, s.end)); break;
        case Strut::Right:
            reserved = QRect(QPoint(screen.width() - s.width, s.start), QPoint(screen.width() - 1, s.end));
            break;
        case Strut::Top: reserved = QRect(QPoint(s.start, 0), QPoint(s.end, s.width - 1)); break;
        case Strut::Bottom:
            reserved = QRect(QPoint(s.start, screen.height() - s.width), QPoint(s.end, screen.height() - 1));
            break;
        }
        if (!reserved.intersects(monitor)) continue;
        switch (s.edge) {
        case Strut::Left: left = std::max(left, reserved.right() + 1); break;
        case Strut::Right: right = std::min(right, reserved.left() - 1); break;
        case Strut::Top: top = std::max(top, reserved.bottom() + 1); break;
        case Strut::Bottom: bottom = std::min(bottom, reserved.top() - 1); break;
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

namespace {

// The start, in Qt's pixels, of a window `length` long that ends at `end`, in
// one axis starting at `origin`.
int InsideStart(int end, int length, qreal scale, int origin)
{
    const int plain = end - length;
    if (scale == 1) return plain;
    // Where Qt puts a position, in device pixels from the origin.
    const auto device = [scale, origin](int at) { return qRound((at - origin) * scale); };
    // The area's end in device pixels. Qt reported the nearest whole pixel in
    // its own: the device end lies within half of one of those around the
    // scaled end. Taken as the scaled end rounded down, it is never past
    // the true one at scales up to 2, and at most a pixel before it.
    const int deviceEnd = int(std::floor((end - origin) * scale + 1e-9));
    const int deviceLength = qRound(length * scale);
    int at = origin + int(std::floor((deviceEnd - deviceLength) / scale)) + 1;
    while (device(at) + deviceLength > deviceEnd) --at;
    return at;
}

}  // namespace

QPoint LowerRight(const QRect& area, const QSize& size, qreal scale, const QPoint& origin)
{
    return {InsideStart(area.x() + area.width(), size.width(), scale, origin.x()),
            InsideStart(area.y() + area.height(), size.height(), scale, origin.y())};
}

std::optional<QPoint> DeviceLowerRight(const QRect& area, const QRect& deviceArea, const QSize& deviceSize, qreal scale,
                                       const QPoint& origin)
{
    // Qt rounds a screen's position and size each on its own: its edges lie
    // within a pixel of the device edges scaled.
    const auto agrees = [scale](int end, int deviceEnd, int from) {
        return std::abs(from + (deviceEnd - from) / scale - end) <= 1 + 1e-9;
    };
    const QPoint end = deviceArea.topLeft() + QPoint(deviceArea.width(), deviceArea.height());
    if (!agrees(area.x() + area.width(), end.x(), origin.x()) || !agrees(area.y() + area.height(), end.y(), origin.y()))
        return std::nullopt;
    return end - QPoint(deviceSize.width(), deviceSize.height());
}

QRect QtPixels(const QRect& device, qreal scale, const QPoint& origin)
{
    return {origin + (device.topLeft() - origin) / scale, device.size() / scale};
}

std::vector<Strut> StrutsOf(const std::vector<long>& v, const QSize& screen)
{
    if (v.size() == 12)
        return {{Strut::Left, int(v[0]), int(v[4]), int(v[5])},
                {Strut::Right, int(v[1]), int(v[6]), int(v[7])},
                {Strut::Top, int(v[2]), int(v[8]), int(v[9])},
                {Strut::Bottom, int(v[3]), int(v[10]), int(v[11])}};
    if (v.size() == 4)
        return {{Strut::Left, int(v[0]), 0, screen.height() - 1},
                {Strut::Right, int(v[1]), 0, screen.height() - 1},
                {Strut::Top, int(v[2]), 0, screen.width() - 1},
                {Strut::Bottom, int(v[3]), 0, screen.width() - 1}};
    return {};
}

QPoint ClearPlace(const QRect& area, const QSize& size, const QPoint& at, const std::vector<QRect>& taken)
{
    constexpr int kGap = 8;
    const auto inside = [&](QPoint p) {
        p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
        return p;
    };
    // The area of the other windows (widened by the gap) that a place covers.
    const auto covered = [&](const QPoint& p) {
        long long sum = 0;
        for (const QRect& t : taken) {
            const QRect common = QRect(p, size) & t.adjusted(-kGap, -kGap, kGap, kGap);
            if (!common.isEmpty()) sum += (long long)common.width() * common.height();
        }
        return sum;
    };
    std::vector<QPoint> places{inside(at)};
    for (const QRect& t : taken) {
        const int midY = t.center().y() - size.height() / 2;
        const int midX = t.center().x() - size.width() / 2;
        places.push_back(inside({t.right() + 1 + kGap, midY}));
        places.push_back(inside({t.left() - kGap - size.width(), midY}));
        places.push_back(inside({midX, t.bottom() + 1 + kGap}));
        places.push_back(inside({midX, t.top() - kGap - size.height()}));
    }
    for (const QPoint& corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        places.push_back(inside(corner - QPoint(corner.x() == area.left() ? 0 : size.width() - 1,
                                                corner.y() == area.top() ? 0 : size.height() - 1)));
    QPoint best = places.front();
    long long least = covered(best);
    for (const QPoint& p : places) {
        const long long c = covered(p);
        if (c == 0) return p;
        if (c < least) {
            least = c;
            best = p;
        }
    }
    return best;
}

}  // namespace plat
