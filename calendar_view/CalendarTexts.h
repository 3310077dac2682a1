#pragma once
// What the calendar window asks the calendar engine, and the texts it builds
// from the answers. The engine speaks GB2312; ScreenText is where its bytes
// become screen text.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Colors.h"
#include "platform/DateValue.h"

namespace calview {

// The engine calls the window makes. They default to DateCn; a test may swap
// one to see how the window copes with an engine that fails.
struct CalendarEngine {
    CalendarEngine();

    std::function<std::string(DateTime)> LunarMonthName;
    std::function<std::string(DateTime)> LunarDayName;
    std::function<std::string(DateTime)> LunarHoliday;
    std::function<std::string(DateTime)> SolarTerm;
    std::function<std::string(DateTime)> Zodiac;
    std::function<std::string(DateTime)> YearStem;
    std::function<std::string(int, DateTime)> GregorianHoliday;
    std::function<std::string(std::uint16_t, DateTime)> ConstellationOfDay;
};

// GB2312 bytes from the engine as screen text.
QString ScreenText(const std::string& gb);

// The colours of the month view.
inline constexpr PackedColor kCellRed = RgbColor(255, 0, 0);         // weekend columns, first lunar day
inline constexpr PackedColor kCellBlack = RgbColor(0, 0, 0);         // weekday numbers
inline constexpr PackedColor kCellDarkGreen = RgbColor(0, 64, 0);    // weekday lunar day names
inline constexpr PackedColor kCellOrange = RgbColor(255, 128, 0);    // observances and festivals
inline constexpr PackedColor kCellBlue = RgbColor(83, 83, 255);      // solar terms

// The lunar line of a grid cell for day q of the month of x (c is that day):
// festival over term over observance over the lunar month's name on its first
// day over the lunar day name, each with its colour; the plain day name keeps
// the column's colour.
struct CellText {
    std::string text;  // GB2312
    PackedColor color;
};
CellText LunarCellText(const CalendarEngine& engine, int q, DateTime x, DateTime c, PackedColor columnColor);

// The information lines that describe one date d.
struct InfoLines {
    QString date;      // prefix and the date in the user's short date format
    QString lunar;     // stem and branch of the lunar year, "年", lunar month and day
    QString festival;  // term, festival and observance run together (may be empty)
};
InfoLines DescribeDate(const CalendarEngine& engine, DateTime d, const QString& prefix);

// Stem, branch and animal of the lunar year of x ("甲午马").
QString LunarYearText(const CalendarEngine& engine, DateTime x);

}  // namespace calview
