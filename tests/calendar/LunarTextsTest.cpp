// Lunar month and day names and the traditional festivals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDates.h"

namespace {

struct NameCase {
    Ymd date;
    const char* month;
    const char* day;
};

TEST(DateCnLunarNames, MonthAndDayNames)
{
    // clang-format off
    const NameCase cases[] = {
        {{1901, 1, 1}, "冬月", "十一"},  {{2011, 2, 2}, "腊月", "三十"},  {{2011, 2, 3}, "正月", "初一"},
        {{2011, 9, 12}, "八月", "十五"}, {{2011, 10, 5}, "九月", "初九"}, {{2011, 11, 25}, "冬月", "初一"},
        {{2011, 11, 24}, "十月", "廿九"},
        {{2004, 3, 21}, "闰二", "初一"}, {{2020, 5, 23}, "闰四", "初一"}, {{2020, 6, 20}, "闰四", "廿九"},
        {{2020, 6, 21}, "五月", "初一"}, {{1984, 11, 23}, "闰十", "初一"}, {{2033, 12, 22}, "闰冬", "初一"},
        {{2034, 1, 1}, "闰冬", "十一"},  {{2034, 1, 20}, "腊月", "初一"}, {{2050, 12, 31}, "冬月", "十八"},
        {{1900, 1, 1}, "腊月", "初一"},  {{2100, 12, 31}, "腊月", "初一"},
        // Outside 1900-2100 there is no lunar date.
        {{1899, 12, 31}, "", ""},        {{2101, 1, 1}, "", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(DateCn::GetLunarMonthName(c.date.Date())), c.month) << c.date;
        EXPECT_EQ(Utf8(DateCn::GetLunarDayName(c.date.Date() + 0.75)), c.day) << c.date;
    }
}

struct FestivalCase {
    Ymd date;
    const char* festival;
};

TEST(DateCnFestivals, FestivalDays)
{
    // clang-format off
    const FestivalCase cases[] = {
        {{2011, 2, 3}, "春节"},
        {{2011, 2, 2}, "除夕"},      // 腊月三十
        {{2006, 1, 28}, "除夕"},     // 腊月廿九, the last day of that lunar year
        {{2011, 2, 1}, ""},          // 腊月廿九 of a 30-day 腊月
        {{2011, 1, 11}, "腊八节"},
        {{2011, 2, 17}, "元宵节"},
        {{2011, 6, 6}, "端午节"},
        {{2011, 8, 6}, "七夕节"},
        {{2011, 9, 12}, "中秋节"},
        {{2011, 10, 5}, "重阳节"},
        {{2011, 10, 11}, ""},        // 九月十五
        {{2011, 3, 19}, ""},         // 二月十五
        {{2011, 2, 4}, ""},          // 正月初二
        // Leap months hold no festivals.
        {{2020, 5, 27}, ""},         // 闰四 初五
        {{2020, 6, 25}, "端午节"},   // 五月初五
        {{2006, 8, 30}, ""},         // 闰七 初七
        {{2006, 7, 31}, "七夕节"},   // 七月初七
        {{2034, 1, 27}, "腊八节"},   // 腊月初八 after the leap 冬月
        {{2034, 2, 18}, "除夕"},
        // Moved by the corrected new moons of 1989 and 2013.
        {{1989, 8, 8}, "七夕节"},
        {{1989, 8, 7}, ""},
        {{2013, 6, 12}, "端午节"},
        {{2013, 6, 13}, ""},
        {{2050, 12, 31}, ""},
        {{1901, 2, 18}, "除夕"},
        {{1900, 12, 31}, ""},
        {{1900, 1, 30}, "除夕"},
        {{1900, 1, 8}, "腊八节"},
        // Range ends: the day after 31 December 2100 has no lunar month.
        {{2100, 12, 31}, ""},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(Utf8(DateCn::GetLunarHoliday(c.date.Date() + 0.5)), c.festival) << c.date;
}

TEST(DateCnFestivals, LabaFallsTwiceIn2022AndNeverIn2023)
{
    std::vector<std::string> in2022;
    for (DateTime t = EncodeDate(2022, 1, 1); t <= EncodeDate(2023, 12, 31); t += 1) {
        if (Utf8(DateCn::GetLunarHoliday(t)) != "腊八节") continue;
        int y = 0, m = 0, d = 0;
        DecodeDate(t, y, m, d);
        EXPECT_EQ(y, 2022) << "腊八节 on " << y << '-' << m << '-' << d;
        in2022.push_back(std::to_string(m) + "-" + std::to_string(d));
    }
    EXPECT_EQ(in2022, (std::vector<std::string>{"1-10", "12-30"}));
    EXPECT_EQ(Utf8(DateCn::GetLunarHoliday(EncodeDate(2024, 1, 18))), "腊八节");
}

}  // namespace
