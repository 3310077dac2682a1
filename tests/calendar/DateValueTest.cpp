// The date value the calendar engine works on: serial numbers and weekdays.
#include <gtest/gtest.h>

#include "platform/DateValue.h"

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
    const SerialCase cases[] = {
        {1899, 12, 30, 0, 7},   {1899, 12, 31, 1, 1},   {1900, 1, 1, 2, 2},      {1900, 3, 1, 61, 5},
        {1901, 1, 1, 367, 3},   {2000, 1, 1, 36526, 7}, {2010, 11, 25, 40507, 5}, {2011, 5, 8, 40671, 1},
        {2050, 12, 31, 55153, 7}, {1800, 1, 1, -36522, 4},
    };
    for (const auto& c : cases) {
        const TDateTime t = EncodeDate(c.year, c.month, c.day);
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
