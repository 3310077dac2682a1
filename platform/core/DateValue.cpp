#include "platform/core/DateValue.h"

#include <cmath>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Hot.h"

namespace {

// Day number of 1899-12-30, counting 0001-01-01 (proleptic Gregorian) as 0.
constexpr std::int64_t kEpochOffset = 693593;

std::int64_t DaysBeforeYear(int y)
{
    const std::int64_t p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
}

// Days from 1 March of the year 0 (proleptic Gregorian) to 1899-12-30.
constexpr std::int64_t kDaysFromMarch0000 = 693899;

int DaysBeforeMonth(int year, int month)
{
    static const int cum[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return cum[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

// The whole days of a date value, rounded down (as std::floor, without a
// library call: the date functions are called for every day of a view).
std::int64_t DayNumber(DateTime d)
{
    const auto n = static_cast<std::int64_t>(d);
    return static_cast<DateTime>(n) > d ? n - 1 : n;
}

}  // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : len[month - 1];
}

bool TryEncodeDate(int year, int month, int day, DateTime& out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    const std::int64_t n = DaysBeforeYear(year) + DaysBeforeMonth(year, month) + day - 1;
    out = static_cast<DateTime>(n - kEpochOffset);
    return true;
}

PLAT_EVERY_SECOND DateTime EncodeDate(int year, int month, int day)
{
    DateTime d = 0;
    if (!TryEncodeDate(year, month, day, d))
        throw plat::EConvertError("Invalid argument to date encode: " + std::to_string(year) + "-" +
                                  std::to_string(month) + "-" + std::to_string(day));
    return d;
}

PLAT_EVERY_SECOND DateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw plat::EConvertError("Invalid argument to time encode");
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

void DecodeDate(DateTime d, int& year, int& month, int& day)
{
    // Count years from 1 March, so that the leap day ends each counted year:
    // then a day of a 400-year era gives year, month and day by plain
    // division, without searching (the calendar views decode every day they
    // show many times over).
    const std::int64_t z = DayNumber(d) + kDaysFromMarch0000;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);                    // 0 .. 146096
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0 .. 399
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // 0 .. 365, 1 March = 0
    const unsigned mp = (5 * doy + 2) / 153;                                     // 0 .. 11, March = 0
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(era * 400 + yoe + (month <= 2 ? 1 : 0));
}

PLAT_EVERY_SECOND void DecodeTime(DateTime d, int& hour, int& minute, int& second, int& msec)
{
    const double frac = d - std::floor(d);
    auto ms = static_cast<std::int64_t>(std::llround(frac * 86400000.0));
    if (ms >= 86400000) ms = 86399999;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(DateTime d)
{
    // 30 December 1899 (day 0) was a Saturday.
    const std::int64_t n = DayNumber(d);
    return static_cast<int>(((n % 7) + 7 + 6) % 7) + 1;
}

DateTime DateOf(DateTime d)
{
    return std::floor(d);
}
