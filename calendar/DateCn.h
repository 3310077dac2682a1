#pragma once
// DateCn: the Chinese calendar engine. Pure functions of a date value for the
// Gregorian years 1900 to 2100: lunar month and day, their names, traditional
// festivals, solar terms, the stem and zodiac animal of the lunar year, the
// western sign and the Gregorian observance of a day. Its tables are
// generated from the true new moons and solar terms (calendar/generator/).
//
// All texts are std::string holding GB2312 bytes (two bytes a character);
// "no text" is the empty string. The time of day of a date value never
// changes a result. Nothing here keeps state or throws.
#include <cstdint>
#include <string>

#include "platform/core/DateValue.h"  // DateTime, EncodeDate, DecodeDate, ...

namespace DateCn {

// The Gregorian years the lunar dates and the solar terms cover.
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;

// Gregorian year, month (1-12) and day of month (1-31) of the date.
std::uint16_t GetYear(DateTime date);
std::uint16_t GetMonth(DateTime date);
std::uint16_t GetDay(DateTime date);
// Day number within the Gregorian year, 1 for 1 January.
std::int32_t GetDayOfYear(DateTime date);

// The lunar date as a code: month * 100 + day (101 = 正月初一,
// 1230 = 腊月三十), negated for a leap month (-401 = 闰四月初一),
// 0 for a date outside kFirstYear-kLastYear. Month = code / 100 (truncated, negative for
// a leap month), day = |code % 100|.
std::int32_t GetLunarMonthDay(DateTime date);

// "正月" ... "十月", "冬月", "腊月"; a leap month is "闰" + the number alone
// ("闰四", "闰冬"). Empty outside the years covered.
std::string GetLunarMonthName(DateTime date);
// "初一" ... "三十". Empty outside the years covered.
std::string GetLunarDayName(DateTime date);
// "春节", "元宵节", "端午节", "七夕节", "中秋节", "重阳节", "腊八节", "除夕",
// only in regular (not leap) months; otherwise empty.
std::string GetLunarHoliday(DateTime date);

// Number 1-24 of the solar term falling on that day (2m-1 early in month m,
// 2m late in it), 0 for no term or a year outside those covered.
std::uint16_t SolarTermIndex(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// Name of the solar term of the date ("小寒" ... "冬至"), or empty.
std::string GetSolarTerm(DateTime date);

// Earthly branch and animal ("子鼠" ... "亥猪") and heavenly stem ("甲" ...
// "癸") of the lunar year the date lies in.
std::string GetZodiac(DateTime date);
std::string GetYearStem(DateTime date);

// Observance of day `day` of the date's month and year ("元旦节", "母亲节",
// ...), or empty. `day` must exist in that month.
std::string GetGregorianHoliday(int day, DateTime date);
// Western sign of day `day` of the date's month ("摩羯座" ... "射手座").
std::string GetConstellationOfDay(std::uint16_t day, DateTime date);
// Western sign of the date.
std::string GetConstellation(DateTime date);

}  // namespace DateCn
