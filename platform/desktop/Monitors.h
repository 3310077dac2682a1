#pragma once
// Where the clock goes on a desktop of one or more monitors: each monitor's
// part that the panels leave free, worked out from the panels' struts where
// Qt does not report it, and the lower right corner of that part.
#include <QRect>
#include <QSize>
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

// The top-left corner of a window of `size` at the lower right of `area`.
QPoint LowerRight(const QRect& area, const QSize& size);

// The twelve values of a _NET_WM_STRUT_PARTIAL property (or the four of
// _NET_WM_STRUT, spanning whole edges) as struts; nothing for other lengths.
std::vector<Strut> StrutsOf(const std::vector<long>& values, const QSize& screen);

}  // namespace plat
