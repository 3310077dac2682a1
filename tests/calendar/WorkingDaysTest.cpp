// China's working days: the schedule file's reading, its years replaced by
// another file's, and known days of the installed schedules.
#include <gtest/gtest.h>

#include <QFile>

#include <map>

#include "calendar/workdays/StatutoryHolidays.h"
#include "calendar/workdays/WorkingDays.h"

namespace workdays {
namespace {

using Kind = DayInfo::Kind;

WorkingDays::Parsed Parse(const char* text)
{
    return WorkingDays::FromText(QString::fromUtf8(text));
}

const WorkingDays& InstalledFile()
{
    static const WorkingDays::Parsed parsed = [] {
        QFile file(QStringLiteral(CLOCK_WORKDAYS_FILE));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << CLOCK_WORKDAYS_FILE;
        return WorkingDays::FromText(QString::fromUtf8(file.readAll()));
    }();
    return parsed.days;
}

TEST(WorkingDaysText, ReadsDaysOffRangesAndWorkdays)
{
    const auto parsed = Parse(
        "\xEF\xBB\xBF# a comment\n"
        "[2026]   # the year\n"
        "\n"
        "2026-10-01..2026-10-07 休 国庆节\n"
        "  2026-09-20\t班 国庆节\r\n"
        "2026-10-10 班\n"
        "2026-01-01 休 元旦 节\n");
    EXPECT_TRUE(parsed.problems.isEmpty()) << parsed.problems.join('\n').toStdString();
    const WorkingDays& days = parsed.days;
    EXPECT_EQ(days.Years(), QList<int>{2026});
    for (QDate d(2026, 10, 1); d <= QDate(2026, 10, 7); d = d.addDays(1)) {
        EXPECT_EQ(days.Info(d), (DayInfo{Kind::DayOff, QStringLiteral("国庆节")})) << d.toString().toStdString();
        EXPECT_FALSE(days.IsWorkingDay(d));
    }
    EXPECT_EQ(days.Info(QDate(2026, 9, 20)), (DayInfo{Kind::Workday, QStringLiteral("国庆节")}));
    EXPECT_EQ(days.Info(QDate(2026, 10, 10)), (DayInfo{Kind::Workday, QString()}));
    EXPECT_EQ(days.Info(QDate(2026, 1, 1)).holiday, QStringLiteral("元旦 节"));
    EXPECT_EQ(days.Info(QDate(2026, 10, 8)), DayInfo{});
}

TEST(WorkingDaysText, WordsArePartedByAnyAsciiWhiteSpace)
{
    const auto parsed = Parse(
        "[2026]\n"
        "2026-10-01\v休\f国庆节\t \t\r\n"
        "\t2026-10-10 \r班\n"
        "2026-01-01 休 元旦　节\n");
    EXPECT_TRUE(parsed.problems.isEmpty()) << parsed.problems.join('\n').toStdString();
    EXPECT_EQ(parsed.days.Info(QDate(2026, 10, 1)), (DayInfo{Kind::DayOff, QStringLiteral("国庆节")}));
    EXPECT_EQ(parsed.days.Info(QDate(2026, 10, 10)), (DayInfo{Kind::Workday, QString()}));
    // An ideographic space belongs to the holiday's name.
    EXPECT_EQ(parsed.days.Info(QDate(2026, 1, 1)).holiday, QStringLiteral("元旦　节"));
}

TEST(WorkingDaysText, MarksAndTexts)
{
    const DayInfo off{Kind::DayOff, QStringLiteral("国庆节")};
    const DayInfo work{Kind::Workday, QStringLiteral("国庆节")};
    EXPECT_EQ(off.Mark(), QStringLiteral("休"));
    EXPECT_EQ(off.Text(), QStringLiteral("国庆节 休"));
    EXPECT_EQ(work.Mark(), QStringLiteral("班"));
    EXPECT_EQ(work.Text(), QStringLiteral("调休上班"));
    EXPECT_EQ(DayInfo{}.Mark(), QString());
    EXPECT_EQ(DayInfo{}.Text(), QString());
}

// A New Year holiday that begins in December belongs to the next year's
// schedule, and is found from either year.
TEST(WorkingDaysText, NewYearHolidayFromTheDecemberBefore)
{
    const auto parsed = Parse(
        "[2019]\n"
        "2018-12-29 班 元旦\n"
        "2018-12-30..2019-01-01 休 元旦\n");
    ASSERT_TRUE(parsed.problems.isEmpty()) << parsed.problems.join('\n').toStdString();
    EXPECT_TRUE(parsed.days.IsWorkingDay(QDate(2018, 12, 29)));   // a Saturday
    EXPECT_FALSE(parsed.days.IsWorkingDay(QDate(2018, 12, 31)));  // a Monday
    EXPECT_EQ(parsed.days.Info(QDate(2018, 12, 31)).Text(), QStringLiteral("元旦 休"));
    EXPECT_FALSE(parsed.days.YearKnown(2018));
    EXPECT_TRUE(parsed.days.YearKnown(2019));
}

// Each bad line leaves out the year it stands in, and only that year; its
// line is named.
TEST(WorkingDaysText, ABadLineLeavesOutItsYear)
{
    struct Case {
        const char* line;
        const char* named;  // a piece of the problem's text
    };
    const Case cases[] = {
        {"2027-02-30 休 春节", "2027-02-30"},
        {"2027-2-1 休 春节", "2027-2-1"},
        {"2027-02-10..2027-02-01 休 春节", "2027-02-10..2027-02-01"},
        {"2027-01-01..2027-03-01 休 春节", "2027-01-01..2027-03-01"},
        {"2027-02-10 放 春节", "放"},
        {"2027-02-10", "缺少"},
        {"2027-02-10 休", "缺少节日名称"},
        {"2028-02-10 休 春节", "不在 2027 年"},
        {"2026-11-30 休 元旦", "不在 2027 年"},
        {"2027-10-02 班 国庆节", "已列出"},
        {"[2026]", "2026 年出现了两次"},
        // Dates are written in ASCII digits; only ASCII white space parts words.
        {"２０２７-02-10 休 春节", "２０２７-02-10"},
        {"2027-02-1０ 休 春节", "2027-02-1０"},
        {"2027-02-10x 休 春节", "2027-02-10x"},
        {"2027-02-10　休　春节", "缺少"},
        {"2027-02-10\xC2\xA0休 春节", "不是日期"},
    };
    for (const Case& c : cases) {
        const QString text = QStringLiteral(
                                 "[2026]\n"
                                 "2026-10-01..2026-10-07 休 国庆节\n"
                                 "[2027]\n"
                                 "2027-10-01..2027-10-07 休 国庆节\n"
                                 "%1\n"
                                 "[2028]\n"
                                 "2028-10-01 休 国庆节\n")
                                 .arg(QString::fromUtf8(c.line));
        const auto parsed = WorkingDays::FromText(text);
        SCOPED_TRACE(c.line);
        ASSERT_EQ(parsed.problems.size(), 1) << parsed.problems.join('\n').toStdString();
        EXPECT_TRUE(parsed.problems[0].startsWith(QStringLiteral("第 5 行："))) << parsed.problems[0].toStdString();
        EXPECT_TRUE(parsed.problems[0].contains(QString::fromUtf8(c.named))) << parsed.problems[0].toStdString();
        const bool duplicateHeader = QByteArray(c.line) == "[2026]";
        // A second [2026] leaves 2026 out; the lines after it until the next
        // header are its own, so 2027 stays whole.
        EXPECT_EQ(parsed.days.Years(), duplicateHeader ? (QList<int>{2027, 2028}) : (QList<int>{2026, 2028}));
        EXPECT_EQ(parsed.dropped, duplicateHeader ? QList<int>{2026} : QList<int>{2027});
        EXPECT_EQ(parsed.days.IsWorkingDay(QDate(2027, 10, 4)), !duplicateHeader);  // a Monday
    }
}

TEST(WorkingDaysText, LinesOutsideAYearAreNamedAndSkipped)
{
    const auto parsed = Parse(
        "2026-10-01 休 国庆节\n"
        "[twenty]\n"
        "2026-10-02 休 国庆节\n"
        "[2026]\n"
        "2026-10-03 休 国庆节\n");
    ASSERT_EQ(parsed.problems.size(), 2) << parsed.problems.join('\n').toStdString();
    EXPECT_TRUE(parsed.problems[0].startsWith(QStringLiteral("第 1 行：")));
    EXPECT_TRUE(parsed.problems[1].startsWith(QStringLiteral("第 2 行：")));
    EXPECT_TRUE(parsed.dropped.isEmpty());
    EXPECT_EQ(parsed.days.Years(), QList<int>{2026});
    EXPECT_EQ(parsed.days.Info(QDate(2026, 10, 2)), DayInfo{});
    EXPECT_EQ(parsed.days.Info(QDate(2026, 10, 3)).kind, Kind::DayOff);
}

TEST(WorkingDaysText, AnotherFileReplacesWholeYearsAndAddsNewOnes)
{
    WorkingDays days = Parse(
                           "[2026]\n"
                           "2026-10-01..2026-10-07 休 国庆节\n"
                           "2026-10-10 班 国庆节\n"
                           "[2025]\n"
                           "2025-01-01 休 元旦\n")
                           .days;
    days.Replace(Parse("[2026]\n"
                       "2026-10-01..2026-10-03 休 国庆\n"
                       "[2027]\n"
                       "2027-01-01 休 元旦\n")
                     .days);
    EXPECT_EQ(days.Years(), (QList<int>{2025, 2026, 2027}));
    EXPECT_EQ(days.Info(QDate(2026, 10, 1)).holiday, QStringLiteral("国庆"));
    EXPECT_TRUE(days.IsWorkingDay(QDate(2026, 10, 5)));    // the old year's day off is gone
    EXPECT_FALSE(days.IsWorkingDay(QDate(2026, 10, 10)));  // and so is its working Saturday
    EXPECT_FALSE(days.IsWorkingDay(QDate(2025, 1, 1)));
    EXPECT_FALSE(days.IsWorkingDay(QDate(2027, 1, 1)));
}

// With no schedule at all nothing tells which years' notices are out: every
// year counts Monday to Friday, without a mark.
TEST(WorkingDaysText, InstalledIsMondayToFridayUntilInstalled)
{
    WorkingDays::Install(WorkingDays{});
    EXPECT_TRUE(WorkingDays::Installed().Years().isEmpty());
    EXPECT_TRUE(WorkingDays::Installed().IsWorkingDay(QDate(2026, 10, 5)));  // a Monday after National Day
    EXPECT_TRUE(WorkingDays::Installed().IsWorkingDay(QDate(2026, 10, 1)));  // National Day itself, a Thursday
    EXPECT_EQ(WorkingDays::Installed().InfoByLaw(QDate(2027, 10, 1)), DayInfo{});
    EXPECT_FALSE(WorkingDays::Installed().Unannounced(2027));
    WorkingDays::Install(InstalledFile());
    EXPECT_FALSE(WorkingDays::Installed().IsWorkingDay(QDate(2026, 10, 5)));
    EXPECT_FALSE(WorkingDays::Installed().IsWorkingDay(QDate(2027, 10, 1)));
    WorkingDays::Install(WorkingDays{});
}

TEST(InstalledWorkingDays, TheFileReadsWholeFrom2016To2026)
{
    QFile file(QStringLiteral(CLOCK_WORKDAYS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto parsed = WorkingDays::FromText(QString::fromUtf8(file.readAll()));
    EXPECT_TRUE(parsed.problems.isEmpty()) << parsed.problems.join('\n').toStdString();
    QList<int> years;
    for (int year = 2016; year <= 2026; ++year) years << year;
    EXPECT_EQ(parsed.days.Years(), years);
}

// Days the State Council's notices announced, and days of a year without a
// schedule.
TEST(InstalledWorkingDays, KnownDays)
{
    struct Case {
        QDate date;
        bool working;
        const char* text;
    };
    const Case cases[] = {
        {QDate(2026, 10, 1), false, "国庆节 休"},  // Thursday, National Day
        {QDate(2026, 10, 7), false, "国庆节 休"},  // Wednesday, its last day
        {QDate(2026, 10, 8), true, ""},            // Thursday after it
        {QDate(2026, 10, 10), true, "调休上班"},   // Saturday worked
        {QDate(2026, 10, 11), false, ""},          // a plain Sunday
        {QDate(2026, 9, 20), true, "调休上班"},    // Sunday worked
        {QDate(2026, 2, 14), true, "调休上班"},    // Saturday before the Spring Festival
        {QDate(2026, 2, 16), false, "春节 休"},    // Monday, New Year's Eve (除夕)
        {QDate(2026, 2, 23), false, "春节 休"},    // Monday, its last day
        {QDate(2026, 2, 24), true, ""},            // Tuesday after it
        {QDate(2026, 2, 28), true, "调休上班"},    // Saturday worked
        {QDate(2026, 1, 4), true, "调休上班"},     // Sunday after New Year
        {QDate(2026, 5, 5), false, "劳动节 休"},   // Tuesday
        {QDate(2026, 5, 9), true, "调休上班"},     // Saturday
        {QDate(2026, 9, 25), false, "中秋节 休"},  // Friday
        {QDate(2025, 1, 28), false, "春节 休"},    // Tuesday, New Year's Eve
        {QDate(2025, 1, 26), true, "调休上班"},    // Sunday
        {QDate(2025, 2, 8), true, "调休上班"},     // Saturday
        {QDate(2025, 10, 8), false, "国庆节、中秋节 休"},
        {QDate(2025, 10, 11), true, "调休上班"},                           // Saturday
        {QDate(2025, 12, 31), true, ""},                                   // a plain Wednesday
        {QDate(2024, 2, 9), true, ""},                                     // New Year's Eve 2024 was not a day off
        {QDate(2020, 1, 31), false, "春节 休"},                            // the holiday lengthened in 2020
        {QDate(2020, 2, 1), false, "春节 休"},                             // its working Saturday cancelled
        {QDate(2018, 12, 29), true, "调休上班"},                           // 2019's New Year, from December
        {QDate(2027, 1, 4), true, ""},                                     // Monday of a year without a schedule
        {QDate(2027, 10, 1), false, "国庆节 法定假日（调休安排未公布）"},  // its National Day, by law
        {QDate(2027, 10, 4), true, ""},                                    // Monday: the bridging days are not known
        {QDate(2027, 10, 9), false, ""},                                   // Saturday: nor the weekend days worked
        {QDate(2015, 10, 1), true, ""},  // before the first year listed: its notice was out, just not here
        {QDate(2010, 10, 1), true, ""},
    };
    const WorkingDays& days = InstalledFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(days.IsWorkingDay(c.date), c.working);
        EXPECT_EQ(days.InfoByLaw(c.date).Text(), QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(days.YearKnown(2025));
    EXPECT_TRUE(days.YearKnown(2026));
    EXPECT_FALSE(days.YearKnown(2027));
    EXPECT_FALSE(days.YearKnown(2015));
}

// The holidays of the law in a year, by date.
std::map<QDate, QString> StatutoryDays(int year)
{
    std::map<QDate, QString> days;
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
        if (const QString name = StatutoryHoliday(d); !name.isEmpty()) days[d] = name;
    return days;
}

std::map<QDate, QString> Days(std::initializer_list<std::tuple<int, int, int, const char*>> days)
{
    std::map<QDate, QString> map;
    for (const auto& [y, m, d, name] : days) map[QDate(y, m, d)] = QString::fromUtf8(name);
    return map;
}

// The law as revised from 2025: 春节 from 除夕 to 正月初三, 清明节 on the day
// of the term, 劳动节 two days; the lunar days from the calendar engine.
// Earlier texts: 除夕 but not 初三 from 2008 to 2013, three days of 劳动节
// and no lunar festival but 春节 from late 1999 to 2007.
TEST(StatutoryHolidays, EachYearHasTheDaysTheLawInForceGives)
{
    struct Case {
        int year;
        std::map<QDate, QString> days;
    };
    const Case cases[] = {
        {2027, Days({{2027, 1, 1, "元旦"},
                     {2027, 2, 5, "春节"},  // 除夕
                     {2027, 2, 6, "春节"},
                     {2027, 2, 7, "春节"},
                     {2027, 2, 8, "春节"},
                     {2027, 4, 5, "清明节"},
                     {2027, 5, 1, "劳动节"},
                     {2027, 5, 2, "劳动节"},
                     {2027, 6, 9, "端午节"},
                     {2027, 9, 15, "中秋节"},
                     {2027, 10, 1, "国庆节"},
                     {2027, 10, 2, "国庆节"},
                     {2027, 10, 3, "国庆节"}})},
        {2030, Days({{2030, 1, 1, "元旦"},
                     {2030, 2, 2, "春节"},  // 除夕
                     {2030, 2, 3, "春节"},
                     {2030, 2, 4, "春节"},
                     {2030, 2, 5, "春节"},
                     {2030, 4, 5, "清明节"},
                     {2030, 5, 1, "劳动节"},
                     {2030, 5, 2, "劳动节"},
                     {2030, 6, 5, "端午节"},
                     {2030, 9, 12, "中秋节"},
                     {2030, 10, 1, "国庆节"},
                     {2030, 10, 2, "国庆节"},
                     {2030, 10, 3, "国庆节"}})},
        // 中秋节 on National Day itself.
        {2020, Days({{2020, 1, 1, "元旦"},
                     {2020, 1, 25, "春节"},
                     {2020, 1, 26, "春节"},
                     {2020, 1, 27, "春节"},
                     {2020, 4, 4, "清明节"},
                     {2020, 5, 1, "劳动节"},
                     {2020, 6, 25, "端午节"},
                     {2020, 10, 1, "中秋节、国庆节"},
                     {2020, 10, 2, "国庆节"},
                     {2020, 10, 3, "国庆节"}})},
        {2008, Days({{2008, 1, 1, "元旦"},
                     {2008, 2, 6, "春节"},  // 除夕
                     {2008, 2, 7, "春节"},
                     {2008, 2, 8, "春节"},
                     {2008, 4, 4, "清明节"},
                     {2008, 5, 1, "劳动节"},
                     {2008, 6, 8, "端午节"},
                     {2008, 9, 14, "中秋节"},
                     {2008, 10, 1, "国庆节"},
                     {2008, 10, 2, "国庆节"},
                     {2008, 10, 3, "国庆节"}})},
        {2005, Days({{2005, 1, 1, "元旦"},
                     {2005, 2, 9, "春节"},
                     {2005, 2, 10, "春节"},
                     {2005, 2, 11, "春节"},
                     {2005, 5, 1, "劳动节"},
                     {2005, 5, 2, "劳动节"},
                     {2005, 5, 3, "劳动节"},
                     {2005, 10, 1, "国庆节"},
                     {2005, 10, 2, "国庆节"},
                     {2005, 10, 3, "国庆节"}})},
        {1949, {}},  // before the law
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(StatutoryDays(c.year), c.days);
    }
}

// Every holiday of the law is a day off in each year the State Council's
// schedule ships for: the law is what the notices build on.
TEST(StatutoryHolidays, EveryOneIsADayOffInTheShippedYears)
{
    const WorkingDays& shipped = InstalledFile();
    for (int year = 2016; year <= 2026; ++year) {
        SCOPED_TRACE(year);
        ASSERT_TRUE(shipped.YearKnown(year));
        const std::map<QDate, QString> days = StatutoryDays(year);
        EXPECT_GE(days.size(), 10u);
        for (const auto& [date, name] : days) {
            const DayInfo info = shipped.Info(date);
            EXPECT_EQ(info.kind, Kind::DayOff) << date.toString(Qt::ISODate).toStdString() << " " << name.toStdString();
            EXPECT_FALSE(info.byLaw);
        }
    }
}

// Only the years after the newest schedule, shipped or the user's, are still
// to be announced; the years before and between had their notices.
TEST(StatutoryHolidays, OnlyTheYearsAfterTheNewestScheduleFollowTheLaw)
{
    struct Case {
        const char* what;
        const char* userFile;  // replacing years of the shipped file; empty for none
        int year;
        bool unannounced;
        QDate date;  // a holiday of the law in `year`, a weekday
        bool working;
    };
    const Case cases[] = {
        {"the year after the shipped ones", "", 2027, true, QDate(2027, 10, 1), false},
        {"far after them", "", 2100, true, QDate(2100, 10, 1), false},
        {"the newest shipped year", "", 2026, false, QDate(2026, 10, 1), false},
        {"before the first shipped year", "", 2015, false, QDate(2015, 10, 1), true},
        {"long before it", "", 1990, false, QDate(1990, 10, 1), true},
        {"the user's year", "[2027]\n2027-10-01..2027-10-07 休 国庆节\n", 2027, false, QDate(2027, 10, 1), false},
        {"after the user's year", "[2027]\n2027-10-01..2027-10-07 休 国庆节\n", 2028, true, QDate(2028, 10, 2), false},
        {"between the shipped ones and a later user's year", "[2029]\n2029-10-01 休 国庆节\n", 2027, false,
         QDate(2027, 10, 1), true},
        {"after that user's year", "[2029]\n2029-10-01 休 国庆节\n", 2030, true, QDate(2030, 10, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingDays days = InstalledFile();
        if (*c.userFile) days.Replace(Parse(c.userFile).days);
        EXPECT_EQ(days.Unannounced(c.year), c.unannounced);
        EXPECT_EQ(days.IsWorkingDay(c.date), c.working);
        EXPECT_EQ(days.InfoByLaw(c.date).byLaw, c.unannounced);
    }
}

// A year without a schedule: Monday to Friday less the holidays of the law,
// told as such; a year of the user's file replaces that whole.
TEST(StatutoryHolidays, AYearWithoutAScheduleKeepsThemAndAScheduleReplacesThem)
{
    WorkingDays days = InstalledFile();
    EXPECT_FALSE(days.IsWorkingDay(QDate(2027, 1, 1)));  // a Friday
    EXPECT_FALSE(days.IsWorkingDay(QDate(2027, 2, 5)));  // 除夕, a Friday
    EXPECT_TRUE(days.IsWorkingDay(QDate(2027, 2, 9)));   // 初四, a Tuesday
    EXPECT_EQ(days.InfoByLaw(QDate(2027, 2, 5)), (DayInfo{Kind::DayOff, QStringLiteral("春节"), true}));
    EXPECT_EQ(days.InfoByLaw(QDate(2027, 2, 5)).Mark(), QStringLiteral("休"));
    days.Replace(Parse("[2027]\n2027-02-05..2027-02-13 休 春节\n").days);
    EXPECT_EQ(days.InfoByLaw(QDate(2027, 2, 5)), (DayInfo{Kind::DayOff, QStringLiteral("春节"), false}));
    EXPECT_FALSE(days.IsWorkingDay(QDate(2027, 2, 9)));
    EXPECT_TRUE(days.IsWorkingDay(QDate(2027, 10, 1))) << "the year's own schedule, whole";
}

}  // namespace
}  // namespace workdays
