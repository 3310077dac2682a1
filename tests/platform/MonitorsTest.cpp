// Where the clock goes on one or more monitors: each monitor's part that the
// panels' struts leave free, and the lower right corner of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "platform/desktop/Monitors.h"

namespace {

using plat::Strut;

TEST(Monitors, TheFreePartOfAMonitor)
{
    struct Case {
        const char* what;
        QRect monitor;
        QSize screen;
        std::vector<Strut> struts;
        QRect free;
    };
    const QRect left(0, 0, 1024, 768), right(1024, 0, 1024, 768);
    const QSize wide(2048, 768);
    const Case cases[] = {
        {"one monitor, no panel", {0, 0, 1024, 768}, {1024, 768}, {}, {0, 0, 1024, 768}},
        {"one monitor, panel at the bottom",
         {0, 0, 1024, 768},
         {1024, 768},
         {{Strut::Bottom, 30, 0, 1023}},
         {0, 0, 1024, 738}},
        {"panel along the right monitor's bottom, right monitor",
         right,
         wide,
         {{Strut::Bottom, 30, 1024, 2047}},
         {1024, 0, 1024, 738}},
        {"panel along the right monitor's bottom, left monitor", left, wide, {{Strut::Bottom, 30, 1024, 2047}}, left},
        {"panel across both bottoms", left, wide, {{Strut::Bottom, 24, 0, 2047}}, {0, 0, 1024, 744}},
        {"panel on the left edge of the left monitor", left, wide, {{Strut::Left, 48, 0, 767}}, {48, 0, 976, 768}},
        {"panel on the left edge, right monitor", right, wide, {{Strut::Left, 48, 0, 767}}, right},
        {"top and right panels",
         right,
         wide,
         {{Strut::Top, 20, 1024, 2047}, {Strut::Right, 40, 0, 767}},
         {1024, 20, 984, 748}},
        {"monitors one above the other, bottom panel, lower monitor",
         {0, 768, 1024, 768},
         {1024, 1536},
         {{Strut::Bottom, 30, 0, 1023}},
         {0, 768, 1024, 738}},
        {"monitors one above the other, bottom panel, upper monitor",
         {0, 0, 1024, 768},
         {1024, 1536},
         {{Strut::Bottom, 30, 0, 1023}},
         {0, 0, 1024, 768}},
        {"an empty strut", left, wide, {{Strut::Bottom, 0, 0, 2047}}, left},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::FreeArea(c.monitor, c.screen, c.struts), c.free) << c.what;
}

TEST(Monitors, LowerRightOfTheFreePart)
{
    EXPECT_EQ(plat::LowerRight({0, 0, 1024, 738}, {120, 120}), QPoint(904, 618));
    EXPECT_EQ(plat::LowerRight({0, 0, 1024, 738}, {122, 122}), QPoint(902, 616));
    EXPECT_EQ(plat::LowerRight({1024, 0, 1024, 738}, {120, 120}), QPoint(1928, 618)) << "primary on the right";
    EXPECT_EQ(plat::LowerRight({48, 20, 976, 748}, {120, 120}), QPoint(904, 648)) << "panels at the top and left";
}

// On a scaled screen Qt reports the work area rounded to its own pixels and
// puts a window's position and size into device pixels each rounded on its
// own. Placed in Qt's pixels, the clock's device pixels end at the work
// area's edge or at most two pixels inside (where the area's device edge is
// ambiguous from Qt's rounded one, or no position reaches it); never past.
// Placed in device pixels, from the work area in device pixels, they end
// exactly at its edges at every scale, on any monitor.
TEST(Monitors, LowerRightMeetsTheEdgeInDevicePixelsAtEveryScale)
{
    struct Area {
        QRect device;   // the work area in device pixels
        QPoint origin;  // the top-left corner of its monitor, which Qt keeps in device pixels
    };
    const Area areas[] = {{{0, 0, 1024, 744}, {}},
                          {{0, 0, 1600, 976}, {}},
                          {{0, 0, 1280, 994}, {}},
                          {{0, 0, 1366, 738}, {}},
                          {{1366, 30, 1280, 994}, {1366, 0}},  // right of a first monitor, panel at its top
                          {{1024, 0, 1024, 744}, {1024, 0}}};
    int exact = 0, inside = 0;
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (const Area& a : areas) {
            for (const int side : {120, 122}) {
                // What Qt reports in its pixels, and the window's device size.
                const QPoint qtCorner = a.origin + (a.device.topLeft() - a.origin) / scale;
                const QRect area(qtCorner, a.device.size() / scale);
                const int deviceSide = qRound(side * scale);
                const std::string where = std::to_string(scale) + "x " + std::to_string(a.device.x()) + "," +
                                          std::to_string(a.device.y()) + " " + std::to_string(a.device.width()) + "x" +
                                          std::to_string(a.device.height()) + " side " + std::to_string(side);

                const std::optional<QPoint> device =
                    plat::DeviceLowerRight(area, a.device, {deviceSide, deviceSide}, scale, a.origin);
                ASSERT_TRUE(device) << "Qt's area taken for another: " << where;
                EXPECT_EQ(device->x() + deviceSide, a.device.x() + a.device.width()) << "right, " << where;
                EXPECT_EQ(device->y() + deviceSide, a.device.y() + a.device.height()) << "bottom, " << where;

                const QPoint at = plat::LowerRight(area, {side, side}, scale, a.origin);
                for (const auto [pos, from, end, what] :
                     {std::tuple{at.x(), a.origin.x(), a.device.x() + a.device.width(), "right"},
                      std::tuple{at.y(), a.origin.y(), a.device.y() + a.device.height(), "bottom"}}) {
                    const auto toDevice = [&](int q) { return from + qRound((q - from) * scale); };
                    const int deviceEdge = toDevice(pos) + deviceSide;
                    // The best any position in Qt's pixels gives, found by trying them all.
                    int best = -1;
                    for (int q = from; toDevice(q) < end; ++q)
                        if (toDevice(q) + deviceSide <= end) best = std::max(best, toDevice(q) + deviceSide);
                    EXPECT_LE(deviceEdge, end) << "past the work area: " << where << " " << what;
                    EXPECT_GE(deviceEdge, best - 2) << "too far inside: " << where << " " << what;
                    if (scale == 1.0 || scale == 2.0)
                        EXPECT_EQ(deviceEdge, end) << "whole scales meet: " << where << " " << what;
                    ++(deviceEdge == end ? exact : inside);
                }
            }
        }
    }
    EXPECT_GT(exact, inside) << "most cases meet the edge";
    // As seen on a 1024 x 768 screen with a 24-pixel panel at 1.5: the square
    // clock ended at 1025 (its corner at 845,564), the round one on a 1600 x
    // 976 work area at 1601,977. Placed in Qt's pixels they end a pixel
    // short; in device pixels, at the edge.
    EXPECT_EQ(plat::LowerRight({0, 0, 683, 496}, {120, 120}, 1.5), QPoint(562, 376));   // device 843,564
    EXPECT_EQ(plat::LowerRight({0, 0, 1067, 651}, {122, 122}, 1.5), QPoint(944, 528));  // device 1416,792
    EXPECT_EQ(plat::DeviceLowerRight({0, 0, 683, 496}, {0, 0, 1024, 744}, {180, 180}, 1.5), QPoint(844, 564));
    // On a second monitor, scaled about its own corner.
    EXPECT_EQ(plat::LowerRight({683, 0, 683, 496}, {120, 120}, 1.5, {683, 0}), QPoint(683 + 562, 376));
}

