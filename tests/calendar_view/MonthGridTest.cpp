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
    EXPECT_EQ(form->size(), QSize(312, 327));
    EXPECT_EQ(form->Panel2->geometry(), QRect(0, 25, 312, 300));
    EXPECT_EQ(form->Panel2->Color(), kWhite);
    EXPECT_EQ(form->Shape2->size(), QSize(38, 32));
    EXPECT_EQ(form->shp1->geometry(), QRect(0, 247, 312, 52));
    EXPECT_EQ(form->image_month->geometry(), QRect(0, 0, 95, 40));
    EXPECT_EQ(form->image_year->geometry(), QRect(94, 0, 154, 40));
    EXPECT_EQ(form->image_today->geometry(), QRect(247, 0, 65, 40));

    // Seven columns 42 apart and six rows 32 apart; each lunar label 1 left of
    // and 17 below its day number.
    for (int i = 1; i <= calview::CalendarWindow::kCells; ++i) {
        const int r = (i - 1) / 7, c = (i - 1) % 7;
        EXPECT_EQ(Day(i)->geometry(), QRect(14 + 42 * c, 56 + 32 * r, 36, 18)) << "cell " << i;
        EXPECT_EQ(Lunar(i)->geometry(), QRect(13 + 42 * c, 73 + 32 * r, 36, 12)) << "cell " << i;
        EXPECT_EQ(Day(i)->alignment(), Qt::AlignCenter);
        EXPECT_TRUE(Day(i)->isHidden()) << "no month shown yet";
    }

    // Weekday header: 40 apart from 19, red at the ends.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(form->WeekdayLabels[c]->pos(), QPoint(19 + 40 * c, 40));
        EXPECT_EQ(TextColor(form->WeekdayLabels[c]), c == 0 || c == 6 ? kRed : kBlack) << c;
    }
    EXPECT_EQ(form->WeekdayLabels[0]->text(), QStringLiteral("星期日"));
    EXPECT_EQ(form->WeekdayLabels[6]->text(), QStringLiteral("星期六"));

    // Later controls lie above earlier ones: the cells above the marker and
    // the pale figures, the marker above the information strip.
    const QObjectList order = form->Panel2->children();
    auto at = [&](const QObject* o) { return order.indexOf(const_cast<QObject*>(o)); };
    EXPECT_LT(at(form->Shape1), at(form->Label20));
    EXPECT_LT(at(form->Label16), at(form->shp1));
    EXPECT_LT(at(form->shp1), at(form->Shape2));
    EXPECT_LT(at(form->image_year), at(form->Label1));
    EXPECT_LT(at(form->lbl4), at(form->image_today));
    EXPECT_LT(at(form->image_today), at(Day(1)));
    EXPECT_LT(at(Day(1)), at(Lunar(1)));
    EXPECT_LT(at(Lunar(36)), at(Day(37)));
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
        {2050, 12, 5, 31},  // the last month the calendar offers
    };
    for (const MonthCase& m : cases) {
        SCOPED_TRACE(testing::Message() << m.year << "-" << m.month);
        form->ShowMonth(EncodeDate(m.year, m.month, 1));
        EXPECT_EQ(ShownCells(), Range(m.firstCell, m.firstCell + m.days - 1));
        for (int q = 1; q <= m.days; ++q) {
            const int cell = m.firstCell + q - 1;
            EXPECT_EQ(Day(cell)->text(), QString::number(q));
            EXPECT_EQ(Day(cell)->Day(), q);
            EXPECT_EQ(Lunar(cell)->Day(), q);
            EXPECT_FALSE(Lunar(cell)->text().isEmpty()) << "day " << q;
        }
    }
    form->ShowMonth(EncodeDate(2010, 5, 1));
    EXPECT_EQ(CellOf(30), 36);
    EXPECT_EQ(CellOf(31), 37);
    EXPECT_EQ(Day(36)->pos(), QPoint(14, 56 + 5 * 32));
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
        EXPECT_EQ(TextColor(Day(cell)), weekend ? calview::kCellRed : calview::kCellBlack) << "cell " << cell;
        EXPECT_EQ(Day(cell)->font().pixelSize(), 15) << "11 pt at 96 dpi";
        EXPECT_EQ(Day(cell)->font().family(), QStringLiteral("Arial Black"));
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
        EXPECT_EQ(Lunar(cell)->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(TextColor(Lunar(cell)), c.color);
    }
}

