#include "calendar/workdays/StatutoryHolidays.h"

#include <QStringList>

#include "calendar/DateCn.h"

namespace workdays {
namespace {

// The days one text of the law gives off.
struct Law {
    QDate from;           // in force from
    int labourDays;       // 5-1 and the days after
    int nationalDays;     // 10-1 and the days after
    bool newYearsEve;     // 除夕 is a day of 春节
    int springDays;       // 正月初一 and the days after
    bool lunarFestivals;  // 清明节, 端午节 and 中秋节
};

// The text of 1949, its revisions of 1999, 2007, 2013 and 2024, each from the
// day it took effect.
const Law kLaws[] = {
    {QDate(1950, 1, 1), 1, 2, false, 3, false}, {QDate(1999, 9, 18), 3, 3, false, 3, false},
    {QDate(2008, 1, 1), 1, 3, true, 2, true},   {QDate(2014, 1, 1), 1, 3, false, 3, true},
    {QDate(2025, 1, 1), 2, 3, true, 3, true},
};

// The solar term 清明, early in April.
constexpr int kQingming = 7;

int LunarCode(QDate date)
{
    return DateCn::GetLunarMonthDay(EncodeDate(date.year(), date.month(), date.day()));
}

}  // namespace

QString StatutoryHoliday(QDate date)
{
    if (!date.isValid() || date.year() < DateCn::kFirstYear || date.year() > DateCn::kLastYear) return {};
    const Law* law = nullptr;
    for (const Law& text : kLaws)
        if (date >= text.from) law = &text;
    if (!law) return {};
    const int month = date.month(), day = date.day();
    // A leap month's days have a negative code and are no festival.
    const int lunar = LunarCode(date);
    QStringList names;
    if (month == 1 && day == 1) names << QStringLiteral("元旦");
    if ((lunar > 100 && lunar <= 100 + law->springDays) || (law->newYearsEve && LunarCode(date.addDays(1)) == 101))
        names << QStringLiteral("春节");
    if (law->lunarFestivals && DateCn::SolarTermIndex(date.year(), month, day) == kQingming)
        names << QStringLiteral("清明节");
    if (month == 5 && day <= law->labourDays) names << QStringLiteral("劳动节");
    if (law->lunarFestivals && lunar == 505) names << QStringLiteral("端午节");
    if (law->lunarFestivals && lunar == 815) names << QStringLiteral("中秋节");
    if (month == 10 && day <= law->nationalDays) names << QStringLiteral("国庆节");
    return names.join(QStringLiteral("、"));
}

}  // namespace workdays