// The work area in device pixels is taken only where it is the one Qt
// reports: the window system may see other panels or another monitor.
TEST(Monitors, ADeviceAreaThatIsNotQtsIsNotTaken)
{
    struct Case {
        const char* what;
        QRect device;
    };
    const QRect qtArea(0, 0, 683, 496);  // 1024 x 744 at 1.5
    for (const Case& c : {Case{"no panel", {0, 0, 1024, 768}}, Case{"a panel on the right", {0, 0, 1000, 744}},
                          Case{"the monitor on the right", {1024, 0, 1024, 744}}, Case{"unscaled", {0, 0, 683, 496}}})
        EXPECT_EQ(plat::DeviceLowerRight(qtArea, c.device, {180, 180}, 1.5), std::nullopt) << c.what;
    EXPECT_EQ(plat::DeviceLowerRight(qtArea, {0, 0, 1025, 745}, {180, 180}, 1.5), QPoint(845, 565))
        << "a device pixel more is within Qt's rounding";
}

// A work area in device pixels, in Qt's pixels as Qt shows a monitor: the
// corner scaled about the monitor's own, which Qt keeps, and the size scaled,
// each rounded.
TEST(Monitors, ADeviceAreaInQtsPixels)
{
    EXPECT_EQ(plat::QtPixels({0, 0, 1024, 744}, 1.5), QRect(0, 0, 683, 496));
    EXPECT_EQ(plat::QtPixels({0, 0, 1024, 744}, 1.75), QRect(0, 0, 585, 425));
    EXPECT_EQ(plat::QtPixels({1024, 0, 1024, 744}, 1.5, {1024, 0}), QRect(1024, 0, 683, 496)) << "second monitor";
    EXPECT_EQ(plat::QtPixels({1366, 30, 1280, 994}, 1.75, {1366, 0}), QRect(1366, 17, 731, 568)) << "panel at the top";
    EXPECT_EQ(plat::QtPixels({48, 20, 976, 748}, 1), QRect(48, 20, 976, 748));
}