TEST_F(MonthGrid, HeaderStripAndMarkerDescribeTheShownDate)
{
    form->ShowMonth(EncodeDate(2015, 2, 1) + 0.75);  // the time of day plays no part
    EXPECT_EQ(form->Shape2->pos(), QPoint(13, 57));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("2015"));
    EXPECT_EQ(form->Label20->text(), QStringLiteral("2015"));
    EXPECT_EQ(form->Label17->text(), QStringLiteral("2"));
    EXPECT_EQ(form->Label16->text(), QStringLiteral("2"));
    EXPECT_EQ(form->Label21->text(), QStringLiteral("甲午马"));
    EXPECT_EQ(form->Label22->text(), QStringLiteral("水瓶座"));
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：2015/2/1"));
    EXPECT_EQ(form->lbl2->text(), QStringLiteral("甲午年腊月十三"));
    EXPECT_EQ(form->lbl3->text(), QString());

    form->ShowMonth(EncodeDate(2015, 2, 19));
    EXPECT_EQ(form->Shape2->pos(), MarkerAt(19));
    EXPECT_EQ(form->Shape2->pos(), QPoint(14 + 4 * 42 - 1, 56 + 2 * 32 + 1));
    EXPECT_EQ(form->Label21->text(), QStringLiteral("乙未羊"));
    EXPECT_EQ(form->Label22->text(), QStringLiteral("双鱼座"));
    EXPECT_EQ(form->lbl2->text(), QStringLiteral("乙未年正月初一"));
    EXPECT_EQ(form->lbl3->text(), QStringLiteral("雨水春节"));

    form->ShowMonth(EncodeDate(2010, 2, 14));
    EXPECT_EQ(form->lbl3->text(), QStringLiteral("春节情人节"));

    // Labels sized to their text keep their left and top.
    EXPECT_EQ(form->Label1->pos(), QPoint(118, -1));
    EXPECT_EQ(form->lbl1->pos(), QPoint(15, 256));
    EXPECT_EQ(form->lbl1->size(), form->lbl1->sizeHint());
    EXPECT_GE(form->lbl1->width(), form->lbl1->fontMetrics().horizontalAdvance(form->lbl1->text()));
}

TEST_F(MonthGrid, FailingCellStopsTheFillingQuietly)
{
    // An engine that cannot name the lunar days 15 to 19.
    auto dayName = form->Engine.lunarDayName;
    form->Engine.lunarDayName = [dayName](DateTime c) {
        int y, m, d;
        DecodeDate(c, y, m, d);
        if (d >= 15 && d <= 19) throw std::runtime_error("no lunar date");
        return dayName(c);
    };
    const QPoint markerBefore = form->Shape2->pos();

    EXPECT_NO_THROW(form->ShowMonth(EncodeDate(2015, 2, 20)));
    EXPECT_EQ(ShownCells(), Range(1, 14));
    EXPECT_EQ(form->Label17->text(), QStringLiteral("2"));
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：2015/2/20"));
    EXPECT_EQ(form->Shape2->pos(), markerBefore) << "the filling stopped before the 20th";
    EXPECT_TRUE(fakes.messageBox.shown.empty());

    form->Engine.lunarDayName = dayName;
    form->ShowMonth(EncodeDate(2015, 2, 20));
    EXPECT_EQ(ShownCells(), Range(1, 28));
    EXPECT_EQ(form->Shape2->pos(), MarkerAt(20));
}

}  // namespace
