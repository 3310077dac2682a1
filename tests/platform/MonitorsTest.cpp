// Where the clock goes on one or more monitors: each monitor's part that the
// panels' struts leave free, and the lower right corner of it.
#include <gtest/gtest.h>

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
