#pragma once
// Dates of the calendar window's months: a month's length and a date whose
// day is held within its month.
#include "platform/core/DateValue.h"

namespace calview {

// Days of the Gregorian month of a date (28 to 31); the time of day plays no
// part.
int DaysInMonthOf(DateTime date);

// The date year-month-day with the day limited to the month's length: the
// calendar keeps the day last chosen while the user moves to shorter months,
// and marks the month's last day instead. The month must be 1 to 12 and the
// day at least 1.
DateTime ClampedDate(int year, int month, int day);

}  // namespace calview
