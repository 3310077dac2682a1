// What a screen reader gets of the month grid: a table of the month's days
// in weekday columns, each cell named with its full day, the marked day
// selected; a change of month renames the cells. (Whether a reader is told
// of the change is seen over AT-SPI: Qt passes no events on offscreen.)
#include <QAccessible>
#include <QTest>
#include <string>

#include "CalendarFixture.h"

namespace {

using AccessibleGrid = CalendarFixture;

std::string Name(QAccessibleInterface* a)
{
    return a ? a->text(QAccessible::Name).toStdString() : std::string("(none)");
}

// The month view as a reader finds it, and the table among its children.
QAccessibleInterface* MonthView(const QWidget* window)
{
    return QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(QStringLiteral("Panel2")));
}
QAccessibleInterface* Table(const QWidget* window)
{
    QAccessibleInterface* view = MonthView(window);
    for (int i = 0; i < view->childCount(); ++i)
        if (view->child(i)->role() == QAccessible::Table) return view->child(i);
    return nullptr;
}

struct GridCase {
    int year, month, day;  // shown and marked
    int firstColumn, days, rows;
    int namedDay;
    const char* name;
};

TEST_F(AccessibleGrid, TheGridReadsAsATableOfDaysNamedInFull)
{
    const GridCase cases[] = {
        {2026, 12, 16, 2, 31, 5, 16, "2026年12月16日 星期三 农历丙午年冬月初八"},          // a plain month
        {2012, 2, 29, 3, 29, 5, 29, "2012年2月29日 星期三 农历壬辰年二月初八"},            // a leap February
        {2015, 2, 10, 0, 28, 4, 19, "2015年2月19日 星期四 农历乙未年正月初一 雨水 春节"},  // a festival
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        form->ShowMonth(EncodeDate(c.year, c.month, c.day));
        QAccessibleInterface* table = Table(form.get());
        ASSERT_NE(table, nullptr);
        QAccessibleTableInterface* grid = table->tableInterface();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columnCount(), 7);
        EXPECT_EQ(grid->rowCount(), c.rows);
        EXPECT_EQ(grid->columnDescription(0), QStringLiteral("星期日"));
        ASSERT_EQ(table->childCount(), c.days);

        // Day by day in weekday columns; no cell before the first day or
        // after the last.
        for (int day = 1; day <= c.days; ++day) {
            QAccessibleInterface* cell = table->child(day - 1);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            const int place = c.firstColumn + day - 1;
            EXPECT_EQ(grid->cellAt(place / 7, place % 7), cell) << "day " << day;
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), place / 7);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), place % 7);
            EXPECT_EQ(cell->parent(), table);
            EXPECT_EQ(table->indexOfChild(cell), day - 1);
            EXPECT_EQ(cell->state().selected, day == c.day) << "day " << day;
            EXPECT_EQ(Name(cell).rfind(std::to_string(c.year) + "年" + std::to_string(c.month) + "月" +
                                           std::to_string(day) + "日 星期",
                                       0),
                      0u)
                << Name(cell);
        }
        EXPECT_EQ(Name(table->child(c.namedDay - 1)), c.name);
        if (c.firstColumn > 0) EXPECT_EQ(grid->cellAt(0, c.firstColumn - 1), nullptr);
        const int after = c.firstColumn + c.days;
        EXPECT_EQ(grid->cellAt(after / 7, after % 7), nullptr);
        ASSERT_EQ(grid->selectedCells().size(), 1);
        EXPECT_EQ(grid->selectedCells()[0], table->child(c.day - 1));
    }

    // The grid's labels are read in the table only, not once more beside it.
    QAccessibleInterface* view = MonthView(form.get());
    EXPECT_EQ(view->indexOfChild(Table(form.get())), view->childCount() - 1);
    for (int i = 0; i < view->childCount(); ++i) {
        const QObject* o = view->child(i)->object();
        EXPECT_FALSE(o && (o->objectName().startsWith(QStringLiteral("DayLabel")) ||
                           o->objectName().startsWith(QStringLiteral("LunarLabel"))))
            << o->objectName().toStdString();
    }
}

TEST_F(AccessibleGrid, AnotherMonthOrYearRenamesTheCellsAndAPressMovesTheSelection)
{
    OpenOn(2026, 12, 16);
    QAccessibleInterface* table = Table(form.get());
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* sixteenth = table->child(15);
    ASSERT_EQ(Name(sixteenth), "2026年12月16日 星期三 农历丙午年冬月初八");

    MonthItem(2)->trigger();  // February 2026: 28 days
    EXPECT_EQ(table->childCount(), 28);
    EXPECT_EQ(table->child(15), sixteenth) << "a day keeps its cell";
    EXPECT_EQ(Name(sixteenth), "2026年2月16日 星期一 农历乙巳年腊月廿九 除夕");
    EXPECT_TRUE(sixteenth->state().selected);

    YearItem(2027)->trigger();
    EXPECT_EQ(Name(sixteenth), "2027年2月16日 星期二 农历丁未年正月十一");

    // A press on another day selects that day's cell.
    QTest::mousePress(DayNumber(CellOf(20)), Qt::LeftButton);
    QTest::mouseRelease(DayNumber(CellOf(20)), Qt::LeftButton);
    EXPECT_FALSE(sixteenth->state().selected);
    EXPECT_TRUE(table->child(19)->state().selected);
}

}  // namespace
