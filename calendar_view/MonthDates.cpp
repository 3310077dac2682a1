// Month lengths and dates held within their month, for the calendar window.
#include "calendar_view/MonthDates.h"

namespace calview {

int DaysInMonthOf(DateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return DaysInMonth(year, month);
}

DateTime ClampedDate(int year, int month, int day)
{
    const int days = DaysInMonth(year, month);
    if (day > days) day = days;
    return EncodeDate(year, month, day);
}

}  // namespace calview
