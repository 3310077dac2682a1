// The engine calls behind the calendar window and the texts built from them.
#include "calendar_view/CalendarTexts.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <exception>

#include "calendar/DateCn.h"
#include "platform/widgets/QtText.h"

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

// Whether a festival text names `holiday`: a holiday of two ("国庆节、中秋节")
// is named by either; a term names the holiday it begins ("清明" of "清明节").
bool NamesHoliday(const QString& festival, const QString& holiday)
{
    if (festival.isEmpty()) return false;
    for (const QString& part : holiday.split(QStringLiteral("、"), Qt::SkipEmptyParts))
        if (festival.contains(part) || part.startsWith(festival)) return true;
    return false;
}

}  // namespace

CalendarEngine::CalendarEngine()
    : lunarMonthName(DateCn::GetLunarMonthName),
      lunarDayName(DateCn::GetLunarDayName),
      lunarHoliday(DateCn::GetLunarHoliday),
      solarTerm(DateCn::GetSolarTerm),
      zodiac(DateCn::GetZodiac),
      yearStem(DateCn::GetYearStem),
      gregorianHoliday(DateCn::GetGregorianHoliday),
      constellationOfDay(DateCn::GetConstellationOfDay),
      workingDay([](DateTime d) {
          int year = 0, month = 0, day = 0;
          DecodeDate(d, year, month, day);
          return workdays::WorkingDays::Installed().InfoByLaw(QDate(year, month, day));
      })
{
}

QString WithFourDigitYear(const QString& format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || c != QLatin1Char('y')) {
            out += c;
            continue;
        }
        while (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('y')) ++i;
        out += QStringLiteral("yyyy");
    }
    return out;
}

QString ScreenText(const std::string& gb)
{
    return plat::FromGb(gb);
}

CellText LunarCellText(const CalendarEngine& engine, int day, DateTime shownDate, DateTime cellDate,
                       PackedColor columnColor)
{
    CellText cell{engine.lunarDayName(cellDate), columnColor};
    if (cell.text == GbFirstLunarDay()) cell = {engine.lunarMonthName(cellDate), kCellRed};
    // Every observance name has at least two characters.
    if (std::string s = engine.gregorianHoliday(day, shownDate); s.size() > 3) cell = {std::move(s), kCellOrange};
    if (std::string s = engine.solarTerm(cellDate); !s.empty()) cell = {std::move(s), kCellBlue};
    if (std::string s = engine.lunarHoliday(cellDate); !s.empty()) cell = {std::move(s), kCellOrange};
    return cell;
}

InfoLines DescribeDate(const CalendarEngine& engine, DateTime d, const QString& prefix)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(d, year, month, day);
    InfoLines lines;
    // The calendar spans 1900 to 2100: a two-digit year would name two dates.
    const QLocale locale;
    lines.date =
        prefix + locale.toString(QDate(year, month, day), WithFourDigitYear(locale.dateFormat(QLocale::ShortFormat)));
    lines.lunar = ScreenText(FirstChar(engine.yearStem(d)) + FirstChar(engine.zodiac(d)) + GbYear() +
                             engine.lunarMonthName(d) + engine.lunarDayName(d));
    const workdays::DayInfo workday = engine.workingDay(d);
    const std::string term = engine.solarTerm(d), lunarHoliday = engine.lunarHoliday(d),
                      observance = engine.gregorianHoliday(day, d);
    if (!workday.byLaw) {
        lines.festival = FestivalWithWorkday(ScreenText(term + lunarHoliday + observance), workday);
        return lines;
    }
    // A day off by law takes the longer text: the line keeps the lunar
    // festival and the names of the holiday, and leaves the day's other
    // terms and observances ("芒种", "环境日") to the cell's name and the
    // tooltip, so that it fits the strip.
    const auto naming = [&](const std::string& gb) {
        const QString name = ScreenText(gb).trimmed();
        return NamesHoliday(name, workday.holiday) ? name : QString();
    };
    lines.festival =
        FestivalWithWorkday(naming(term) + ScreenText(lunarHoliday).trimmed() + naming(observance), workday);
    return lines;
}

QString FestivalWithWorkday(const QString& festivalText, const workdays::DayInfo& info)
{
    using Kind = workdays::DayInfo::Kind;
    if (info.kind == Kind::Ordinary) return festivalText;
    const QString festival = festivalText.trimmed();
    if (festival.isEmpty()) return info.Text();
    if (info.kind == Kind::Workday) return festival + QLatin1Char(' ') + info.Mark();
    if (!NamesHoliday(festival, info.holiday)) return festival + QLatin1Char(' ') + info.Text();
    // A day off by law says so in full: that the days joining it are unknown.
    return festival + QLatin1Char(' ') + (info.byLaw ? QString::fromUtf16(workdays::kByLawText) : info.Mark());
}

QString DayToolTip(const CalendarEngine& engine, DateTime d)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(d, year, month, day);
    // The program speaks Chinese whatever the locale: the weekday too.
    const QString date = QLocale(QLocale::Chinese, QLocale::China)
                             .toString(QDate(year, month, day), QStringLiteral("yyyy年M月d日 dddd"));
    if (year < DateCn::kFirstYear || year > DateCn::kLastYear) return date;
    QStringList lines{date};
    try {
        lines << QStringLiteral("农历") + DescribeDate(engine, d, QString()).lunar;
        QStringList days;
        for (const std::string& gb : {engine.solarTerm(d), engine.lunarHoliday(d), engine.gregorianHoliday(day, d)}) {
            const QString name = ScreenText(gb).trimmed();
            if (!name.isEmpty()) days << name;
        }
        if (!days.isEmpty()) lines << days.join(QLatin1Char(' '));
        if (const QString workday = engine.workingDay(d).Text(); !workday.isEmpty()) lines << workday;
    } catch (const std::exception&) {
        return date;
    }
    return lines.join(QLatin1Char('\n'));
}

QString LunarYearText(const CalendarEngine& engine, DateTime date)
{
    return ScreenText(FirstChar(engine.yearStem(date)) + engine.zodiac(date));
}

}  // namespace calview
