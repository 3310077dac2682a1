#include "platform/desktop/Monitors.h"

#include <algorithm>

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

QPoint LowerRight(const QRect& area, const QSize& size)
{
    return {area.x() + area.width() - size.width(), area.y() + area.height() - size.height()};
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

}  // namespace plat
