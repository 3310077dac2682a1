// Walks every day from 1 January 1900 to 31 December 2100. These checks need
// no outside table: they hold for any calendar made by the rules.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestDates.h"

namespace {

const DateTime kFirst = EncodeDate(DateCn::kFirstYear, 1, 1);
const DateTime kLast = EncodeDate(DateCn::kLastYear, 12, 31);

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
    ASSERT_EQ(prev, 1201);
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
    EXPECT_EQ(prev, 1201);
    // 1900-2100 hold 74 leap months: 1 in 1900, 55 in 1901-2050 (2033's
    // included: it starts in December), 18 in 2051-2100.
    EXPECT_EQ(leapMonths, 74);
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
    EXPECT_EQ(newYears, 201);
}

// Every month of the table has exactly two term days, the first early and
// the second late in the month.
TEST(DateCnWholeRange, TwoTermsEveryMonth)
{
    for (int y = DateCn::kFirstYear; y <= DateCn::kLastYear; ++y) {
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

// The rules of the calendar, on every lunar year of the range: a lunar year
// (正月初一 to the next) has 12 or 13 months; one of 13 has exactly one leap
// month, one of 12 none; a leap month holds no principal term (中气, the
// even-numbered terms); the winter solstice lies in the regular 11th month.
TEST(DateCnWholeRange, LunarYearsFollowTheRules)
{
    int months = 0, leaps = 0, years = 0;
    bool inLeapMonth = false, leapHoldsPrincipal = false;
    for (DateTime t = kFirst; t <= kLast; t += 1) {
        int y = 0, m = 0, d = 0;
        DecodeDate(t, y, m, d);
        const int code = DateCn::GetLunarMonthDay(t);
        const int term = DateCn::SolarTermIndex(y, m, d);
        if (term == 24) ASSERT_EQ(MonthOf(code), 11) << "winter solstice " << y << ": " << code;
        if (DayOf(code) == 1) {
            if (inLeapMonth) ASSERT_FALSE(leapHoldsPrincipal) << "leap month before " << y << '-' << m << '-' << d;
            if (code == 101) {
                if (years > 0) {
                    ASSERT_TRUE(months == 12 || months == 13) << "lunar year ending " << y << ": " << months;
                    ASSERT_EQ(leaps, months - 12) << "lunar year ending " << y;
                }
                ++years;
                months = leaps = 0;
            }
            ++months;
            inLeapMonth = code < 0;
            leapHoldsPrincipal = false;
            leaps += inLeapMonth;
        }
        if (inLeapMonth && term != 0 && term % 2 == 0) leapHoldsPrincipal = true;
    }
    EXPECT_EQ(years, 201);
}

// The 24 terms come in their order, each 14 to 16 days after the one
// before, with no term lost or doubled over the two centuries.
TEST(DateCnWholeRange, TermsFollowEachOtherInOrder)
{
    int last = 0, count = 0;
    DateTime lastDay = 0;
    for (DateTime t = kFirst; t <= kLast; t += 1) {
        int y = 0, m = 0, d = 0;
        DecodeDate(t, y, m, d);
        const int term = DateCn::SolarTermIndex(y, m, d);
        if (term == 0) continue;
        if (count > 0) {
            ASSERT_EQ(term, last % 24 + 1) << y << '-' << m << '-' << d;
            ASSERT_GE(t - lastDay, 14) << y << '-' << m << '-' << d;
            ASSERT_LE(t - lastDay, 16) << y << '-' << m << '-' << d;
        } else {
            ASSERT_EQ(term, 1);  // 小寒 of 1900
        }
        last = term;
        lastDay = t;
        ++count;
    }
    EXPECT_EQ(count, 24 * 201);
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
