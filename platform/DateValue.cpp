/*
 * Converts between calendar fields and a TDateTime, whose whole part counts days from 1899-12-30
 * and whose fraction is the part of the day gone by. Encoding sums the days before the year, the
 * month and the day, then subtracts kEpochOffset; decoding adds the offset back and divides by
 * ever shorter cycles. A date and a time are encoded apart and may be added together.
 */
#include "platform/DateValue.h"

#include <cmath>
#include <string>

#include "platform/Errors.h"

namespace {

// Day number of 1899-12-30, counting 0001-01-01 (proleptic Gregorian) as 0.
constexpr std::int64_t kEpochOffset = 693593;

std::int64_t DaysBeforeYear(int y)
{
    // Only completed years count. For 1900, p is 1899 and the sum is 693135 + 474 - 18 + 4 =
    // 693595, so 1900-01-01 becomes day 2 after the offset.
    const std::int64_t p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
}

// Days of a common year before each month.
constexpr int kCumDays[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int DaysBeforeMonth(int year, int month)
{
    // Indexes the table unchecked, so the month must already be 1 to 12.
    return kCumDays[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

std::int64_t DayNumber(TDateTime d)
{
    // Floor rather than a cast, which would round dates before the epoch toward zero: -0.25
    // belongs to day -1.
    return static_cast<std::int64_t>(std::floor(d));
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

bool TryEncodeDate(int year, int month, int day, TDateTime& out)
{
    // The month is tested before the day, and out stays untouched on failure.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    const std::int64_t n = DaysBeforeYear(year) + DaysBeforeMonth(year, month) + day - 1;
    out = static_cast<TDateTime>(n - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime d = 0;
    if (!TryEncodeDate(year, month, day, d))
        throw plat::EConvertError("Invalid argument to date encode: " + std::to_string(year) + "-" +
                                  std::to_string(month) + "-" + std::to_string(day));
    return d;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw plat::EConvertError("Invalid argument to time encode");
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

void DecodeDate(TDateTime d, int& year, int& month, int& day)
{
    std::int64_t n = DayNumber(d) + kEpochOffset;  // days since 0001-01-01
    // 400-year cycles of 146097 days, then centuries, 4-year cycles, years.
    const std::int64_t c400 = n / 146097;
    n %= 146097;
    std::int64_t c100 = n / 36524;
    // The last day of a 400-year cycle, such as 2000-12-31, leaves n = 146096 = 4 * 36524 and
    // would land in a fifth century.
    if (c100 == 4) c100 = 3;
    n -= c100 * 36524;
    const std::int64_t c4 = n / 1461;
    n %= 1461;
    std::int64_t y1 = n / 365;
    // Likewise day 1460 of a 4-year cycle, 31 December of its leap year, divides to 4 but belongs
    // to the fourth year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    year = static_cast<int>(c400 * 400 + c100 * 100 + c4 * 4 + y1 + 1);
    // n is now the day of the year from 0. No month is longer than 32 days,
    // so n / 32 + 1 is the month or the one before it.
    const int doy = static_cast<int>(n);
    const int leap = IsLeapYear(year) ? 1 : 0;
    const auto before = [leap](int m) { return kCumDays[m - 1] + (m > 2 ? leap : 0); };
    month = doy / 32 + 1;
    // Day 59 of a common year gives 59 / 32 + 1 = 2; March starts at 59, so the month moves on to
    // 3 and the day is 1.
    if (month < 12 && doy >= before(month + 1)) ++month;
    day = doy - before(month) + 1;
}

void DecodeTime(TDateTime d, int& hour, int& minute, int& second, int& msec)
{
    const double frac = d - std::floor(d);
    auto ms = static_cast<std::int64_t>(std::llround(frac * 86400000.0));
    // Rounding can reach a full 24 hours; the date is not carried here, so the time is held at
    // 23:59:59.999.
    if (ms >= 86400000) ms = 86399999;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime d)
{
    // 30 December 1899 (day 0) was a Saturday.
    const std::int64_t n = DayNumber(d);
    // Sunday is 1 and Saturday 7. Adding 7 keeps the remainder positive before the epoch: day -1
    // gives (-1 + 13) % 7 + 1 = 6, a Friday.
    return static_cast<int>(((n % 7) + 7 + 6) % 7) + 1;
}

TDateTime DateOf(TDateTime d)
{
    return std::floor(d);
}
