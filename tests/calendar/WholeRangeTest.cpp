// Walks every day from 1 January 1901 to 31 December 2050.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestDates.h"

namespace {

const DateTime kFirst = EncodeDate(1901, 1, 1);
const DateTime kLast = EncodeDate(2050, 12, 31);

int MonthOf(int code)
{
    return code / 100;
}
int DayOf(int code)
{
    return std::abs(code % 100);
}

// Each day continues its lunar month, or starts day 1 of the next month after
// day 29 or 30; a leap month -m follows m, and m + 1 follows -m.
TEST(DateCnWholeRange, LunarCodesRunContinuously)
{
    int prev = DateCn::GetLunarMonthDay(kFirst);
    ASSERT_EQ(prev, 1111);
    int leapMonths = 0;
    for (DateTime t = kFirst + 1; t <= kLast; t += 1) {
        const int code = DateCn::GetLunarMonthDay(t);
        const int m = MonthOf(code), pm = MonthOf(prev);
        const int d = DayOf(code), pd = DayOf(prev);
        ASSERT_TRUE(m != 0 && std::abs(m) <= 12 && d >= 1 && d <= 30) << code << " on day " << t;
        if (d == 1) {
            ASSERT_TRUE(pd == 29 || pd == 30) << prev << " -> " << code << " on day " << t;
            if (m < 0) {
                ASSERT_EQ(-m, pm) << "leap month must follow its regular twin, day " << t;
                ++leapMonths;
            } else {
                ASSERT_EQ(m, std::abs(pm) % 12 + 1) << prev << " -> " << code << " on day " << t;
            }
        } else {
            ASSERT_EQ(code, prev < 0 ? prev - 1 : prev + 1) << "day " << t;
        }
        prev = code;
    }
    EXPECT_EQ(prev, 1118);
    // 1901-2050 hold 55 leap months, 2033's included (it starts in December).
    EXPECT_EQ(leapMonths, 55);
}

// Texts that depend on the lunar year stay consistent with the codes on
// every day: the animal changes on 正月初一 and only there, 除夕 is the day
// before it, 春节 is 正月初一, and the names are always one character pair.
TEST(DateCnWholeRange, YearTextsFollowLunarNewYear)
{
    std::string prevZodiac = DateCn::GetZodiac(kFirst);
    std::string prevStem = DateCn::GetYearStem(kFirst);
    int newYears = 0;
    for (DateTime t = kFirst + 1; t <= kLast; t += 1) {
        const int code = DateCn::GetLunarMonthDay(t);
        const std::string zodiac = DateCn::GetZodiac(t);
        const std::string stem = DateCn::GetYearStem(t);
        const bool newYear = code == 101;
        newYears += newYear;
        ASSERT_EQ(zodiac != prevZodiac, newYear) << "day " << t;
        ASSERT_EQ(stem != prevStem, newYear) << "day " << t;
        const std::string festival = DateCn::GetLunarHoliday(t - 1);
        ASSERT_EQ(Utf8(festival) == "除夕", newYear) << "day before " << t;
        ASSERT_EQ(Utf8(DateCn::GetLunarHoliday(t)) == "春节", newYear) << "day " << t;
        ASSERT_EQ(DateCn::GetLunarMonthName(t).size(), 4u) << "day " << t;
        ASSERT_EQ(DateCn::GetLunarDayName(t).size(), 4u) << "day " << t;
        ASSERT_EQ(stem.size(), 2u) << "day " << t;
        prevZodiac = zodiac;
        prevStem = stem;
    }
    EXPECT_EQ(newYears, 150);
}

// Every month of the table has exactly two term days, the first early and
// the second late in the month.
TEST(DateCnWholeRange, TwoTermsEveryMonth)
{
    for (int y = 1901; y <= 2050; ++y) {
        for (int m = 1; m <= 12; ++m) {
            int first = 0, second = 0;
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                const int i = DateCn::SolarTermIndex(y, m, d);
                if (i == 0) continue;
                if (i == 2 * m - 1) {
                    EXPECT_EQ(first, 0) << y << '-' << m;
                    first = d;
                } else {
                    EXPECT_EQ(i, 2 * m) << y << '-' << m << '-' << d;
                    EXPECT_EQ(second, 0) << y << '-' << m;
                    second = d;
                }
            }
            EXPECT_TRUE(first >= 3 && first <= 9) << y << '-' << m << ": " << first;
            EXPECT_TRUE(second >= 18 && second <= 24) << y << '-' << m << ": " << second;
        }
    }
}

}  // namespace

namespace {

// The engine splits dates on its own (a quicker way for 1901-2099); its day
// of the year, term days and signs must agree with the date value's split on
// every day, also around the ends of that quicker span.
TEST(DateCnWholeRange, DateSplitAgreesWithDateValue)
{
    int expectedDayOfYear = 0;
    for (DateTime t = EncodeDate(1899, 12, 1); t <= EncodeDate(2101, 1, 31); t += 1) {
        int y = 0, m = 0, d = 0;
        DecodeDate(t, y, m, d);
        expectedDayOfYear = m == 1 && d == 1 ? 1 : expectedDayOfYear + 1;
        if (y == 1899) continue;  // the count starts on 1 January 1900
        const DateTime late = t + 0.999;
        ASSERT_EQ(DateCn::GetDayOfYear(late), expectedDayOfYear) << y << '-' << m << '-' << d;
        ASSERT_EQ(DateCn::GetSolarTerm(late).empty(), DateCn::SolarTermIndex(y, m, d) == 0)
            << y << '-' << m << '-' << d;
        ASSERT_EQ(DateCn::GetConstellation(late), DateCn::GetConstellationOfDay(d, EncodeDate(y, m, 1)))
            << y << '-' << m << '-' << d;
    }
}

}  // namespace
