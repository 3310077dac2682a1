#include "scheduler/model/Repeat.h"

#include <QStringList>
#include <algorithm>

#include "platform/core/Weekdays.h"
#include "scheduler/model/DayFacts.h"

namespace sched {
namespace {

using Kind = Repeat::Kind;

constexpr RepeatKindRow kKinds[] = {
    {Kind::Once, "once", u"仅一次", u"仅一次，默认"},
    {Kind::Daily, "daily", u"每天", u"每天"},
    {Kind::Workdays, "workdays", u"工作日", u"中国的工作日"},
    {Kind::Weekdays, nullptr, u"", u"以逗号和连字符写出的星期数字 1-7（1 为星期一，如 1-5、6,7）"},
    {Kind::Monthly, "monthly", u"每月", u"每月，在日期的那一日；没有那一日的月份在月末"},
    {Kind::Yearly, "yearly", u"每年", u"每年，在日期的月和日；2-29 在平年为 2-28"},
    {Kind::LunarMonthly, "lunar-monthly", u"农历每月", u"农历每月，在日期的农历日；三十在小月为廿九"},
    {Kind::LunarYearly, "lunar-yearly", u"农历每年", u"农历每年，在日期的农历月日；闰月的日子在同数的月份"},
};

const RepeatKindRow& RowOf(Kind kind)
{
    return *std::find_if(std::begin(kKinds), std::end(kKinds),
                         [kind](const RepeatKindRow& r) { return r.kind == kind; });
}

// An ISO weekday number, 1 to 7.
std::optional<int> WeekdayNumber(QStringView text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    if (!ok || n < 1 || n > 7) return std::nullopt;
    return n;
}

// The date's day in a month of `length` days: the last one for a day the
// month lacks.
int DayIn(int day, int length)
{
    return std::min(day, length);
}

// A weekday set as ParseRepeat takes it.
std::optional<Repeat> ParseWeekdays(QStringView word)
{
    std::uint8_t days = 0;
    for (QStringView part : word.split(u',')) {
        const qsizetype dash = part.indexOf(u'-');
        const auto first = WeekdayNumber(dash < 0 ? part : part.left(dash));
        const auto last = WeekdayNumber(dash < 0 ? part : part.mid(dash + 1));
        if (!first || !last || *first > *last) return std::nullopt;
        for (int d = *first; d <= *last; ++d) days |= std::uint8_t(1u << (d - 1));
    }
    return Repeat::OnWeekdays(days);
}

// "15" or "2-14": a day, or a month and a day, of digits only.
std::optional<std::pair<int, int>> ParseDay(QStringView text, bool withMonth)
{
    const QList<QStringView> parts = text.split(u'-');
    if (parts.size() != (withMonth ? 2 : 1)) return std::nullopt;
    int numbers[2] = {0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringView part = parts[i];
        if (part.isEmpty() || part.size() > 2 ||
            !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        numbers[i] = part.toInt();
    }
    return withMonth ? std::pair{numbers[0], numbers[1]} : std::pair{0, numbers[0]};
}

}  // namespace

WorkingDayRule WorkingDayRule::MondayToFriday()
{
    return {[](QDate date) { return date.dayOfWeek() <= 5; }, [](int) { return false; }};
}

std::span<const RepeatKindRow> RepeatKinds()
{
    return kKinds;
}

std::optional<Repeat> Repeat::OnDay(Kind kind, int month, int day)
{
    Repeat repeat(kind, 0);
    switch (kind) {
    case Kind::Monthly:
        if (month != 0 || day < 1 || day > 31) return std::nullopt;
        break;
    case Kind::Yearly:
        if (month < 1 || month > 12 || day < 1 || day > QDate(2000, month, 1).daysInMonth()) return std::nullopt;
        break;
    case Kind::LunarMonthly:
        if (month != 0 || day < 1 || day > 30) return std::nullopt;
        break;
    case Kind::LunarYearly:
        if (month < 1 || month > 12 || day < 1 || day > 30) return std::nullopt;
        break;
    default: return std::nullopt;
    }
    repeat.month_ = std::uint8_t(month);
    repeat.day_ = std::uint8_t(day);
    return repeat;
}

bool Repeat::TakesDayFromDate() const
{
    return kind_ == Kind::Monthly || kind_ == Kind::Yearly || Lunar();
}

std::optional<Repeat> Repeat::WithDayOf(QDate date, const DayFacts& facts) const
{
    switch (kind_) {
    case Kind::Monthly: return OnDay(kind_, 0, date.day());
    case Kind::Yearly: return OnDay(kind_, date.month(), date.day());
    case Kind::LunarMonthly:
    case Kind::LunarYearly: {
        const std::optional<LunarDay> lunar = facts.Lunar(date);
        if (!lunar) return std::nullopt;
        return OnDay(kind_, kind_ == Kind::LunarYearly ? lunar->month : 0, lunar->day);
    }
    default: return *this;
    }
}

bool Repeat::Admits(QDate date, const DayFacts& facts) const
{
    switch (kind_) {
    case Kind::Once:
    case Kind::Daily: return true;
    case Kind::Workdays: return facts.IsWorkingDay(date);
    case Kind::Weekdays: return OnWeekday(date.dayOfWeek());
    case Kind::Monthly: return date.day() == DayIn(day_, date.daysInMonth());
    case Kind::Yearly: return date.month() == month_ && date.day() == DayIn(day_, date.daysInMonth());
    case Kind::LunarMonthly:
    case Kind::LunarYearly: {
        const std::optional<LunarDay> lunar = facts.Lunar(date);
        if (!lunar || lunar->day != DayIn(day_, lunar->monthDays)) return false;
        return kind_ == Kind::LunarMonthly || (lunar->month == month_ && !lunar->leap);
    }
    }
    return false;
}

QString RepeatName(const Repeat& repeat)
{
    const QString name = QString::fromUtf16(RowOf(repeat.What()).name);
    if (repeat.TakesDayFromDate() && !repeat.HasDay()) return name;
    switch (repeat.What()) {
    case Kind::Once:
    case Kind::Daily:
    case Kind::Workdays: return name;
    case Kind::Monthly: return QStringLiteral("%1 %2 日").arg(name).arg(repeat.Day());
    case Kind::Yearly: return QStringLiteral("%1 %2 月 %3 日").arg(name).arg(repeat.Month()).arg(repeat.Day());
    case Kind::LunarMonthly: return name + LunarDayName(repeat.Day());
    case Kind::LunarYearly: return name + LunarMonthName(repeat.Month()) + LunarDayName(repeat.Day());
    case Kind::Weekdays: break;
    }
    QStringList days;
    for (int d = 1; d <= 7; ++d)
        if (repeat.OnWeekday(d)) days << QString::fromUtf16(plat::ShortWeekdayName(d));
    return days.join(QStringLiteral("、"));
}

QString RepeatArgument(const Repeat& repeat)
{
    if (repeat.What() != Kind::Weekdays) {
        QString word = QString::fromLatin1(RowOf(repeat.What()).argument);
        if (!repeat.HasDay()) return word;
        if (repeat.Month() > 0) return QStringLiteral("%1 %2-%3").arg(word).arg(repeat.Month()).arg(repeat.Day());
        return QStringLiteral("%1 %2").arg(word).arg(repeat.Day());
    }
    // Runs of three days or more as a range, shorter ones one by one.
    QStringList parts;
    for (int d = 1; d <= 7;) {
        if (!repeat.OnWeekday(d)) {
            ++d;
            continue;
        }
        int last = d;
        while (last < 7 && repeat.OnWeekday(last + 1)) ++last;
        if (last - d >= 2)
            parts << QStringLiteral("%1-%2").arg(d).arg(last);
        else
            for (int i = d; i <= last; ++i) parts << QString::number(i);
        d = last + 1;
    }
    return parts.join(QLatin1Char(','));
}

std::optional<Repeat> ParseRepeat(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const qsizetype blank = trimmed.indexOf(u' ');
    const QStringView word = blank < 0 ? trimmed : trimmed.left(blank);
    for (const RepeatKindRow& row : kKinds) {
        if (!row.argument || word != QLatin1String(row.argument)) continue;
        const Repeat kind = Repeat::OfKind(row.kind);
        if (!kind.TakesDayFromDate()) {
            if (blank >= 0) return std::nullopt;
            return row.kind == Kind::Daily      ? Repeat::Daily()
                   : row.kind == Kind::Workdays ? Repeat::Workdays()
                                                : Repeat::Once();
        }
        if (blank < 0) return kind;
        const bool withMonth = row.kind == Kind::Yearly || row.kind == Kind::LunarYearly;
        const auto day = ParseDay(trimmed.mid(blank + 1).trimmed(), withMonth);
        if (!day) return std::nullopt;
        return Repeat::OnDay(row.kind, day->first, day->second);
    }
    return ParseWeekdays(trimmed);
}

QString RepeatSyntax()
{
    QStringList words;
    for (const RepeatKindRow& row : kKinds)
        if (row.argument) words << QString::fromLatin1(row.argument);
    return words.join(QStringLiteral("、")) +
           QStringLiteral("，或以逗号和连字符写出的星期数字 1–7（1 为星期一，如 1-5、6,7）");
}

QString RepeatHelp()
{
    QStringList parts;
    for (const RepeatKindRow& row : kKinds)
        parts << (row.argument
                      ? QStringLiteral("%1（%2）").arg(QLatin1String(row.argument), QString::fromUtf16(row.help))
                      : QString::fromUtf16(row.help));
    return parts.join(QStringLiteral("、"));
}

QString WeekdayName(QDate date)
{
    const int d = date.dayOfWeek();
    return d >= 1 && d <= 7 ? QString::fromUtf16(plat::WeekdayName(d)) : QString();
}

}  // namespace sched
