// Navigation: opening, the month and year menus, the today commands, day
// selection and closing.
#include <QContextMenuEvent>
#include <QTest>
#include <QToolButton>

#include "CalendarFixture.h"

namespace {

using Navigation = CalendarFixture;

QAction* YearItem(calview::CalendarWindow& form, int year)
{
    return form.findChild<QAction*>(QStringLiteral("MenuYear_%1").arg(year));
}

// A right click as the window system reports it: a context-menu request.
void RightClick(QWidget* w)
{
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(2, 2));
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &e);
    QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(2, 2));
}

TEST_F(Navigation, EveryOpeningShowsTodayAtTheMomentOfOpening)
{
    OpenOn(2015, 2, 10);
    EXPECT_EQ(form->Label17->text(), QStringLiteral("2"));
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：2015/2/10"));
    EXPECT_EQ(form->Shape2->pos(), MarkerAt(CellOf(10)));

    // Wander off, close, and open again two days later, just after midnight.
    YearItem(*form, 2013)->trigger();
    form->MenuMonthItems[5]->trigger();
    QTest::mousePress(Day(CellOf(20)), Qt::LeftButton);
    form->Close();
    ASSERT_FALSE(form->isVisible());
    fakes.clock.Set(2015, 2, 12, 0, 0, 5);
    form->show();

    EXPECT_EQ(form->Label1->text(), QStringLiteral("2015"));
    EXPECT_EQ(form->Label17->text(), QStringLiteral("2"));
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：2015/2/12"));
    EXPECT_EQ(form->Shape2->pos(), MarkerAt(CellOf(12)));
    EXPECT_EQ(ShownCells(), Range(1, 28));
    EXPECT_EQ(CurYear, 2015);
    EXPECT_EQ(CurMonth, 2);
    EXPECT_EQ(CurDay, 12);
}

TEST_F(Navigation, MonthChoiceKeepsTheChosenDayForLaterMonths)
{
    struct {
        int year, febDays;
    } const cases[] = {{2015, 28}, {2012, 29}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        OpenOn(c.year, 1, 31);
        form->MenuMonthItems[2]->trigger();
        EXPECT_EQ(form->Label17->text(), QStringLiteral("2"));
        EXPECT_EQ(form->Shape2->pos(), MarkerAt(CellOf(c.febDays)));
        EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：%1/2/%2").arg(c.year).arg(c.febDays));
        EXPECT_EQ(CurDay, 31);

        form->MenuMonthItems[3]->trigger();
        EXPECT_EQ(form->Shape2->pos(), MarkerAt(CellOf(31)));
        EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：%1/3/31").arg(c.year));
        form->hide();
    }
}

TEST_F(Navigation, YearChoiceKeepsMonthAndDay)
{
    OpenOn(2012, 2, 29);
    YearItem(*form, 2013)->trigger();
    EXPECT_EQ(form->Label1->text(), QStringLiteral("2013"));
    EXPECT_EQ(form->Shape2->pos(), MarkerAt(CellOf(28)));
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：2013/2/28"));
    EXPECT_EQ(CurDay, 29);

    YearItem(*form, 2016)->trigger();
    EXPECT_EQ(form->Shape2->pos(), MarkerAt(CellOf(29)));
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：2016/2/29"));
    EXPECT_EQ(CurYear, 2016);
}

TEST_F(Navigation, YearMenuHoldsFifteenDecadesOf1901To2050)
{
    const QList<QAction*> decades = form->MenuYear->actions();
    ASSERT_EQ(decades.size(), 15);
    std::vector<int> years;
    for (int i = 0; i < decades.size(); ++i) {
        QMenu* decade = decades[i]->menu();
        ASSERT_NE(decade, nullptr);
        EXPECT_EQ(decades[i]->text(), QString::number(1900 + 10 * i));
        for (QAction* year : decade->actions()) {
            EXPECT_EQ(year->text(), QString::number(year->data().toInt()));
            years.push_back(year->data().toInt());
        }
    }
    EXPECT_EQ(years, Range(1901, 2050));
    EXPECT_EQ(decades.front()->menu()->actions().front()->text(), QStringLiteral("1901"));
    EXPECT_EQ(decades.back()->menu()->actions().back()->text(), QStringLiteral("2050"));
}

TEST_F(Navigation, MonthMenuNamesTheMonthsInTheUsersLanguage)
{
    EXPECT_EQ(form->MenuMonth->actions().size(), 12);
    EXPECT_EQ(form->MenuMonthItems[1]->text(), QStringLiteral("一月"));
    EXPECT_EQ(form->MenuMonthItems[12]->text(), QStringLiteral("十二月"));

    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    calview::CalendarWindow english;
    QLocale::setDefault(saved);
    EXPECT_EQ(english.MenuMonthItems[1]->text(), QStringLiteral("January"));
    EXPECT_EQ(english.MenuMonthItems[12]->text(), QStringLiteral("December"));
}

