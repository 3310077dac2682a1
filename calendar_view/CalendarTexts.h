#pragma once
// What the calendar window asks the calendar engine, and the texts it builds
// from the answers. The engine speaks GB2312; ScreenText is where its bytes
// become screen text.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "calendar/workdays/WorkingDays.h"
#include "platform/core/DateValue.h"
#include "platform/widgets/Colors.h"

namespace calview {

// The engine calls the window makes. They default to DateCn; a test may swap
// one to see how the window copes with an engine that fails.
struct CalendarEngine {
    CalendarEngine();

    std::function<std::string(DateTime)> lunarMonthName;
    std::function<std::string(DateTime)> lunarDayName;
    std::function<std::string(DateTime)> lunarHoliday;
    std::function<std::string(DateTime)> solarTerm;
    std::function<std::string(DateTime)> zodiac;
    std::function<std::string(DateTime)> yearStem;
    std::function<std::string(int, DateTime)> gregorianHoliday;
    std::function<std::string(std::uint16_t, DateTime)> constellationOfDay;
    // China's working days: whether a day is a day off (休) or an adjusted
    // working day (班). Defaults to the installed schedules, with the
    // holidays of the law in a year still to be announced (byLaw).
    std::function<workdays::DayInfo(DateTime)> workingDay;
};

// GB2312 bytes from the engine as screen text.
QString ScreenText(const std::string& gb);

// The colours of the month view.
inline constexpr PackedColor kCellRed = RgbColor(255, 0, 0);       // weekend columns, first lunar day
inline constexpr PackedColor kCellBlack = RgbColor(0, 0, 0);       // weekday numbers
inline constexpr PackedColor kCellDarkGreen = RgbColor(0, 64, 0);  // weekday lunar day names
inline constexpr PackedColor kCellOrange = RgbColor(255, 128, 0);  // observances and festivals
inline constexpr PackedColor kCellBlue = RgbColor(83, 83, 255);    // solar terms

// The lunar line of the grid cell of `day` of the month of `shownDate`
// (`cellDate` is that day): festival over term over observance over the lunar
// month's name on its first day over the lunar day name, each with its
// colour; the plain day name keeps the column's colour. The engine names
// the observance from the day and any date of its month.
struct CellText {
    std::string text;  // GB2312
    PackedColor color;
};
CellText LunarCellText(const CalendarEngine& engine, int day, DateTime shownDate, DateTime cellDate,
                       PackedColor columnColor);

// `format`, a date format of QLocale, with every year field written with four
// digits; quoted literal text stays as it is.
QString WithFourDigitYear(const QString& format);

// The information lines that describe one date d.
struct InfoLines {
    QString date;   // prefix and the date as the user's short date format orders it, with a four-digit year
    QString lunar;  // stem and branch of the lunar year, "年", lunar month and day
    // Term, festival and observance run together (may be empty), then for a
    // day off or an adjusted working day what it is (FestivalWithWorkday).
    // On a day off by law, of the term and the observance only those that
    // name the holiday: "芒种端午节环境日" is "端午节 法定假日（调休安排未公布）".
    QString festival;
};
InfoLines DescribeDate(const CalendarEngine& engine, DateTime d, const QString& prefix);

// A day's festival text followed by what the working-day schedule says of
// the day, short enough for the information strip: "调休上班" or "国庆节 休"
// alone; after a festival that already names the holiday only "休"
// ("中秋节 休", "清明 休"), after another one the holiday too ("除夕 春节 休"),
// and "班" after any festival ("情人节 班"). A holiday of the law in a year
// still to be announced reads "法定假日（调休安排未公布）" in place of "休"
// ("国庆节 法定假日（调休安排未公布）").
QString FestivalWithWorkday(const QString& festival, const workdays::DayInfo& info);

// What resting the pointer on the clock's face tells of the day of `d`: the
// full date with the weekday, the lunar date after "农历", the day's solar
// term and festivals where it has any, and a day off ("国庆节 休", "国庆节
// 法定假日（调休安排未公布）") or an adjusted working day ("调休上班") of China's
// schedules, one line each. Past the
// engine's years (1900 to 2100), or when it fails, the date line alone.
QString DayToolTip(const CalendarEngine& engine, DateTime d);

// Stem, branch and animal of the lunar year of a date ("甲午马").
QString LunarYearText(const CalendarEngine& engine, DateTime date);

}  // namespace calview
