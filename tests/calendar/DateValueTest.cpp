// The date value the calendar engine works on: serial numbers and weekdays.
#include <gtest/gtest.h>

#include "platform/core/DateValue.h"

namespace {

struct SerialCase {
    int year;
    int month;
    int day;
    double serial;
    int weekday;  // 1 = Sunday ... 7 = Saturday
};

TEST(DateValue, SerialNumbersAndWeekdays)
{
    // clang-format off
    const SerialCase cases[] = {
        {1899, 12, 30, 0, 7},   {1899, 12, 31, 1, 1},   {1900, 1, 1, 2, 2},      {1900, 3, 1, 61, 5},
        {1901, 1, 1, 367, 3},   {2000, 1, 1, 36526, 7}, {2010, 11, 25, 40507, 5}, {2011, 5, 8, 40671, 1},
        {2050, 12, 31, 55153, 7}, {1800, 1, 1, -36522, 4},
    };
    // clang-format on
    for (const auto& c : cases) {
        const DateTime t = EncodeDate(c.year, c.month, c.day);
        // Noon of the day (time of day on dates before 1899 is left aside).
        const double noon = c.serial >= 0 ? 0.5 : 0.0;
        EXPECT_EQ(t, c.serial) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(DayOfWeek(t + noon), c.weekday) << c.year << '-' << c.month << '-' << c.day;
        int y = 0, m = 0, d = 0;
        DecodeDate(c.serial + noon, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day) << c.serial;
    }
}

}  // namespace

namespace {

// Every day from 1600 to 2400 decodes to the date it was encoded from, with
// consecutive serial numbers.
TEST(DateValue, EncodeDecodeRoundTrip)
{
    DateTime expected = EncodeDate(1600, 1, 1);
    for (int y = 1600; y <= 2400; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                const DateTime t = EncodeDate(y, m, d);
                ASSERT_EQ(t, expected) << y << '-' << m << '-' << d;
                int yy = 0, mm = 0, dd = 0;
                DecodeDate(t + 0.999, yy, mm, dd);
                ASSERT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d) << t;
                expected += 1;
            }
        }
    }
}

}  // namespace
