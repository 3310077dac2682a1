// The month view: layout, which cells a month fills, the text and colour of
// every cell, the marker, the information strip, and the quiet stop at a
// cell that cannot be filled.
#include <QFontInfo>
#include <stdexcept>

#include "CalendarFixture.h"

namespace {

using MonthGrid = CalendarFixture;

TEST_F(MonthGrid, ViewAndCellsArePlacedAndStackedAsDrawn)
{
    EXPECT_EQ(form->size(), QSize(312, 371));
    const auto* view = Control<plat::Panel>(QStringLiteral("Panel2"));
    EXPECT_EQ(view->geometry(), QRect(0, 25, 312, 344));
    EXPECT_EQ(view->Color(), kWhite);
    EXPECT_EQ(Marker()->size(), QSize(38, 32));
    EXPECT_EQ(Control(QStringLiteral("shp1"))->geometry(), QRect(0, 247, 312, 96));
    EXPECT_EQ(Control(QStringLiteral("image_month"))->geometry(), QRect(0, 0, 95, 40));
    EXPECT_EQ(Control(QStringLiteral("image_year"))->geometry(), QRect(94, 0, 154, 40));
    EXPECT_EQ(Control(QStringLiteral("image_today"))->geometry(), QRect(247, 0, 65, 40));

    // Seven columns 42 apart and six rows 32 apart; each lunar label 1 left of
    // and 17 below its day number.
    for (int i = 1; i <= calview::CalendarWindow::kDayCells; ++i) {
        const int r = (i - 1) / 7, c = (i - 1) % 7;
        EXPECT_EQ(DayNumber(i)->geometry(), QRect(14 + 42 * c, 56 + 32 * r, 36, 18)) << "cell " << i;
        EXPECT_EQ(LunarText(i)->geometry(), QRect(13 + 42 * c, 73 + 32 * r, 36, 12)) << "cell " << i;
        EXPECT_EQ(DayNumber(i)->alignment(), Qt::AlignCenter);
        EXPECT_TRUE(DayNumber(i)->isHidden()) << "no month shown yet";
    }

    // Weekday header: 40 apart from 19, red at the ends.
    for (int c = 0; c < 7; ++c) {
        const QLabel* weekday = Control<QLabel>(QStringLiteral("Weekday%1").arg(c + 1));
        EXPECT_EQ(weekday->pos(), QPoint(19 + 40 * c, 40));
        EXPECT_EQ(TextColor(weekday), c == 0 || c == 6 ? kRed : kBlack) << c;
    }
    EXPECT_EQ(Control<QLabel>(QStringLiteral("Weekday1"))->text(), QStringLiteral("星期日"));
    EXPECT_EQ(Control<QLabel>(QStringLiteral("Weekday7"))->text(), QStringLiteral("星期六"));

    // Later controls lie above earlier ones: the cells above the marker and
    // the pale figures, the marker above the information strip.
    const QObjectList order = view->children();
    auto at = [&](const QObject* o) { return order.indexOf(const_cast<QObject*>(o)); };
    auto named = [&](const char* name) { return at(Control(QString::fromLatin1(name))); };
    EXPECT_LT(named("Shape1"), named("Label20"));
    EXPECT_LT(named("Label16"), named("shp1"));
    EXPECT_LT(named("shp1"), named("Shape2"));
    EXPECT_LT(named("image_year"), named("Label1"));
    EXPECT_LT(named("lbl4"), named("image_today"));
    EXPECT_LT(named("image_today"), at(DayNumber(1)));
    EXPECT_LT(at(DayNumber(1)), at(LunarText(1)));
    EXPECT_LT(at(LunarText(36)), at(DayNumber(37)));
}

struct MonthCase {
    int year, month;
    int firstCell, days;
};

TEST_F(MonthGrid, MonthFillsTheCellsFromItsFirstWeekday)
{
    const MonthCase cases[] = {
        {2010, 5, 7, 31},   // begins on a Saturday: the sixth row holds the 30th and 31st
        {2015, 2, 1, 28},   // begins on a Sunday: exactly four rows
        {2012, 2, 4, 29},   // a leap February from a Wednesday
        {2050, 12, 5, 31},  // the last month of the engine's first tables
        {1900, 1, 2, 31},   // the first month the calendar offers
        {2100, 12, 4, 31},  // the last month the calendar offers
    };
    for (const MonthCase& m : cases) {
        SCOPED_TRACE(testing::Message() << m.year << "-" << m.month);
        form->ShowMonth(EncodeDate(m.year, m.month, 1));
        EXPECT_EQ(ShownCells(), Range(m.firstCell, m.firstCell + m.days - 1));
        for (int q = 1; q <= m.days; ++q) {
            const int cell = m.firstCell + q - 1;
            EXPECT_EQ(DayNumber(cell)->text(), QString::number(q));
            EXPECT_EQ(DayNumber(cell)->Day(), q);
            EXPECT_EQ(LunarText(cell)->Day(), q);
            EXPECT_FALSE(LunarText(cell)->text().isEmpty()) << "day " << q;
        }
    }
    form->ShowMonth(EncodeDate(2010, 5, 1));
    EXPECT_EQ(CellOf(30), 36);
    EXPECT_EQ(CellOf(31), 37);
    EXPECT_EQ(DayNumber(36)->pos(), QPoint(14, 56 + 5 * 32));
}

TEST_F(MonthGrid, ShorterMonthAfterALongerOneHidesTheCellsItDoesNotUse)
{
    form->ShowMonth(EncodeDate(2010, 5, 20));
    form->ShowMonth(EncodeDate(2015, 2, 20));
    EXPECT_EQ(ShownCells(), Range(1, 28));
    form->ShowMonth(EncodeDate(2012, 2, 20));
    EXPECT_EQ(ShownCells(), Range(4, 32));
}

TEST_F(MonthGrid, DayNumbersTakeTheirColumnsColourAndTheMonthsFontSize)
{
    form->ShowMonth(EncodeDate(2010, 5, 1));
    for (int cell : ShownCells()) {
        const bool weekend = cell % 7 == 1 || cell % 7 == 0;
        EXPECT_EQ(TextColor(DayNumber(cell)), weekend ? calview::kCellRed : calview::kCellBlack) << "cell " << cell;
        EXPECT_EQ(DayNumber(cell)->font().pixelSize(), 15) << "11 pt at 96 dpi";
        EXPECT_EQ(DayNumber(cell)->font().family(), QStringLiteral("Arial Black"));
    }
}

struct CellCase {
    int year, month, day;
    const char* text;
    PackedColor color;
    const char* why;
};

TEST_F(MonthGrid, LunarLineShowsTheHighestRankedTextInItsColour)
{
    using namespace calview;
    const CellCase cases[] = {
        {2015, 2, 1, "十三", kCellRed, "plain day name on a Sunday"},
        {2015, 2, 3, "十五", kCellDarkGreen, "plain day name on a Tuesday"},
        {2015, 2, 28, "初十", kCellRed, "plain day name on a Saturday"},
        {2010, 5, 14, "四月", kCellRed, "first day of a lunar month on a Friday"},
        {2015, 2, 4, "立春", kCellBlue, "solar term"},
        {2015, 2, 14, "情人节", kCellOrange, "observance on a Saturday"},
        {2010, 5, 9, "母亲节", kCellOrange, "observance on a Sunday"},
        {2015, 2, 18, "除夕", kCellOrange, "festival"},
        {2015, 2, 19, "春节", kCellOrange, "lunar new year, also the term 雨水"},
        {2014, 9, 8, "中秋节", kCellOrange, "festival on the term 白露"},
        {2015, 5, 18, "博物馆", kCellOrange, "observance on the first of 四月"},
        {2015, 1, 20, "大寒", kCellBlue, "term on the first of 腊月"},
        {2011, 5, 8, "母亲节", kCellOrange, "second Sunday over 红十字"},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.why);
        form->ShowMonth(EncodeDate(c.year, c.month, 1));
        const int cell = CellOf(c.day);
        ASSERT_NE(cell, 0);
        EXPECT_EQ(LunarText(cell)->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(TextColor(LunarText(cell)), c.color);
    }
}

TEST_F(MonthGrid, HeaderStripAndMarkerDescribeTheShownDate)
{
    form->ShowMonth(EncodeDate(2015, 2, 1) + 0.75);  // the time of day plays no part
    EXPECT_EQ(Marker()->pos(), QPoint(13, 57));
    EXPECT_EQ(YearHeading(), QStringLiteral("2015"));
    EXPECT_EQ(YearFigure(), QStringLiteral("2015"));
    EXPECT_EQ(MonthHeading(), QStringLiteral("2"));
    EXPECT_EQ(MonthFigure(), QStringLiteral("2"));
    EXPECT_EQ(LunarYear(), QStringLiteral("甲午马"));
    EXPECT_EQ(StarSign(), QStringLiteral("水瓶座"));
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2015/2/1"));
    EXPECT_EQ(LunarDateLine(), QStringLiteral("甲午年腊月十三"));
    EXPECT_EQ(FestivalLine(), QString());

    form->ShowMonth(EncodeDate(2015, 2, 19));
    EXPECT_EQ(Marker()->pos(), MarkerAt(19));
    EXPECT_EQ(Marker()->pos(), QPoint(14 + 4 * 42 - 1, 56 + 2 * 32 + 1));
    EXPECT_EQ(LunarYear(), QStringLiteral("乙未羊"));
    EXPECT_EQ(StarSign(), QStringLiteral("双鱼座"));
    EXPECT_EQ(LunarDateLine(), QStringLiteral("乙未年正月初一"));
    EXPECT_EQ(FestivalLine(), QStringLiteral("雨水春节"));

    form->ShowMonth(EncodeDate(2010, 2, 14));
    EXPECT_EQ(FestivalLine(), QStringLiteral("春节情人节"));

    // Labels sized to their text keep their left and top.
    const QLabel* dateLine = Control<QLabel>(QStringLiteral("lbl1"));
    EXPECT_EQ(Control(QStringLiteral("Label1"))->pos(), QPoint(118, -1));
    EXPECT_EQ(dateLine->pos(), QPoint(15, 256));
    EXPECT_EQ(dateLine->size(), dateLine->sizeHint());
    EXPECT_GE(dateLine->width(), dateLine->fontMetrics().horizontalAdvance(dateLine->text()));
}

TEST_F(MonthGrid, FailingCellStopsTheFillingQuietly)
{
    // An engine that cannot name the lunar days 15 to 19.
    auto dayName = form->Engine().lunarDayName;
    form->Engine().lunarDayName = [dayName](DateTime c) {
        int y, m, d;
        DecodeDate(c, y, m, d);
        if (d >= 15 && d <= 19) throw std::runtime_error("no lunar date");
        return dayName(c);
    };
    const QPoint markerBefore = Marker()->pos();

    EXPECT_NO_THROW(form->ShowMonth(EncodeDate(2015, 2, 20)));
    EXPECT_EQ(ShownCells(), Range(1, 14));
    EXPECT_EQ(MonthHeading(), QStringLiteral("2"));
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2015/2/20"));
    EXPECT_EQ(Marker()->pos(), markerBefore) << "the filling stopped before the 20th";
    EXPECT_TRUE(fakes.messageBox.shown.empty());

    form->Engine().lunarDayName = dayName;
    form->ShowMonth(EncodeDate(2015, 2, 20));
    EXPECT_EQ(ShownCells(), Range(1, 28));
    EXPECT_EQ(Marker()->pos(), MarkerAt(20));
}

}  // namespace
