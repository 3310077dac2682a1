#pragma once
// The facts of a date that the repeats are decided by, behind one
// interface: whether it is a working day, and its Chinese lunar date with
// the length of its lunar month and whether that month is a leap month.
// The program gives the calendar engine's lunar dates and the installed
// holiday schedule; tests may give facts of their own.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "scheduler/model/Repeat.h"

namespace sched {

// A date of the Chinese lunar calendar.
struct LunarDay {
    int month = 1;       // 1 (正月) to 12 (腊月)
    int day = 1;         // 1 (初一) to 30 (三十)
    bool leap = false;   // a day of a leap month (闰月)
    int monthDays = 30;  // 29 or 30: the length of its month
    bool operator==(const LunarDay&) const = default;
};

struct DayFacts {
    using LunarRule = std::function<std::optional<LunarDay>(QDate)>;

    // The Chinese calendar engine's lunar dates (1900-01-31 to 2100-12-31)
    // with `workingDays` (Monday to Friday by default): a working-days rule
    // stands for these facts wherever they are asked for.
    DayFacts();
    DayFacts(WorkingDayRule workingDays);  // NOLINT(google-explicit-constructor)
    // Facts of one's own, for tests.
    DayFacts(WorkingDayRule workingDays, LunarRule lunar);

    bool IsWorkingDay(QDate date) const;
    std::optional<LunarDay> Lunar(QDate date) const { return lunar ? lunar(date) : std::nullopt; }

    WorkingDayRule workingDays;
    // The lunar date of a date; nothing outside the calendar's years.
    LunarRule lunar;
};

// The last date the Chinese calendar engine gives a lunar date for.
QDate LastLunarDate();

// "正月", "二月" … "冬月", "腊月"; "闰二月" for a leap month.
QString LunarMonthName(int month, bool leap = false);
// "初一" … "初十", "十一" … "二十", "廿一" … "廿九", "三十".
QString LunarDayName(int day);
// "正月初八", "闰二月初一".
QString LunarDateName(const LunarDay& lunar);

// A date as the dialogs and messages show it: "2027-02-14 星期日 正月初八",
// without the lunar date where the calendar gives none.
QString DateText(QDate date, const DayFacts& facts);

}  // namespace sched
