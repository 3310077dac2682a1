#pragma once
// The weekdays' names, one table for every window and message: ISO weekday
// numbers, 1 = Monday … 7 = Sunday. UTF-16, for QString::fromUtf16.
namespace plat {

// "星期一" … "星期日".
const char16_t* WeekdayName(int isoWeekday);
// "周一" … "周日".
const char16_t* ShortWeekdayName(int isoWeekday);

}  // namespace plat
