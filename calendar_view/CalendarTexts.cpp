#include "calendar_view/CalendarTexts.h"

#include <QDate>
#include <QLocale>

#include "calendar/DateCn.h"
#include "platform/QtText.h"

namespace calview {
namespace {

// GB2312 texts the window compares with or adds to engine texts.
const std::string& GbFirstLunarDay()
{
    static const std::string s = plat::ToGb(QStringLiteral("初一"));
    return s;
}

const std::string& GbYear()
{
    static const std::string s = plat::ToGb(QStringLiteral("年"));
    return s;
}

// The first character of a GB2312 text: its first two bytes.
std::string FirstChar(const std::string& gb)
{
    return gb.substr(0, 2);
}

}  // namespace

CalendarEngine::CalendarEngine()
    : LunarMonthName(DateCn::GetLunarMonthName),
      LunarDayName(DateCn::GetLunarDayName),
      LunarHoliday(DateCn::GetLunarHoliday),
      SolarTerm(DateCn::GetSolarTerm),
      Zodiac(DateCn::GetZodiac),
      YearStem(DateCn::GetYearStem),
      GregorianHoliday(DateCn::GetGregorianHoliday),
      ConstellationOfDay(DateCn::GetConstellationOfDay)
{
}

QString ScreenText(const std::string& gb)
{
    return plat::FromGb(gb);
}

CellText LunarCellText(const CalendarEngine& engine, int q, DateTime x, DateTime c, PackedColor columnColor)
{
    CellText cell{engine.LunarDayName(c), columnColor};
    if (cell.text == GbFirstLunarDay()) cell = {engine.LunarMonthName(c), kCellRed};
    // Every observance name has at least two characters.
    if (std::string s = engine.GregorianHoliday(q, x); s.size() > 3) cell = {std::move(s), kCellOrange};
    if (std::string s = engine.SolarTerm(c); !s.empty()) cell = {std::move(s), kCellBlue};
    if (std::string s = engine.LunarHoliday(c); !s.empty()) cell = {std::move(s), kCellOrange};
    return cell;
}

InfoLines DescribeDate(const CalendarEngine& engine, DateTime d, const QString& prefix)
{
    int y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    InfoLines lines;
    lines.date = prefix + QLocale().toString(QDate(y, m, day), QLocale::ShortFormat);
    lines.lunar = ScreenText(FirstChar(engine.YearStem(d)) + FirstChar(engine.Zodiac(d)) + GbYear() +
                             engine.LunarMonthName(d) + engine.LunarDayName(d));
    lines.festival = ScreenText(engine.SolarTerm(d) + engine.LunarHoliday(d) + engine.GregorianHoliday(day, d));
    return lines;
}

QString LunarYearText(const CalendarEngine& engine, DateTime x)
{
    return ScreenText(FirstChar(engine.YearStem(x)) + engine.Zodiac(x));
}

}  // namespace calview
