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
// own. At every scale the clock's device pixels end at the work area's edge
// or at most two pixels inside (where the area's device edge is ambiguous
// from Qt's rounded one, or no position reaches it); never past.
TEST(Monitors, LowerRightMeetsTheEdgeInDevicePixelsAtEveryScale)
{
    struct Area {
        int width, height;  // device pixels, from the screen's top-left corner
    };
    const Area areas[] = {{1024, 744}, {1600, 976}, {1280, 994}, {1366, 738}};
    int exact = 0, inside = 0;
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (const Area& a : areas) {
            for (const int side : {120, 122}) {
                // What Qt reports in its pixels, and the window's device size.
                const QRect area(0, 0, qRound(a.width / scale), qRound(a.height / scale));
                const int deviceSide = qRound(side * scale);
                const QPoint at = plat::LowerRight(area, {side, side}, scale);
                for (const auto [pos, end, what] :
                     {std::tuple{at.x(), a.width, "right"}, std::tuple{at.y(), a.height, "bottom"}}) {
                    const int deviceEdge = qRound(pos * scale) + deviceSide;
                    // The best any position in Qt's pixels gives, found by trying them all.
                    int best = -1;
                    for (int q = 0; q * scale < end; ++q)
                        if (qRound(q * scale) + deviceSide <= end)
                            best = std::max(best, qRound(q * scale) + deviceSide);
                    const std::string where = std::to_string(scale) + "x " + std::to_string(a.width) + "x" +
                                              std::to_string(a.height) + " side " + std::to_string(side) + " " + what;
                    EXPECT_LE(deviceEdge, end) << "past the work area: " << where;
                    EXPECT_GE(deviceEdge, best - 2) << "too far inside: " << where;
                    if (scale == 1.0 || scale == 2.0) EXPECT_EQ(deviceEdge, end) << "whole scales meet: " << where;
                    ++(deviceEdge == end ? exact : inside);
                }
            }
        }
    }
    EXPECT_GT(exact, inside) << "most cases meet the edge";
    // As seen on a 1024 x 768 screen with a 24-pixel panel at 1.5: the square
    // clock ended at 1025 (its corner at 845,564), the round one on a 1600 x
    // 976 work area at 1601,977.
    EXPECT_EQ(plat::LowerRight({0, 0, 683, 496}, {120, 120}, 1.5), QPoint(562, 376));   // device 843,564
    EXPECT_EQ(plat::LowerRight({0, 0, 1067, 651}, {122, 122}, 1.5), QPoint(944, 528));  // device 1416,792
    // On a second monitor, scaled about its own corner.
    EXPECT_EQ(plat::LowerRight({683, 0, 683, 496}, {120, 120}, 1.5, {683, 0}), QPoint(683 + 562, 376));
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
