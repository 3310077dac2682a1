#pragma once
// Where the clock goes on a desktop of one or more monitors: each monitor's
// part that the panels leave free, worked out from the panels' struts where
// Qt does not report it, and the lower right corner of that part.
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace plat {

// A panel's reservation along one edge of the whole screen, as in
// _NET_WM_STRUT_PARTIAL: `width` pixels from that edge, over the span
// [start, end] along it. Edges: left, right, top, bottom.
struct Strut {
    enum Edge { Left, Right, Top, Bottom } edge;
    int width;
    int start, end;
};

// The part of `monitor` that the struts leave free, on a screen of `screen`
// (the whole desktop, all monitors). A strut counts for the monitors it
// reaches into.
QRect FreeArea(const QRect& monitor, const QSize& screen, const std::vector<Strut>& struts);

// The top-left corner of a window of `size` at the lower right of `area`,
// all in Qt's pixels, on a screen that Qt scales by `scale` (QT_SCALE_FACTOR,
// the desktop's scale) about `origin`, the screen's top-left corner. Qt
// turns the position and the size into device pixels each on its own,
// rounding both, and the area it reports was rounded from device pixels: at
// a fractional scale the plain difference can end a device pixel past the
// area. The position is rounded toward the inside instead: the window's
// right and bottom device pixels end at the area's edges, or a pixel or two
// inside where the area's device edge is not known exactly from Qt's
// rounded one or no position in Qt's pixels reaches it; never past.
QPoint LowerRight(const QRect& area, const QSize& size, qreal scale = 1, const QPoint& origin = {});

// The same corner in device pixels, for a window system that places windows
// at device pixels: the top-left corner of a window of `deviceSize` whose
// right and bottom device pixels are those of `deviceArea`, the work area
// in device pixels. Nothing when `deviceArea` is not the area Qt reports as
// `area` (its right and bottom edges, scaled by `scale` about `origin`, more
// than a pixel of Qt's away from those of `area`): the window system and Qt
// then disagree on the monitor or the panels, and LowerRight is the place.
std::optional<QPoint> DeviceLowerRight(const QRect& area, const QRect& deviceArea, const QSize& deviceSize,
                                       qreal scale = 1, const QPoint& origin = {});

// An area in device pixels as Qt shows it in its pixels on a screen that it
// scales by `scale` about `origin`: the corner and the size each scaled and
// rounded on their own.
// Where a window of `size` stands inside `area` without covering any of the
// windows `taken`, with a gap between: `at` when it covers none of them,
// else the first of the places beside one of them (to its right, left,
// below, above) and of the area's corners that covers none; when every
// place covers one, the place that covers the least.
QPoint ClearPlace(const QRect& area, const QSize& size, const QPoint& at, const std::vector<QRect>& taken);

QRect QtPixels(const QRect& device, qreal scale, const QPoint& origin = {});

// The twelve values of a _NET_WM_STRUT_PARTIAL property (or the four of
// _NET_WM_STRUT, spanning whole edges) as struts; nothing for other lengths.
std::vector<Strut> StrutsOf(const std::vector<long>& values, const QSize& screen);

}  // namespace plat
