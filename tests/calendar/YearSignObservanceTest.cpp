// Stem and zodiac animal of the lunar year, western signs and Gregorian
// observances.
#include <gtest/gtest.h>

#include "TestDates.h"

namespace {

struct YearCase {
    Ymd date;
    const char* zodiac;
    const char* stem;
};

TEST(DateCnYear, StemAndAnimalChangeOnLunarNewYear)
{
    // clang-format off
    const YearCase cases[] = {
        {{2011, 2, 2}, "寅虎", "庚"},   // 腊月三十
        {{2011, 2, 3}, "卯兔", "辛"},   // 正月初一
        {{2011, 1, 1}, "寅虎", "庚"},   // 冬月
        {{2011, 10, 1}, "卯兔", "辛"},
        {{2011, 12, 31}, "卯兔", "辛"}, // late in the same lunar year
        {{1901, 1, 1}, "子鼠", "庚"},
        {{1960, 1, 27}, "亥猪", "己"},
        {{1960, 1, 28}, "子鼠", "庚"},
        {{1960, 12, 31}, "子鼠", "庚"},
        {{2019, 2, 4}, "戌狗", "戊"},
        {{2019, 2, 5}, "亥猪", "己"},
        {{2019, 9, 30}, "亥猪", "己"},
        {{2033, 12, 15}, "丑牛", "癸"}, // 冬月
        {{2034, 1, 1}, "丑牛", "癸"},   // 闰冬
        {{2034, 1, 20}, "丑牛", "癸"},  // 腊月初一
        {{2034, 2, 18}, "丑牛", "癸"},  // 腊月三十
        {{2034, 2, 19}, "寅虎", "甲"},
        {{2024, 2, 9}, "卯兔", "癸"},
        {{2024, 2, 10}, "辰龙", "甲"},
        {{1972, 6, 1}, "子鼠", "壬"},
        {{1974, 6, 1}, "寅虎", "甲"},
        {{1900, 1, 30}, "亥猪", "己"},  // 腊月三十 of 己亥
        {{1900, 1, 31}, "子鼠", "庚"},
        {{2051, 1, 1}, "午马", "庚"},   // 冬月 of 庚午
        {{2100, 2, 8}, "未羊", "己"},
        {{2100, 2, 9}, "申猴", "庚"},
        // Outside the lunar table the Gregorian year counts.
        {{2101, 1, 1}, "酉鸡", "辛"},
        {{1899, 6, 1}, "亥猪", "己"},
        {{1899, 12, 1}, "亥猪", "己"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(DateCn::GetZodiac(c.date.Date() + 0.5)), c.zodiac) << c.date;
        EXPECT_EQ(Utf8(DateCn::GetYearStem(c.date.Date() + 0.5)), c.stem) << c.date;
    }
}

struct ObservanceCase {
    Ymd date;
    const char* observance;
};

TEST(DateCnObservances, FixedAndWeekdayObservances)
{
    // clang-format off
    const ObservanceCase cases[] = {
        {{2011, 1, 1}, "元旦节"},  {{2011, 2, 14}, "情人节"}, {{2011, 3, 22}, "水日"},   {{1950, 3, 22}, "水日"},
        {{2011, 3, 23}, "气象日"}, {{2011, 4, 1}, "愚人节"},  {{2011, 7, 1}, "建党节"},  {{2011, 8, 1}, "建军节"},
        {{2011, 9, 10}, "教师节"}, {{2011, 10, 1}, "国庆节"}, {{2011, 10, 31}, "万圣节"}, {{2011, 11, 17}, "大学生"},
        {{2011, 12, 24}, "平安夜"}, {{2011, 12, 25}, "圣诞节"}, {{2011, 5, 13}, ""},       {{2011, 8, 2}, ""},
        // Second Sunday of May, also over 红十字 and 护士节.
        {{2011, 5, 8}, "母亲节"},  {{2012, 5, 8}, "红十字"},  {{2013, 5, 12}, "母亲节"}, {{2011, 5, 12}, "护士节"},
        {{2017, 5, 14}, "母亲节"}, {{2011, 5, 1}, "劳动节"},  {{2011, 5, 15}, "家庭日"}, // third Sunday
        // Third Sunday of June.
        {{2011, 6, 19}, "父亲节"}, {{2015, 6, 21}, "父亲节"}, {{2015, 6, 14}, ""},       {{2011, 6, 26}, "反毒品"},
        // Fourth Thursday of November.
        {{2011, 11, 24}, "感恩节"}, {{2012, 11, 22}, "感恩节"}, {{2013, 11, 28}, "感恩节"}, {{2013, 11, 21}, ""},
        {{2010, 11, 25}, "感恩节"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The month view passes the date of the month on show and the day of
        // the cell; the day's own date must give the same.
        const DateTime first = EncodeDate(c.date.year, c.date.month, 1);
        EXPECT_EQ(Utf8(DateCn::GetGregorianHoliday(c.date.day, first)), c.observance) << c.date;
        EXPECT_EQ(Utf8(DateCn::GetGregorianHoliday(c.date.day, c.date.Date() + 0.5)), c.observance) << c.date;
    }
}

struct SignCase {
    int month;
    int day;
    const char* sign;
};

TEST(DateCnSigns, SignsAroundEveryChange)
{
    // clang-format off
    const SignCase cases[] = {
        {1, 1, "摩羯座"},   {1, 19, "摩羯座"},  {1, 20, "水瓶座"},  {2, 18, "水瓶座"},  {2, 19, "双鱼座"},
        {2, 29, "双鱼座"},  {3, 20, "双鱼座"},  {3, 21, "白羊座"},  {4, 19, "白羊座"},  {4, 20, "金牛座"},
        {5, 20, "金牛座"},  {5, 21, "双子座"},  {6, 21, "双子座"},  {6, 22, "巨蟹座"},  {7, 22, "巨蟹座"},
        {7, 23, "狮子座"},  {8, 22, "狮子座"},  {8, 23, "处女座"},  {8, 24, "处女座"},  {9, 22, "处女座"},
        {9, 23, "天秤座"},  {10, 23, "天秤座"}, {10, 24, "天蝎座"}, {11, 21, "天蝎座"}, {11, 22, "射手座"},
        {12, 21, "射手座"}, {12, 22, "摩羯座"}, {12, 31, "摩羯座"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Ymd d{2012, c.month, c.day};
        EXPECT_EQ(Utf8(DateCn::GetConstellation(d.Date() + 0.5)), c.sign) << d;
        // Of a day of the month on show, whatever day the date itself is.
        const DateTime other = EncodeDate(2012, c.month, c.day == 1 ? 2 : 1);
        EXPECT_EQ(Utf8(DateCn::GetConstellationOfDay(c.day, other)), c.sign) << d;
    }
}

}  // namespace
