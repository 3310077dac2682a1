// The calendar beyond the tables it once had: 1900 and 2051-2100, generated
// from the astronomy like the rest. The facts here agree with the published
// Chinese calendars of those years.
#include <gtest/gtest.h>

#include <string>

#include "TestDates.h"

namespace {

// 正月初一 of a dozen years spread over the new range, with the day before
// it, the last of the old lunar year.
TEST(DateCnBeyond, LunarNewYearsDays)
{
    // clang-format off
    const Ymd newYears[] = {
        {1900, 1, 31}, {2051, 2, 11}, {2055, 1, 28}, {2057, 2, 4},  {2060, 2, 2},  {2066, 1, 26},
        {2072, 2, 19}, {2077, 1, 24}, {2083, 2, 17}, {2088, 1, 24}, {2094, 2, 15}, {2100, 2, 9},
    };
    // clang-format on
    for (const Ymd& y : newYears) {
        EXPECT_EQ(DateCn::GetLunarMonthDay(y.Date()), 101) << y;
        EXPECT_EQ(Utf8(DateCn::GetLunarHoliday(y.Date())), "春节") << y;
        const int eve = DateCn::GetLunarMonthDay(y.Date() - 1);
        EXPECT_TRUE(eve == 1229 || eve == 1230) << y << ": " << eve;
        EXPECT_EQ(Utf8(DateCn::GetLunarHoliday(y.Date() - 1)), "除夕") << y;
    }
}

struct LunarCase {
    Ymd date;
    int code;
};

// Leap months: their first and last days and the days around them.
TEST(DateCnBeyond, LeapMonths)
{
    // clang-format off
    const LunarCase cases[] = {
        // 闰八月 of 1900.
        {{1900, 9, 23}, 830},  {{1900, 9, 24}, -801}, {{1900, 10, 22}, -829}, {{1900, 10, 23}, 901},
        // 闰八月 of 2052.
        {{2052, 9, 22}, 830},  {{2052, 9, 23}, -801}, {{2052, 10, 21}, -829}, {{2052, 10, 22}, 901},
        // 闰三月 of 2061.
        {{2061, 4, 19}, 329},  {{2061, 4, 20}, -301}, {{2061, 5, 18}, -329},  {{2061, 5, 19}, 401},
        // 闰二月 of 2099.
        {{2099, 3, 21}, 230},  {{2099, 3, 22}, -201}, {{2099, 4, 19}, -229},  {{2099, 4, 20}, 301},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(DateCn::GetLunarMonthDay(c.date.Date()), c.code) << c.date;
    EXPECT_EQ(Utf8(DateCn::GetLunarMonthName(EncodeDate(2061, 4, 20))), "闰三");
    EXPECT_EQ(Utf8(DateCn::GetLunarMonthName(EncodeDate(2099, 3, 22))), "闰二");
}

// Every solar term of a year at each end of the range, in order 小寒 to 冬至.
TEST(DateCnBeyond, SolarTermsOf1900And2100)
{
    // clang-format off
    const Ymd terms1900[24] = {
        {1900, 1, 6},   {1900, 1, 20},  {1900, 2, 4},   {1900, 2, 19},  {1900, 3, 6},   {1900, 3, 21},
        {1900, 4, 5},   {1900, 4, 20},  {1900, 5, 6},   {1900, 5, 21},  {1900, 6, 6},   {1900, 6, 22},
        {1900, 7, 7},   {1900, 7, 23},  {1900, 8, 8},   {1900, 8, 23},  {1900, 9, 8},   {1900, 9, 23},
        {1900, 10, 9},  {1900, 10, 24}, {1900, 11, 8},  {1900, 11, 23}, {1900, 12, 7},  {1900, 12, 22},
    };
    const Ymd terms2100[24] = {
        {2100, 1, 5},   {2100, 1, 20},  {2100, 2, 4},   {2100, 2, 18},  {2100, 3, 5},   {2100, 3, 20},
        {2100, 4, 5},   {2100, 4, 20},  {2100, 5, 5},   {2100, 5, 21},  {2100, 6, 5},   {2100, 6, 21},
        {2100, 7, 7},   {2100, 7, 23},  {2100, 8, 7},   {2100, 8, 23},  {2100, 9, 7},   {2100, 9, 23},
        {2100, 10, 8},  {2100, 10, 23}, {2100, 11, 7},  {2100, 11, 22}, {2100, 12, 7},  {2100, 12, 22},
    };
    // clang-format on
    for (const auto* year : {terms1900, terms2100})
        for (int i = 0; i < 24; ++i) {
            const Ymd& d = year[i];
            EXPECT_EQ(DateCn::SolarTermIndex(d.year, d.month, d.day), i + 1) << d;
            EXPECT_EQ(DateCn::SolarTermIndex(d.year, d.month, d.day - 1), 0) << d << " - 1";
        }
    EXPECT_EQ(Utf8(DateCn::GetSolarTerm(EncodeDate(1900, 1, 6))), "小寒");
    EXPECT_EQ(Utf8(DateCn::GetSolarTerm(EncodeDate(2100, 12, 22) + 0.9)), "冬至");
}

struct NearMidnight {
    Ymd day;   // the day the calendar gives the new moon or the term
    int term;  // 0 for a new moon
};

// Every new moon and term of 1900-2100 whose computed moment lies within ten
// minutes of a Beijing midnight, on the day the published calendars give it.
// Each is the UTC+8 day of its moment, except three new moons of 1914-1920,
// which the calendars of that time put a day earlier.
TEST(DateCnBeyond, MomentsNearMidnight)
{
    // clang-format off
    const NearMidnight cases[] = {
        {{1906, 4, 24}, 0},  // 1906-04-24 00:06:25 Beijing
        {{1911, 5, 7}, 9},  // 1911-05-07 00:00:23 Beijing
        {{1912, 1, 7}, 1},  // 1912-01-07 00:07:34 Beijing
        {{1912, 10, 9}, 19},  // 1912-10-09 00:06:48 Beijing
        {{1913, 9, 23}, 18},  // 1913-09-23 23:52:48 Beijing
        {{1914, 11, 17}, 0},  // 1914-11-18 00:01:40 UTC+8, decided: a day earlier
        {{1916, 2, 3}, 0},  // 1916-02-04 00:05:14 UTC+8, decided: a day earlier
        {{1917, 5, 21}, 10},  // 1917-05-21 23:58:37 Beijing
        {{1917, 12, 8}, 23},  // 1917-12-08 00:01:05 Beijing
        {{1920, 11, 10}, 0},  // 1920-11-11 00:04:47 UTC+8, decided: a day earlier
        {{1923, 2, 19}, 4},  // 1923-02-19 23:59:45 Beijing
        {{1924, 3, 5}, 0},  // 1924-03-05 23:57:31 Beijing
        {{1927, 9, 9}, 17},  // 1927-09-09 00:05:30 Beijing
        {{1928, 6, 22}, 12},  // 1928-06-22 00:06:27 Beijing
        {{1928, 10, 13}, 0},  // 1928-10-13 23:56:10 Beijing
        {{1928, 10, 23}, 20},  // 1928-10-23 23:54:33 Beijing
        {{1933, 7, 23}, 0},  // 1933-07-23 00:03:03 Beijing
        {{1942, 9, 10}, 0},  // 1942-09-10 23:52:39 Beijing
        {{1945, 11, 22}, 22},  // 1945-11-22 23:55:13 Beijing
        {{1947, 2, 4}, 3},  // 1947-02-04 23:50:24 Beijing
        {{1948, 3, 5}, 5},  // 1948-03-05 23:57:56 Beijing
        {{1950, 4, 20}, 8},  // 1950-04-20 23:59:09 Beijing
        {{1950, 6, 15}, 0},  // 1950-06-15 23:52:46 Beijing
        {{1951, 12, 23}, 24},  // 1951-12-23 00:00:05 Beijing
        {{1953, 8, 10}, 0},  // 1953-08-10 00:09:55 Beijing
        {{1954, 2, 3}, 0},  // 1954-02-03 23:55:22 Beijing
        {{1955, 2, 22}, 0},  // 1955-02-22 23:54:16 Beijing
        {{1956, 2, 20}, 4},  // 1956-02-20 00:04:41 Beijing
        {{1967, 12, 2}, 0},  // 1967-12-02 00:09:39 Beijing
        {{1975, 9, 23}, 18},  // 1975-09-23 23:55:12 Beijing
        {{1978, 9, 3}, 0},  // 1978-09-03 00:08:53 Beijing
        {{1978, 11, 23}, 22},  // 1978-11-23 00:04:37 Beijing
        {{1979, 1, 20}, 2},  // 1979-01-20 23:59:56 Beijing
        {{1979, 5, 21}, 10},  // 1979-05-21 23:53:52 Beijing
        {{1980, 2, 5}, 3},  // 1980-02-05 00:09:29 Beijing
        {{1981, 3, 6}, 5},  // 1981-03-06 00:05:08 Beijing
        {{1982, 1, 6}, 1},  // 1982-01-06 00:02:35 Beijing
        {{1983, 4, 20}, 8},  // 1983-04-20 23:50:10 Beijing
        {{1984, 7, 22}, 14},  // 1984-07-22 23:58:13 Beijing
        {{1987, 8, 24}, 16},  // 1987-08-24 00:09:51 Beijing
        {{1987, 12, 7}, 23},  // 1987-12-07 23:52:13 Beijing
        {{1988, 2, 17}, 0},  // 1988-02-17 23:54:15 Beijing
        {{1989, 8, 2}, 0},  // 1989-08-02 00:05:34 Beijing
        {{1989, 9, 7}, 17},  // 1989-09-07 23:53:55 Beijing
        {{2006, 6, 26}, 0},  // 2006-06-26 00:05:15 Beijing
        {{2008, 5, 21}, 10},  // 2008-05-21 00:00:52 Beijing
        {{2009, 3, 27}, 0},  // 2009-03-27 00:05:54 Beijing
        {{2011, 11, 23}, 22},  // 2011-11-23 00:07:47 Beijing
        {{2012, 1, 21}, 2},  // 2012-01-21 00:09:49 Beijing
        {{2012, 8, 17}, 0},  // 2012-08-17 23:54:24 Beijing
        {{2013, 6, 8}, 0},  // 2013-06-08 23:56:19 Beijing
        {{2013, 7, 22}, 14},  // 2013-07-22 23:55:57 Beijing
        {{2014, 3, 6}, 5},  // 2014-03-06 00:02:13 Beijing
        {{2016, 7, 7}, 13},  // 2016-07-07 00:03:19 Beijing
        {{2018, 11, 8}, 0},  // 2018-11-08 00:02:00 Beijing
        {{2019, 3, 7}, 0},  // 2019-03-07 00:03:55 Beijing
        {{2019, 6, 21}, 12},  // 2019-06-21 23:54:11 Beijing
        {{2020, 12, 7}, 23},  // 2020-12-07 00:09:26 Beijing
        {{2021, 12, 21}, 24},  // 2021-12-21 23:59:13 Beijing
        {{2023, 5, 19}, 0},  // 2023-05-19 23:53:11 Beijing
        {{2026, 2, 18}, 4},  // 2026-02-18 23:51:48 Beijing
        {{2027, 2, 6}, 0},  // 2027-02-06 23:56:00 Beijing
        {{2029, 7, 11}, 0},  // 2029-07-11 23:50:55 Beijing
        {{2030, 2, 3}, 0},  // 2030-02-03 00:07:22 Beijing
        {{2035, 5, 5}, 9},  // 2035-05-05 23:54:43 Beijing
        {{2035, 8, 7}, 15},  // 2035-08-07 23:54:07 Beijing
        {{2037, 4, 16}, 0},  // 2037-04-16 00:07:30 Beijing
        {{2040, 10, 8}, 19},  // 2040-10-08 00:05:14 Beijing
        {{2042, 7, 23}, 14},  // 2042-07-23 00:06:02 Beijing
        {{2045, 4, 19}, 8},  // 2045-04-19 23:52:34 Beijing
        {{2045, 7, 7}, 13},  // 2045-07-07 00:07:48 Beijing
        {{2047, 3, 6}, 5},  // 2047-03-06 00:05:00 Beijing
        {{2048, 6, 20}, 12},  // 2048-06-20 23:53:38 Beijing
        {{2051, 3, 20}, 6},  // 2051-03-20 23:58:52 Beijing
        {{2051, 9, 7}, 17},  // 2051-09-07 23:51:00 Beijing
        {{2054, 12, 22}, 24},  // 2054-12-22 00:09:38 Beijing
        {{2055, 6, 5}, 11},  // 2055-06-05 23:55:33 Beijing
        {{2056, 5, 15}, 0},  // 2056-05-15 00:05:59 Beijing
        {{2057, 9, 29}, 0},  // 2057-09-29 00:00:03 Beijing
        {{2059, 2, 19}, 4},  // 2059-02-19 00:04:53 Beijing
        {{2060, 9, 24}, 0},  // 2060-09-24 23:53:17 Beijing
        {{2070, 3, 12}, 0},  // 2070-03-12 23:51:54 Beijing
        {{2080, 3, 5}, 5},  // 2080-03-05 00:04:45 Beijing
        {{2082, 1, 20}, 2},  // 2082-01-20 00:05:24 Beijing
        {{2082, 7, 25}, 0},  // 2082-07-25 23:54:05 Beijing
        {{2083, 2, 3}, 3},  // 2083-02-03 23:57:58 Beijing
        {{2084, 3, 19}, 6},  // 2084-03-19 23:59:04 Beijing
        {{2084, 6, 5}, 11},  // 2084-06-05 00:02:21 Beijing
        {{2085, 1, 4}, 1},  // 2085-01-04 23:55:55 Beijing
        {{2087, 12, 22}, 24},  // 2087-12-22 00:08:08 Beijing
        {{2089, 9, 4}, 0},  // 2089-09-04 23:57:32 Beijing
        {{2089, 10, 23}, 20},  // 2089-10-23 00:05:00 Beijing
        {{2092, 2, 19}, 4},  // 2092-02-19 00:05:36 Beijing
        {{2093, 11, 6}, 21},  // 2093-11-06 23:55:23 Beijing
        {{2097, 5, 5}, 9},  // 2097-05-05 00:07:48 Beijing
        {{2097, 8, 7}, 0},  // 2097-08-07 23:59:38 Beijing
        {{2098, 8, 26}, 0},  // 2098-08-26 23:52:26 Beijing
        {{2099, 5, 21}, 10},  // 2099-05-21 00:07:55 Beijing
        {{2099, 6, 19}, 0},  // 2099-06-19 00:09:57 Beijing
    };
    // clang-format on
    for (const auto& c : cases) {
        const DateTime t = c.day.Date();
        if (c.term == 0) {
            EXPECT_EQ(std::abs(DateCn::GetLunarMonthDay(t)) % 100, 1) << c.day;
            EXPECT_GE(std::abs(DateCn::GetLunarMonthDay(t - 1)) % 100, 29) << c.day;
        } else {
            int y = 0, m = 0, d = 0;
            DecodeDate(t, y, m, d);
            EXPECT_EQ(DateCn::SolarTermIndex(y, m, d), c.term) << c.day;
            DecodeDate(t - 1, y, m, d);
            EXPECT_EQ(DateCn::SolarTermIndex(y, m, d), 0) << c.day << " - 1";
            DecodeDate(t + 1, y, m, d);
            EXPECT_EQ(DateCn::SolarTermIndex(y, m, d), 0) << c.day << " + 1";
        }
    }
}

}  // namespace