TEST(Monitors, StrutsFromTheWindowManagersProperties)
{
    const QSize screen(2048, 768);
    const std::vector<Strut> partial = plat::StrutsOf({0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 1024, 2047}, screen);
    ASSERT_EQ(partial.size(), 4u);
    EXPECT_EQ(partial[3].edge, Strut::Bottom);
    EXPECT_EQ(partial[3].width, 30);
    EXPECT_EQ(partial[3].start, 1024);
    EXPECT_EQ(partial[3].end, 2047);
    const std::vector<Strut> whole = plat::StrutsOf({0, 0, 0, 30}, screen);
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(whole[3].start, 0);
    EXPECT_EQ(whole[3].end, 2047) << "a plain strut spans the whole edge";
    EXPECT_TRUE(plat::StrutsOf({1, 2, 3}, screen).empty());
}

}  // namespace

// A window that must not hide the others stands where it is when it covers
// none, else beside them (the first side that is clear), else in a clear
// corner, else where it covers the least; always inside the area.
TEST(Monitors, AClearPlaceBesideTheOtherWindows)
{
    const QRect area(0, 0, 1024, 738);
    const QSize size(250, 130);
    const QRect centred((1024 - 250) / 2, (738 - 130) / 2, 250, 130);
    struct Case {
        const char* what;
        std::vector<QRect> taken;
    };
    const Case cases[] = {
        {"nothing else shown", {}},
        {"a window elsewhere", {QRect(0, 0, 200, 100)}},
        {"a centred dialog", {QRect(380, 260, 264, 218)}},
        {"a wide calendar", {QRect(100, 150, 824, 450)}},
        {"the clock at the right of a dialog", {QRect(380, 260, 264, 218), QRect(654, 310, 120, 120)}},
        {"the whole area taken", {area}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = plat::ClearPlace(area, size, centred.topLeft(), c.taken);
        const QRect placed(at, size);
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
        const bool clear =
            std::none_of(c.taken.begin(), c.taken.end(), [&](const QRect& t) { return t.intersects(placed); });
        if (c.taken.size() == 1 && c.taken[0] == area)
            EXPECT_FALSE(clear);
        else
            EXPECT_TRUE(clear) << placed.x() << "," << placed.y();
        if (c.taken.empty() || std::string(c.what) == "a window elsewhere") EXPECT_EQ(at, centred.topLeft());
    }
    // Beside a centred dialog: to its right, its middle level with the dialog's.
    const QRect dialog(380, 260, 264, 218);
    const QPoint beside = plat::ClearPlace(area, size, centred.topLeft(), {dialog});
    EXPECT_EQ(beside, QPoint(dialog.right() + 1 + 8, dialog.center().y() - 65));
}
