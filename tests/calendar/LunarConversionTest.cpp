// Gregorian helpers and the conversion of a date into its lunar code.
#include <gtest/gtest.h>

#include "TestDates.h"

namespace {

struct GregorianCase {
    Ymd date;
    int dayOfYear;
};

TEST(DateCnGregorian, SplitsDateAndCountsDayOfYear)
{
    // clang-format off
    const GregorianCase cases[] = {
        {{2011, 1, 1}, 1},     {{2011, 3, 1}, 60},    {{2012, 3, 1}, 61},    {{2011, 12, 31}, 365},
        {{2012, 12, 31}, 366}, {{2000, 12, 31}, 366}, {{1900, 3, 1}, 60},    {{2100, 12, 31}, 365},
        {{1901, 1, 1}, 1},     {{2050, 12, 31}, 365}, {{2004, 2, 29}, 60},   {{1999, 9, 9}, 252},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A time of day late in the evening must not move the date.
        for (const double time : {0.0, 0.5, 0.99999}) {
            const DateTime t = c.date.Date() + time;
            EXPECT_EQ(DateCn::GetYear(t), c.date.year) << c.date << " +" << time;
            EXPECT_EQ(DateCn::GetMonth(t), c.date.month) << c.date << " +" << time;
            EXPECT_EQ(DateCn::GetDay(t), c.date.day) << c.date << " +" << time;
            EXPECT_EQ(DateCn::GetDayOfYear(t), c.dayOfYear) << c.date << " +" << time;
        }
    }
}

struct LunarCase {
    Ymd date;
    int code;
};

// Range ends, new years, month ends and the leap months of the table.
// clang-format off
const LunarCase kLunarCases[] = {
    // Range ends.
    {{1899, 12, 31}, 0},
    {{1900, 1, 1}, 1201},
    {{1900, 12, 31}, 1110},
    {{1901, 1, 1}, 1111},
    {{1901, 2, 18}, 1230},
    {{1901, 2, 19}, 101},
    {{2050, 12, 31}, 1118},
    {{2051, 1, 1}, 1119},
    {{2100, 12, 31}, 1201},
    {{2101, 1, 1}, 0},
    {{1850, 6, 1}, 0},
    // 1 January in 冬月 and in 腊月, and new years.
    {{2000, 1, 1}, 1125},
    {{2000, 2, 4}, 1229},
    {{2000, 2, 5}, 101},
    {{2011, 1, 1}, 1127},
    {{2011, 1, 3}, 1129},
    {{2011, 1, 4}, 1201},
    {{2011, 2, 2}, 1230},
    {{2011, 2, 3}, 101},
    {{1957, 1, 31}, 101},
    {{1966, 1, 21}, 101},
    {{1985, 2, 20}, 101},
    {{2023, 1, 22}, 101},
    {{2034, 2, 19}, 101},
    // Leap second month of 2004.
    {{2004, 3, 20}, 230},
    {{2004, 3, 21}, -201},
    // Leap fourth month of 2020, 29 days long.
    {{2020, 5, 22}, 430},
    {{2020, 5, 23}, -401},
    {{2020, 6, 20}, -429},
    {{2020, 6, 21}, 501},
    // Leap tenth month of 1984.
    {{1984, 11, 22}, 1030},
    {{1984, 11, 23}, -1001},
    // Leap eleventh month that starts in 2033 and goes on into 2034, where
    // it is the month in progress on 1 January.
    {{2033, 12, 21}, 1130},
    {{2033, 12, 22}, -1101},
    {{2033, 12, 31}, -1110},
    {{2034, 1, 1}, -1111},
    {{2034, 1, 19}, -1129},
    {{2034, 1, 20}, 1201},
};
// clang-format on

TEST(DateCnLunar, ConvertsKnownDays)
{
    for (const auto& c : kLunarCases) {
        EXPECT_EQ(DateCn::GetLunarMonthDay(c.date.Date()), c.code) << c.date;
        EXPECT_EQ(DateCn::GetLunarMonthDay(c.date.Date() + 0.999), c.code) << c.date << " late in the day";
    }
}

// Days moved by the corrected rows of 1989 and 2013: the new moons of
// 2 August 1989 (00:06) and 8 June 2013 (23:57) fall on these civil days.
TEST(DateCnLunar, CorrectedNewMoons)
{
    // clang-format off
    const LunarCase cases[] = {
        {{1989, 7, 3}, 601},  {{1989, 8, 1}, 630}, {{1989, 8, 2}, 701},
        {{1989, 8, 30}, 729}, {{1989, 8, 31}, 801},
        {{2013, 5, 10}, 401}, {{2013, 6, 7}, 429}, {{2013, 6, 8}, 501},
        {{2013, 7, 7}, 530},  {{2013, 7, 8}, 601},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(DateCn::GetLunarMonthDay(c.date.Date()), c.code) << c.date;
}

}  // namespace
