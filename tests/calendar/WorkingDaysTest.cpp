// China's working days: the schedule file's reading, its years replaced by
// another file's, and known days of the installed schedules.
#include <gtest/gtest.h>

#include <QFile>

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

TEST(WorkingDaysText, InstalledIsMondayToFridayUntilInstalled)
{
    WorkingDays::Install(WorkingDays{});
    EXPECT_TRUE(WorkingDays::Installed().Years().isEmpty());
    EXPECT_TRUE(WorkingDays::Installed().IsWorkingDay(QDate(2026, 10, 1)));
    WorkingDays::Install(InstalledFile());
    EXPECT_FALSE(WorkingDays::Installed().IsWorkingDay(QDate(2026, 10, 1)));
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
        {QDate(2025, 10, 11), true, "调休上班"},  // Saturday
        {QDate(2025, 12, 31), true, ""},          // a plain Wednesday
        {QDate(2024, 2, 9), true, ""},            // New Year's Eve 2024 was not a day off
        {QDate(2020, 1, 31), false, "春节 休"},   // the holiday lengthened in 2020
        {QDate(2020, 2, 1), false, "春节 休"},    // its working Saturday cancelled
        {QDate(2018, 12, 29), true, "调休上班"},  // 2019's New Year, from December
        {QDate(2027, 1, 4), true, ""},            // Monday of a year without a schedule
        {QDate(2027, 10, 1), true, ""},           // its National Day is not known
        {QDate(2027, 10, 2), false, ""},          // Saturday
        {QDate(2015, 10, 1), true, ""},           // before the first year listed
    };
    const WorkingDays& days = InstalledFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(days.IsWorkingDay(c.date), c.working);
        EXPECT_EQ(days.Info(c.date).Text(), QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(days.YearKnown(2025));
    EXPECT_TRUE(days.YearKnown(2026));
    EXPECT_FALSE(days.YearKnown(2027));
    EXPECT_FALSE(days.YearKnown(2015));
}

}  // namespace
}  // namespace workdays
