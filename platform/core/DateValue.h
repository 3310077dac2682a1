#pragma once
// The date value: days since 30 December 1899, with the time of day as the
// fraction. Weekdays run 1 = Sunday to 7 = Saturday.
#include <cstdint>

using DateTime = double;

// Throws plat::EConvertError for a date that does not exist.
DateTime EncodeDate(int year, int month, int day);
// Throws plat::EConvertError for a time out of range.
DateTime EncodeTime(int hour, int minute, int second, int msec = 0);
// True and the date value when year-month-day exists, false otherwise.
bool TryEncodeDate(int year, int month, int day, DateTime& out);

void DecodeDate(DateTime d, int& year, int& month, int& day);
void DecodeTime(DateTime d, int& hour, int& minute, int& second, int& msec);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(DateTime d);
// The calendar date alone (time of day dropped).
DateTime DateOf(DateTime d);

bool IsLeapYear(int year);
// Days of the month (28 to 31); 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);
