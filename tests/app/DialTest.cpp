// Where the dial puts its numerals and the tips of its hands.
#include <gtest/gtest.h>

#include "app/Dial.h"

namespace {

using app::HandEnd;

TEST(Dial, RoundsHalvesToEven)
{
    EXPECT_EQ(app::RoundEven(26.5), 26);
    EXPECT_EQ(app::RoundEven(27.5), 28);
    EXPECT_EQ(app::RoundEven(-26.5), -26);
    EXPECT_EQ(app::RoundEven(14.667), 15);
}

TEST(Dial, NumeralPositions)
{
    struct Case {
        int r, n;
        QPoint pos;
    };
    // clang-format off
    const Case cases[] = {
        // Square dial, r = 34.
        {34, 1, {52, 6}}, {34, 2, {64, 18}}, {34, 3, {69, 35}}, {34, 4, {64, 52}}, {34, 5, {52, 64}},
        {34, 6, {35, 69}}, {34, 7, {18, 64}}, {34, 8, {6, 52}}, {34, 9, {1, 35}}, {34, 10, {6, 18}},
        {34, 11, {18, 6}}, {34, 12, {35, 1}},
        // Round dial, r = 43, at the quarters.
        {43, 3, {87, 44}}, {43, 6, {44, 87}}, {43, 9, {1, 44}}, {43, 12, {44, 1}},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(app::NumeralPos(c.n, c.r), c.pos) << "r=" << c.r << " n=" << c.n;
}

struct HandCase {
    int h;  // half-width: 44 square, 53 round
    int hour, minute, second;
    QPoint hourEnd, minuteEnd, secondEnd;
};

class HandEnds : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandEnds, AtTime)
{
    const HandCase& c = GetParam();
    const app::HandAngles a = app::AnglesAt(c.hour, c.minute, c.second);
    const double h = c.h;
    EXPECT_EQ(HandEnd(a.hour, h / 3, h / 2.6, c.h), c.hourEnd);
    EXPECT_EQ(HandEnd(a.minute, h / 2, h / 2, c.h), c.minuteEnd);
    EXPECT_EQ(HandEnd(a.second, h / 1.5, h / 1.5, c.h), c.secondEnd);
}

INSTANTIATE_TEST_SUITE_P(SquareAndRound, HandEnds,
                         ::testing::Values(HandCase{44, 3, 0, 0, {59, 44}, {44, 22}, {44, 15}},
                                           HandCase{44, 0, 0, 0, {44, 27}, {44, 22}, {44, 15}},
                                           HandCase{44, 12, 0, 0, {44, 27}, {44, 22}, {44, 15}},
                                           HandCase{44, 9, 30, 45, {30, 40}, {44, 66}, {15, 44}},
                                           HandCase{53, 3, 0, 0, {71, 53}, {53, 27}, {53, 18}},
                                           HandCase{53, 15, 15, 15, {71, 56}, {79, 53}, {88, 53}},
                                           HandCase{53, 6, 30, 0, {48, 73}, {53, 79}, {53, 18}},
                                           HandCase{53, 6, 45, 0, {46, 72}, {27, 53}, {53, 18}}));

}  // namespace
