// Month lengths, and dates whose day is held within a shorter month.
#include <gtest/gtest.h>

#include "calendar_view/MonthDates.h"

namespace {

using calview::ClampedDate;
using calview::DaysInMonthOf;

TEST(MonthDates, DaysInMonthAndClampedDate)
{
    struct {
        int year, month, days;
    } const cases[] = {{2015, 1, 31}, {2015, 4, 30}, {2015, 2, 28},  {2012, 2, 29}, {2000, 2, 29},
                       {1900, 2, 28}, {2100, 2, 28}, {2015, 12, 31}, {2015, 0, 0},  {2015, 13, 0}};
    for (const auto& c : cases) {
        // The length the clamping relies on, 0 for a month outside 1 to 12.
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
        if (c.days > 0) {
            EXPECT_EQ(DaysInMonthOf(EncodeDate(c.year, c.month, 1) + 0.5), c.days);
            EXPECT_EQ(ClampedDate(c.year, c.month, 31), EncodeDate(c.year, c.month, c.days));
        }
    }
    EXPECT_EQ(ClampedDate(2013, 2, 31), EncodeDate(2013, 2, 28));
    EXPECT_EQ(ClampedDate(2012, 2, 31), EncodeDate(2012, 2, 29));
    EXPECT_EQ(ClampedDate(2015, 4, 30), EncodeDate(2015, 4, 30));
    EXPECT_EQ(ClampedDate(2015, 4, 1), EncodeDate(2015, 4, 1));
}

}  // namespace
