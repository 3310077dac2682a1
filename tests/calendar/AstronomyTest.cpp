// The astronomy the tables are generated from, against published moments
// and positions.
#include <gtest/gtest.h>

#include <cmath>

#include "calendar/generator/Astronomy.h"
#include "calendar/generator/LunisolarTables.h"

namespace {

double At(int year, int month, int day, int hour, int minute, int second = 0)
{
    return calgen::JulianDay(year, month, day) + (hour + minute / 60.0 + second / 3600.0) / 24.0;
}

// Positions from the worked examples of Meeus, Astronomical Algorithms
// (2nd ed.): the Sun by VSOP87 at 1992 October 13.0 TT (ex. 25.b, apparent
// 199°54'21.818"), the Moon at 1992 April 12.0 TT (ex. 47.a, apparent
// 133.167265°, from a series good to about 10").
TEST(CalendarAstronomy, ApparentLongitudes)
{
    EXPECT_NEAR(calgen::SunApparentLongitude(2448908.5), 199.0 + 54.0 / 60 + 21.818 / 3600, 1.0 / 3600);
    EXPECT_NEAR(calgen::MoonApparentLongitude(2448724.5), 133.167265, 10.0 / 3600);
}

struct Moment {
    double expectedUT;
    double toleranceSeconds;
};

// New moons and seasons as published to the minute (UT) by the US Naval
// Observatory; a minute's rounding and delta T allow 40 seconds.
TEST(CalendarAstronomy, NewMoonsAndSeasons)
{
    const double newMoons[] = {
        At(2017, 8, 21, 18, 30), At(2013, 6, 8, 15, 56), At(1989, 8, 1, 16, 6),
        At(2000, 1, 6, 18, 14),  At(2024, 4, 8, 18, 21), At(2024, 2, 9, 22, 59),
    };
    for (const double expected : newMoons)
        EXPECT_NEAR((calgen::NewMoonNear(expected + 3) - expected) * 86400, 0, 40) << std::fixed << expected;

    struct Season {
        double degrees;
        double expected;
    };
    const Season seasons[] = {
        {270, At(2000, 12, 21, 13, 37)}, {0, At(2000, 3, 20, 7, 35)},   {270, At(2012, 12, 21, 11, 12)},
        {0, At(2024, 3, 20, 3, 6)},      {90, At(2024, 6, 20, 20, 51)},
    };
    for (const Season& s : seasons)
        EXPECT_NEAR((calgen::SunReachesLongitude(s.degrees, s.expected - 5) - s.expected) * 86400, 0, 40)
            << std::fixed << s.expected;
}

// Meeus ex. 49.a: the new moon of 1977 February 18 at 3h37m42s TT by his
// approximate method; the exact instant is 3h37m40s TT.
TEST(CalendarAstronomy, NewMoonInTerrestrialTime)
{
    const double ut = calgen::NewMoonNear(At(1977, 2, 18, 3, 0));
    const double tt = ut + calgen::DeltaTSeconds(calgen::DecimalYear(ut)) / 86400;
    EXPECT_NEAR((tt - At(1977, 2, 18, 3, 37, 40)) * 86400, 0, 5);
}

// Delta T, from the observed values where they are known (1900: -2.8 s,
// 1950: 29.1 s, 2000: 63.8 s) to the forecast.
TEST(CalendarAstronomy, DeltaT)
{
    EXPECT_NEAR(calgen::DeltaTSeconds(1900.0), -2.8, 0.5);
    EXPECT_NEAR(calgen::DeltaTSeconds(1950.0), 29.1, 0.5);
    EXPECT_NEAR(calgen::DeltaTSeconds(2000.0), 63.8, 0.5);
    EXPECT_GT(calgen::DeltaTSeconds(2100.0), calgen::DeltaTSeconds(2050.0));
    // The pieces of the model meet without a jump.
    for (const double year : {1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0})
        EXPECT_NEAR(calgen::DeltaTSeconds(year - 1e-6), calgen::DeltaTSeconds(year), 1.0) << year;
}

// Beijing days: a moment a second before midnight at UTC+8 (16:00 UT)
// belongs to the day before.
TEST(CalendarAstronomy, BeijingDays)
{
    const long day = calgen::BeijingDayNumber(At(2057, 9, 28, 16, 0, 1));
    int y = 0, m = 0, d = 0;
    calgen::GregorianDate(day, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20570929);
    calgen::GregorianDate(calgen::BeijingDayNumber(At(2057, 9, 28, 15, 59, 59)), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20570928);
    EXPECT_NEAR(calgen::MinutesAfterBeijingMidnight(At(2057, 9, 28, 16, 3)), 3, 1e-6);
}

// The month of a computed calendar that begins on a Gregorian day, or null.
const calgen::LunarMonth* MonthBeginning(const calgen::Calendar& c, int year, int month, int day)
{
    const long n = static_cast<long>(calgen::JulianDay(year, month, day) + 0.5);
    for (const calgen::LunarMonth& m : c.months)
        if (m.firstDay == n) return &m;
    return nullptr;
}

// The rules on the calendar computed for a few years: 2033-2034 hold the
// leap month that only the full rule finds (闰冬, after a year of 13 months
// in which the first month without a principal term comes after the
// solstice month), 2020 a leap fourth month.
TEST(CalendarRules, LeapMonthsFromTheRule)
{
    const calgen::Calendar c = calgen::ComputeCalendar(2033, 2034, {});
    const calgen::LunarMonth* leap = MonthBeginning(c, 2033, 12, 22);
    ASSERT_NE(leap, nullptr);
    EXPECT_TRUE(leap->leap);
    EXPECT_EQ(leap->number, 11);
    const calgen::LunarMonth* after = MonthBeginning(c, 2034, 1, 20);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->leap);
    EXPECT_EQ(after->number, 12);

    const calgen::Calendar c2020 = calgen::ComputeCalendar(2020, 2020, {});
    const calgen::LunarMonth* leap4 = MonthBeginning(c2020, 2020, 5, 23);
    ASSERT_NE(leap4, nullptr);
    EXPECT_TRUE(leap4->leap);
    EXPECT_EQ(leap4->number, 4);
    int leaps = 0;
    for (const calgen::LunarMonth& m : c2020.months) leaps += m.leap;
    EXPECT_EQ(leaps, 1);
}

// A decision moves a new moon to the day the calendars of its time gave it:
// 十月初一 of 1914 on 17 November, though the moment is 00:01:40 on the 18th
// at UTC+8.
TEST(CalendarRules, DecisionsMoveTheirDayOnly)
{
    const calgen::Calendar computed = calgen::ComputeCalendar(1914, 1914, {});
    ASSERT_NE(MonthBeginning(computed, 1914, 11, 18), nullptr);
    EXPECT_EQ(MonthBeginning(computed, 1914, 11, 17), nullptr);
    const calgen::Calendar decided = calgen::ComputeCalendar(1914, 1914, calgen::OfficialDecisions());
    const calgen::LunarMonth* tenth = MonthBeginning(decided, 1914, 11, 17);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->number, 10);
    EXPECT_EQ(MonthBeginning(decided, 1914, 11, 18), nullptr);
    ASSERT_EQ(computed.months.size(), decided.months.size());
    int moved = 0;
    for (std::size_t i = 0; i < computed.months.size(); ++i)
        moved += computed.months[i].firstDay != decided.months[i].firstDay;
    // That one and 正月初一 of 1916 (3 February), the other decided day
    // among the months computed (to the spring of 1916); nothing else moves.
    EXPECT_EQ(moved, 2);
}

}  // namespace
