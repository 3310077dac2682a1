#include "calendar/workdays/WorkingDays.h"

#include <optional>
#include <set>

#include "calendar/workdays/StatutoryHolidays.h"

namespace workdays {
namespace {

const QString kDayOffMark = QStringLiteral("休");
const QString kWorkdayMark = QStringLiteral("班");
// No holiday of a schedule is longer; a longer range is a mistyped date.
constexpr qint64 kLongestRange = 31;

// Whether `text` from `from` on holds `count` ASCII digits.
bool DigitsAt(QStringView text, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return false;
    return true;
}

// A date written yyyy-mm-dd, with every digit (ASCII digits). Read by hand:
// a regular expression would bring in the expression engine at every start
// for three short patterns.
std::optional<QDate> ReadDate(QStringView text)
{
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-')) return std::nullopt;
    if (!DigitsAt(text, 0, 4) || !DigitsAt(text, 5, 2) || !DigitsAt(text, 8, 2)) return std::nullopt;
    const QDate date(text.first(4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

// The year of a header line "[yyyy]".
std::optional<int> ReadHeader(QStringView line)
{
    if (line.size() != 6 || line[0] != QLatin1Char('[') || line[5] != QLatin1Char(']') || !DigitsAt(line, 1, 4))
        return std::nullopt;
    return line.sliced(1, 4).toInt();
}

// The words of a line, between runs of ASCII white space (blank, tab, line
// and page breaks); other spaces belong to the words.
QList<QStringView> Words(QStringView line)
{
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
    };
    QList<QStringView> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size() || blank(line[i]);
        if (end && start >= 0) {
            words << line.sliced(start, i - start);
            start = -1;
        } else if (!end && start < 0) {
            start = i;
        }
    }
    return words;
}

// The line without its comment and the spaces around it.
QStringView Content(QStringView line)
{
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    if (hash >= 0) line = line.first(hash);
    return line.trimmed();
}

}  // namespace

QString DayInfo::Mark() const
{
    switch (kind) {
    case Kind::DayOff: return kDayOffMark;
    case Kind::Workday: return kWorkdayMark;
    case Kind::Ordinary: break;
    }
    return {};
}

QString DayInfo::Text() const
{
    switch (kind) {
    case Kind::DayOff:
        return byLaw ? holiday + QLatin1Char(' ') + QString::fromUtf16(kByLawText)
                     : QStringLiteral("%1 休").arg(holiday);
    case Kind::Workday: return QStringLiteral("调休上班");
    case Kind::Ordinary: break;
    }
    return {};
}

bool WorkingDays::YearKnown(int year) const
{
    return years_.count(year) != 0;
}

const DayInfo* WorkingDays::Find(QDate date) const
{
    // A schedule lists the days of its year, and may begin its New Year
    // holiday in the last days of the year before.
    for (const int year : {date.year(), date.year() + 1}) {
        const auto schedule = years_.find(year);
        if (schedule == years_.end()) continue;
        const auto day = schedule->second.find(date);
        if (day != schedule->second.end()) return &day->second;
    }
    return nullptr;
}

DayInfo WorkingDays::Info(QDate date) const
{
    const DayInfo* info = Find(date);
    return info ? *info : DayInfo{};
}

bool WorkingDays::Unannounced(int year) const
{
    return !years_.empty() && year > years_.rbegin()->first;
}

DayInfo WorkingDays::InfoByLaw(QDate date) const
{
    if (const DayInfo* info = Find(date)) return *info;
    if (Unannounced(date.year()))
        if (QString holiday = StatutoryHoliday(date); !holiday.isEmpty())
            return {DayInfo::Kind::DayOff, std::move(holiday), true};
    return {};
}

bool WorkingDays::IsWorkingDay(QDate date) const
{
    switch (InfoByLaw(date).kind) {
    case DayInfo::Kind::DayOff: return false;
    case DayInfo::Kind::Workday: return true;
    case DayInfo::Kind::Ordinary: break;
    }
    return date.dayOfWeek() <= 5;
}

QList<int> WorkingDays::Years() const
{
    QList<int> years;
    for (const auto& [year, schedule] : years_) years << year;
    return years;
}

WorkingDays::Parsed WorkingDays::FromText(QStringView text)
{
    Parsed parsed;
    std::map<int, Year> years;
    std::set<int> bad;
    std::optional<int> current;  // the year whose lines follow
    bool inBadHeader = false;    // lines after a header that could not be read
    if (text.startsWith(QChar(0xFEFF))) text = text.sliced(1);

    const QList<QStringView> lines = text.split(QLatin1Char('\n'));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QStringView line = Content(lines[index]);
        if (line.isEmpty()) continue;
        const auto fail = [&](const QString& why) {
            parsed.problems << QStringLiteral("第 %1 行：%2").arg(index + 1).arg(why);
            if (current) bad.insert(*current);
        };

        if (line.startsWith(QLatin1Char('['))) {
            const std::optional<int> header = ReadHeader(line);
            current.reset();
            inBadHeader = true;
            if (!header) {
                fail(QStringLiteral("“%1”不是年份标题（应如 [2026]）").arg(line));
                continue;
            }
            const int year = *header;
            if (years.count(year) != 0) {
                current = year;
                fail(QStringLiteral("%1 年出现了两次").arg(year));
                current.reset();
                continue;
            }
            years[year];
            current = year;
            inBadHeader = false;
            continue;
        }
        if (inBadHeader) continue;  // named with its header
        if (!current) {
            fail(QStringLiteral("日期出现在第一个年份标题（如 [2026]）之前"));
            inBadHeader = true;
            continue;
        }
        if (bad.count(*current) != 0) continue;  // the year is left out already

        const QList<QStringView> words = Words(line);
        if (words.size() < 2) {
            fail(QStringLiteral("“%1”缺少“休”或“班”").arg(line));
            continue;
        }
        const QStringView dates = words[0];
        const qsizetype dots = dates.indexOf(QStringLiteral(".."));
        const std::optional<QDate> first = ReadDate(dots < 0 ? dates : dates.first(dots));
        const std::optional<QDate> last = dots < 0 ? first : ReadDate(dates.sliced(dots + 2));
        if (!first || !last) {
            fail(QStringLiteral("“%1”不是日期或日期范围（应如 2026-10-01 或 2026-10-01..2026-10-07）").arg(dates));
            continue;
        }
        const qint64 length = first->daysTo(*last) + 1;
        if (length < 1 || length > kLongestRange) {
            fail(QStringLiteral("日期范围“%1”无效").arg(dates));
            continue;
        }
        // The year's own days, and the December before for a New Year holiday.
        const QDate from(*current - 1, 12, 1);
        const QDate to(*current, 12, 31);
        if (*first < from || *last > to) {
            fail(QStringLiteral("“%1”不在 %2 年的安排之内").arg(dates).arg(*current));
            continue;
        }
        DayInfo info;
        if (words[1] == kDayOffMark) {
            info.kind = DayInfo::Kind::DayOff;
        } else if (words[1] == kWorkdayMark) {
            info.kind = DayInfo::Kind::Workday;
        } else {
            fail(QStringLiteral("“%1”应为“休”或“班”").arg(words[1]));
            continue;
        }
        QStringList name;
        for (qsizetype w = 2; w < words.size(); ++w) name << words[w].toString();
        info.holiday = name.join(QLatin1Char(' '));
        if (info.kind == DayInfo::Kind::DayOff && info.holiday.isEmpty()) {
            fail(QStringLiteral("放假日“%1”缺少节日名称").arg(dates));
            continue;
        }
        Year& schedule = years[*current];
        bool twice = false;
        for (QDate day = *first; day <= *last; day = day.addDays(1)) twice = twice || schedule.count(day) != 0;
        if (twice) {
            fail(QStringLiteral("“%1”有日期已列出过").arg(dates));
            continue;
        }
        for (QDate day = *first; day <= *last; day = day.addDays(1)) schedule[day] = info;
    }

    for (const int year : bad) {
        if (years.erase(year) != 0) parsed.dropped << year;
    }
    parsed.days.years_ = std::move(years);
    return parsed;
}

void WorkingDays::Replace(const WorkingDays& other)
{
    for (const auto& [year, schedule] : other.years_) years_[year] = schedule;
}

namespace {

WorkingDays& InstalledDays()
{
    static WorkingDays days;
    return days;
}

}  // namespace

const WorkingDays& WorkingDays::Installed()
{
    return InstalledDays();
}

void WorkingDays::Install(WorkingDays days)
{
    InstalledDays() = std::move(days);
}

}  // namespace workdays
