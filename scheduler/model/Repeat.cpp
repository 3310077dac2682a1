#include "scheduler/model/Repeat.h"

#include <QStringList>

#include "platform/core/Weekdays.h"

namespace sched {
namespace {

// An ISO weekday number, 1 to 7.
std::optional<int> WeekdayNumber(QStringView text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    if (!ok || n < 1 || n > 7) return std::nullopt;
    return n;
}

}  // namespace

WorkingDayRule WorkingDayRule::MondayToFriday()
{
    return {[](QDate date) { return date.dayOfWeek() <= 5; }, [](int) { return false; }};
}

bool Repeat::Admits(QDate date, const WorkingDayRule& workingDays) const
{
    switch (kind_) {
    case Kind::Once:
    case Kind::Daily: return true;
    case Kind::Workdays: return workingDays.isWorkingDay ? workingDays.isWorkingDay(date) : date.dayOfWeek() <= 5;
    case Kind::Weekdays: return OnWeekday(date.dayOfWeek());
    }
    return false;
}

QString RepeatName(const Repeat& repeat)
{
    switch (repeat.What()) {
    case Repeat::Kind::Once: return QStringLiteral("仅一次");
    case Repeat::Kind::Daily: return QStringLiteral("每天");
    case Repeat::Kind::Workdays: return QStringLiteral("工作日");
    case Repeat::Kind::Weekdays: break;
    }
    QStringList days;
    for (int d = 1; d <= 7; ++d)
        if (repeat.OnWeekday(d)) days << QString::fromUtf16(plat::ShortWeekdayName(d));
    return days.join(QStringLiteral("、"));
}

QString RepeatArgument(const Repeat& repeat)
{
    switch (repeat.What()) {
    case Repeat::Kind::Once: return QStringLiteral("once");
    case Repeat::Kind::Daily: return QStringLiteral("daily");
    case Repeat::Kind::Workdays: return QStringLiteral("workdays");
    case Repeat::Kind::Weekdays: break;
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
    const QStringView word = text.trimmed();
    if (word == u"once") return Repeat::Once();
    if (word == u"daily") return Repeat::Daily();
    if (word == u"workdays") return Repeat::Workdays();
    if (word.isEmpty()) return std::nullopt;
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

QString RepeatSyntax()
{
    return QStringLiteral("once、daily、workdays，或以逗号和连字符写出的星期数字 1–7（1 为星期一，如 1-5、6,7）");
}

QString WeekdayName(QDate date)
{
    const int d = date.dayOfWeek();
    return d >= 1 && d <= 7 ? QString::fromUtf16(plat::WeekdayName(d)) : QString();
}

}  // namespace sched
