#include "scheduler/model/DayFacts.h"

#include <cstdlib>

#include "calendar/DateCn.h"

namespace sched {
namespace {

// The engine's lunar code of a date (month * 100 + day, negated in a leap
// month; 0 outside its years).
int LunarCode(QDate date)
{
    if (date.year() < DateCn::kFirstYear || date.year() > DateCn::kLastYear) return 0;
    return DateCn::GetLunarMonthDay(EncodeDate(date.year(), date.month(), date.day()));
}

std::optional<LunarDay> EngineLunar(QDate date)
{
    const int code = LunarCode(date);
    if (code == 0) return std::nullopt;
    LunarDay lunar{std::abs(code) / 100, std::abs(code) % 100, code < 0, 30};
    // The day that would be the month's 三十 is either that or the next
    // month's 初一. At the calendar's end the length is not known: 30, so
    // that a 三十 runs only on a 三十.
    const int probe = LunarCode(date.addDays(30 - lunar.day));
    if (probe != 0 && std::abs(probe) % 100 == 1) lunar.monthDays = 29;
    return lunar;
}

}  // namespace

bool DayFacts::IsWorkingDay(QDate date) const
{
    return workingDays.isWorkingDay ? workingDays.isWorkingDay(date) : date.dayOfWeek() <= 5;
}

DayFacts::DayFacts() : DayFacts(WorkingDayRule::MondayToFriday()) {}

DayFacts::DayFacts(WorkingDayRule rule) : workingDays(std::move(rule)), lunar(EngineLunar) {}

DayFacts::DayFacts(WorkingDayRule rule, LunarRule lunarRule) : workingDays(std::move(rule)), lunar(std::move(lunarRule))
{
}

QDate LastLunarDate()
{
    return QDate(DateCn::kLastYear, 12, 31);
}

QString LunarMonthName(int month, bool leap)
{
    static const char16_t* const kNames[] = {u"正", u"二", u"三", u"四", u"五", u"六",
                                             u"七", u"八", u"九", u"十", u"冬", u"腊"};
    if (month < 1 || month > 12) return {};
    return (leap ? QStringLiteral("闰") : QString()) + QString::fromUtf16(kNames[month - 1]) + QStringLiteral("月");
}

QString LunarDayName(int day)
{
    static const char16_t* const kDigits[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十"};
    if (day < 1 || day > 30) return {};
    if (day == 10) return QStringLiteral("初十");
    if (day == 20) return QStringLiteral("二十");
    if (day == 30) return QStringLiteral("三十");
    static const char16_t* const kTens[] = {u"初", u"十", u"廿"};
    return QString::fromUtf16(kTens[day / 10]) + QString::fromUtf16(kDigits[day % 10 - 1]);
}

QString LunarDateName(const LunarDay& lunar)
{
    return LunarMonthName(lunar.month, lunar.leap) + LunarDayName(lunar.day);
}

QString DateText(QDate date, const DayFacts& facts)
{
    QString text = date.toString(Qt::ISODate) + QLatin1Char(' ') + WeekdayName(date);
    if (const auto lunar = facts.Lunar(date)) text += QLatin1Char(' ') + LunarDateName(*lunar);
    return text;
}

}  // namespace sched