TEST_F(Navigation, RightClickOnMonthOrYearOpensItsMenuLeftClickDoesNot)
{
    OpenOn(2015, 2, 10);
    const struct {
        QWidget* area;
        QMenu* menu;
    } cases[] = {{form->image_month, form->MenuMonth}, {form->Label17, form->MenuMonth},
                 {form->Label18, form->MenuMonth},     {form->image_year, form->MenuYear},
                 {form->Label1, form->MenuYear},       {form->Label19, form->MenuYear}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area->objectName().toStdString());
        QTest::mouseClick(c.area, Qt::LeftButton);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        RightClick(c.area);
        EXPECT_EQ(QApplication::activePopupWidget(), c.menu);
        c.menu->close();
    }
    // Neither menu opens on a grid cell.
    RightClick(Day(CellOf(3)));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Navigation, PressOnANumberOrItsLunarTextSelectsTheDay)
{
    OpenOn(2015, 2, 10);
    const QPoint shown = form->Shape2->pos();

    for (int cell : ShownCells()) {
        QTest::mousePress(Lunar(cell), Qt::RightButton);
        const QPoint fromLunar = form->Shape2->pos();
        QTest::mouseRelease(Lunar(cell), Qt::RightButton);
        form->Shape2->move(0, 0);
        QTest::mousePress(Day(cell), Qt::LeftButton);
        QTest::mouseRelease(Day(cell), Qt::LeftButton);
        EXPECT_EQ(fromLunar, MarkerAt(cell)) << "cell " << cell;
        EXPECT_EQ(form->Shape2->pos(), MarkerAt(cell)) << "cell " << cell;
        EXPECT_EQ(CurDay, Day(cell)->Day());
    }
    // ShowMonth marks the day in the same place.
    EXPECT_EQ(shown, MarkerAt(CellOf(10)));

    QTest::mouseClick(Lunar(CellOf(20)), Qt::LeftButton);
    EXPECT_EQ(CurDay, 20);
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("选定日期为：2015/2/20"));
    EXPECT_EQ(form->lbl2->text(), QStringLiteral("乙未年正月初二"));
    EXPECT_EQ(form->lbl3->text(), QString());
    EXPECT_EQ(form->Label22->text(), QStringLiteral("双鱼座"));
    QTest::mouseClick(Day(CellOf(4)), Qt::MiddleButton);
    EXPECT_EQ(form->lbl3->text(), QStringLiteral("立春"));
    EXPECT_EQ(form->lbl2->text(), QStringLiteral("甲午年腊月十六"));
    // The header and the year line stay as the month was shown.
    EXPECT_EQ(form->Label21->text(), QStringLiteral("甲午马"));
    EXPECT_EQ(form->Label17->text(), QStringLiteral("2"));
    EXPECT_EQ(ShownCells(), Range(1, 28));
}

TEST_F(Navigation, TodayCommandsReturnToTheClocksDate)
{
    OpenOn(2015, 2, 10);
    YearItem(*form, 2049)->trigger();
    form->MenuMonthItems[7]->trigger();
    QTest::mouseClick(form->image_today, Qt::LeftButton);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("2015"));
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：2015/2/10"));
    EXPECT_EQ(form->Shape2->pos(), MarkerAt(CellOf(10)));

    // Past midnight into March; "今天" shows the new day.
    fakes.clock.Set(2015, 3, 1, 0, 1, 0);
    QTest::mouseClick(form->lbl4, Qt::LeftButton);
    EXPECT_EQ(form->Label17->text(), QStringLiteral("3"));
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：2015/3/1"));
    EXPECT_EQ(CurMonth, 3);
    EXPECT_EQ(CurDay, 1);

    // A selected day of today's month carries over to another year.
    QTest::mouseClick(Day(CellOf(20)), Qt::LeftButton);
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("选定日期为：2015/3/20"));
    YearItem(*form, 2016)->trigger();
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("当前日期为：2016/3/20"));
}

TEST_F(Navigation, CloseButtonEndsTheShowing)
{
    OpenOn(2015, 2, 10);
    auto* close = form->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(Navigation, LosingActivationClosesButOpeningAMenuDoesNot)
{
    OpenOn(2015, 2, 10);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    RightClick(form->Label1);
    ASSERT_TRUE(form->MenuYear->isVisible());
    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());

    // Choose 2016 from its decade, as a user would. Here the activation
    // reaches the decade's window after the menus have closed.
    QAction* decadeItem = form->MenuYear->actions()[11];
    QTest::mouseClick(form->MenuYear, Qt::LeftButton, {}, form->MenuYear->actionGeometry(decadeItem).center());
    QMenu* decade = decadeItem->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return decade->isVisible(); }));
    QAction* year = YearItem(*form, 2016);
    QTest::mouseClick(decade, Qt::LeftButton, {}, decade->actionGeometry(year).center());
    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Label1->text(), QStringLiteral("2016"));

    // Another window takes the activation: the calendar closes.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
}

}  // namespace
