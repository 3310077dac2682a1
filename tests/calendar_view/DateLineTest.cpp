// The date line of the information strip: the day in the order and with the
// separators of the user's short date format, always with a four-digit year,
// since the calendar spans 1900 to 2100.
#include <QLocale>
#include <QTest>
#include <utility>

#include "CalendarFixture.h"

namespace {

// Makes `locale` the default for the lifetime of the object.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale saved_;
};

struct LocaleCase {
    const char* locale;
    const char* date1901;  // 16 January 1901
    const char* date2001;  // 16 January 2001
    const char* date2050;  // 31 December 2050
};

// Locales whose short formats write the year with two digits (en_US, de_DE,
// ko_KR, nl_NL) and with four (zh_CN, en_GB, ja_JP).
const LocaleCase kLocales[] = {
    {"en_US", "1/16/1901", "1/16/2001", "12/31/2050"},          {"de_DE", "16.01.1901", "16.01.2001", "31.12.2050"},
    {"ko_KR", "1901. 1. 16.", "2001. 1. 16.", "2050. 12. 31."}, {"nl_NL", "16-01-1901", "16-01-2001", "31-12-2050"},
    {"zh_CN", "1901/1/16", "2001/1/16", "2050/12/31"},          {"en_GB", "16/01/1901", "16/01/2001", "31/12/2050"},
    {"ja_JP", "1901/01/16", "2001/01/16", "2050/12/31"},
};

TEST(DateLine, FourDigitYearInTheOrderOfTheUsersShortFormat)
{
    const calview::CalendarEngine engine;
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.locale);
        const DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
        const QString prefix = QStringLiteral("选定日期为：");
        EXPECT_EQ(calview::DescribeDate(engine, EncodeDate(1901, 1, 16), prefix).date,
                  prefix + QString::fromUtf8(c.date1901));
        EXPECT_EQ(calview::DescribeDate(engine, EncodeDate(2001, 1, 16), prefix).date,
                  prefix + QString::fromUtf8(c.date2001));
        EXPECT_EQ(calview::DescribeDate(engine, EncodeDate(2050, 12, 31) + 0.75, prefix).date,
                  prefix + QString::fromUtf8(c.date2050));
    }
}

// Every year field of a format becomes four digits; quoted text is no field,
// whatever letters it holds.
TEST(DateLine, YearFieldsOfAFormatBecomeFourDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"M/d/yy", "M/d/yyyy"},
        {"yyyy/M/d", "yyyy/M/d"},
        {"dd.MM.yy", "dd.MM.yyyy"},
        {"y-M-d", "yyyy-M-d"},
        {"d 'day of yy' yy", "d 'day of yy' yyyy"},
        {"yy''M''d", "yyyy''M''d"},
        {"dd/MM", "dd/MM"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(calview::WithFourDigitYear(QString::fromUtf8(format)), QString::fromUtf8(expected)) << format;
}

using DateLineInWindow = CalendarFixture;

TEST_F(DateLineInWindow, OpeningAndSelectingShowTheWholeYear)
{
    const DefaultLocale english{QLocale(QLocale::English, QLocale::UnitedStates)};
    OpenOn(1901, 1, 16);
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：1/16/1901"));
    YearItem(2001)->trigger();
    QTest::mousePress(DayNumber(CellOf(20)), Qt::LeftButton);
    EXPECT_EQ(DateLine(), QStringLiteral("选定日期为：1/20/2001"));
    // The label grows with its text.
    const QLabel* line = Control<QLabel>(QStringLiteral("lbl1"));
    EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
}

}  // namespace
