// Navigation: opening, the month and year menus, the today commands, day
// selection and closing.
#include <QContextMenuEvent>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <stdexcept>

#include "CalendarFixture.h"

namespace {

using Navigation = CalendarFixture;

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
    EXPECT_EQ(MonthHeading(), QStringLiteral("2"));
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2015/2/10"));
    EXPECT_EQ(Marker()->pos(), MarkerAt(CellOf(10)));

    // Wander off, close, and open again two days later, just after midnight.
    YearItem(2013)->trigger();
    MonthItem(5)->trigger();
    QTest::mousePress(DayNumber(CellOf(20)), Qt::LeftButton);
    form->Close();
    ASSERT_FALSE(form->isVisible());
    fakes.clock.Set(2015, 2, 12, 0, 0, 5);
    form->show();

    EXPECT_EQ(YearHeading(), QStringLiteral("2015"));
    EXPECT_EQ(MonthHeading(), QStringLiteral("2"));
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2015/2/12"));
    EXPECT_EQ(Marker()->pos(), MarkerAt(CellOf(12)));
    EXPECT_EQ(ShownCells(), Range(1, 28));
    EXPECT_EQ(form->Choice().year, 2015);
    EXPECT_EQ(form->Choice().month, 2);
    EXPECT_EQ(form->Choice().day, 12);
}

TEST_F(Navigation, MonthChoiceKeepsTheChosenDayForLaterMonths)
{
    struct {
        int year, febDays;
    } const cases[] = {{2015, 28}, {2012, 29}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        OpenOn(c.year, 1, 31);
        MonthItem(2)->trigger();
        EXPECT_EQ(MonthHeading(), QStringLiteral("2"));
        EXPECT_EQ(Marker()->pos(), MarkerAt(CellOf(c.febDays)));
        EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：%1/2/%2").arg(c.year).arg(c.febDays));
        EXPECT_EQ(form->Choice().day, 31);

        MonthItem(3)->trigger();
        EXPECT_EQ(Marker()->pos(), MarkerAt(CellOf(31)));
        EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：%1/3/31").arg(c.year));
        form->hide();
    }
}

TEST_F(Navigation, YearChoiceKeepsMonthAndDay)
{
    OpenOn(2012, 2, 29);
    YearItem(2013)->trigger();
    EXPECT_EQ(YearHeading(), QStringLiteral("2013"));
    EXPECT_EQ(Marker()->pos(), MarkerAt(CellOf(28)));
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2013/2/28"));
    EXPECT_EQ(form->Choice().day, 29);

    YearItem(2016)->trigger();
    EXPECT_EQ(Marker()->pos(), MarkerAt(CellOf(29)));
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2016/2/29"));
    EXPECT_EQ(form->Choice().year, 2016);
}

// Twenty decades captioned "1900" to "2090": the first holds 1900 to 1910,
// the last 2091 to 2100.
TEST_F(Navigation, YearMenuHoldsTwentyDecadesOf1900To2100)
{
    const QList<QAction*> decades = YearMenu()->actions();
    ASSERT_EQ(decades.size(), 20);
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
    EXPECT_EQ(years, Range(1900, 2100));
    EXPECT_EQ(decades.front()->menu()->actions().size(), 11);
    EXPECT_EQ(decades.front()->menu()->actions().front()->text(), QStringLiteral("1900"));
    EXPECT_EQ(decades.back()->menu()->actions().front()->text(), QStringLiteral("2091"));
    EXPECT_EQ(decades.back()->menu()->actions().back()->text(), QStringLiteral("2100"));
}

// The first and the last year of the menu show their lunar dates, festivals
// and lunar years like any other.
TEST_F(Navigation, YearsAtBothEndsShowTheirLunarDates)
{
    OpenOn(2015, 1, 31);
    YearItem(1900)->trigger();
    EXPECT_EQ(YearHeading(), QStringLiteral("1900"));
    EXPECT_EQ(LunarYear(), QStringLiteral("庚子鼠"));
    EXPECT_EQ(LunarDateLine(), QStringLiteral("庚子年正月初一"));
    EXPECT_EQ(FestivalLine(), QStringLiteral("春节"));
    EXPECT_EQ(LunarText(CellOf(30))->text(), QStringLiteral("除夕"));
    EXPECT_EQ(LunarText(CellOf(6))->text(), QStringLiteral("小寒"));

    MonthItem(12)->trigger();
    YearItem(2100)->trigger();
    EXPECT_EQ(YearHeading(), QStringLiteral("2100"));
    EXPECT_EQ(LunarYear(), QStringLiteral("庚申猴"));
    EXPECT_EQ(LunarDateLine(), QStringLiteral("庚申年腊月初一"));
    EXPECT_EQ(LunarText(CellOf(31))->text(), QStringLiteral("腊月"));
    EXPECT_EQ(LunarText(CellOf(22))->text(), QStringLiteral("冬至"));
    EXPECT_EQ(LunarText(CellOf(21))->text(), QStringLiteral("廿一"));
}

TEST_F(Navigation, MonthMenuNamesTheMonthsInTheUsersLanguage)
{
    EXPECT_EQ(MonthMenu()->actions().size(), 12);
    EXPECT_EQ(MonthItem(1)->text(), QStringLiteral("一月"));
    EXPECT_EQ(MonthItem(12)->text(), QStringLiteral("十二月"));

    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    calview::CalendarWindow english;
    QLocale::setDefault(saved);
    const QAction* january = english.findChild<QAction*>(QStringLiteral("MenuMonth_1"));
    const QAction* december = english.findChild<QAction*>(QStringLiteral("MenuMonth_12"));
    ASSERT_TRUE(january && december);
    EXPECT_EQ(january->text(), QStringLiteral("January"));
    EXPECT_EQ(december->text(), QStringLiteral("December"));
}

TEST_F(Navigation, RightClickOnMonthOrYearOpensItsMenuLeftClickDoesNot)
{
    OpenOn(2015, 2, 10);
    // The month number and "月" at the top left, the year and "年" at the top
    // middle, and the empty areas around them.
    const struct {
        const char* target;
        QMenu* menu;
    } cases[] = {{"image_month", MonthMenu()}, {"Label17", MonthMenu()}, {"Label18", MonthMenu()},
                 {"image_year", YearMenu()},   {"Label1", YearMenu()},   {"Label19", YearMenu()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        QWidget* target = Control(QString::fromLatin1(c.target));
        QTest::mouseClick(target, Qt::LeftButton);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        RightClick(target);
        EXPECT_EQ(QApplication::activePopupWidget(), c.menu);
        c.menu->close();
    }
    // Neither menu opens on a grid cell.
    RightClick(DayNumber(CellOf(3)));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Navigation, PressOnANumberOrItsLunarTextSelectsTheDay)
{
    OpenOn(2015, 2, 10);
    const QPoint shown = Marker()->pos();

    for (int cell : ShownCells()) {
        QTest::mousePress(LunarText(cell), Qt::RightButton);
        const QPoint fromLunar = Marker()->pos();
        QTest::mouseRelease(LunarText(cell), Qt::RightButton);
        Marker()->move(0, 0);
        QTest::mousePress(DayNumber(cell), Qt::LeftButton);
        QTest::mouseRelease(DayNumber(cell), Qt::LeftButton);
        EXPECT_EQ(fromLunar, MarkerAt(cell)) << "cell " << cell;
        EXPECT_EQ(Marker()->pos(), MarkerAt(cell)) << "cell " << cell;
        EXPECT_EQ(form->Choice().day, DayNumber(cell)->Day());
    }
    // ShowMonth marks the day in the same place.
    EXPECT_EQ(shown, MarkerAt(CellOf(10)));

    QTest::mouseClick(LunarText(CellOf(20)), Qt::LeftButton);
    EXPECT_EQ(form->Choice().day, 20);
    EXPECT_EQ(DateLine(), QStringLiteral("选定日期为：2015/2/20"));
    EXPECT_EQ(LunarDateLine(), QStringLiteral("乙未年正月初二"));
    EXPECT_EQ(FestivalLine(), QString());
    EXPECT_EQ(StarSign(), QStringLiteral("双鱼座"));
    QTest::mouseClick(DayNumber(CellOf(4)), Qt::MiddleButton);
    EXPECT_EQ(FestivalLine(), QStringLiteral("立春"));
    EXPECT_EQ(LunarDateLine(), QStringLiteral("甲午年腊月十六"));
    // The header and the year line stay as the month was shown.
    EXPECT_EQ(LunarYear(), QStringLiteral("甲午马"));
    EXPECT_EQ(MonthHeading(), QStringLiteral("2"));
    EXPECT_EQ(ShownCells(), Range(1, 28));
}

TEST_F(Navigation, TodayCommandsReturnToTheClocksDate)
{
    OpenOn(2015, 2, 10);
    YearItem(2049)->trigger();
    MonthItem(7)->trigger();
    QTest::mouseClick(Control(QStringLiteral("image_today")), Qt::LeftButton);
    EXPECT_EQ(YearHeading(), QStringLiteral("2015"));
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2015/2/10"));
    EXPECT_EQ(Marker()->pos(), MarkerAt(CellOf(10)));

    // Past midnight into March; "今天" shows the new day.
    fakes.clock.Set(2015, 3, 1, 0, 1, 0);
    QTest::mouseClick(Control(QStringLiteral("lbl4")), Qt::LeftButton);
    EXPECT_EQ(MonthHeading(), QStringLiteral("3"));
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2015/3/1"));
    EXPECT_EQ(form->Choice().month, 3);
    EXPECT_EQ(form->Choice().day, 1);

    // A selected day of today's month carries over to another year.
    QTest::mouseClick(DayNumber(CellOf(20)), Qt::LeftButton);
    EXPECT_EQ(DateLine(), QStringLiteral("选定日期为：2015/3/20"));
    YearItem(2016)->trigger();
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2016/3/20"));
}

TEST_F(Navigation, FailingCommandShowsTheErrorAndTheCalendarGoesOn)
{
    OpenOn(2015, 2, 10);
    const int cell = CellOf(20);
    // An engine that cannot name the lunar year: showing a month and
    // describing a selected day both need it.
    const auto zodiac = form->Engine().zodiac;
    form->Engine().zodiac = [](DateTime) -> std::string { throw std::runtime_error("no lunar year"); };

    const struct {
        const char* command;
        std::function<void()> run;
    } commands[] = {
        {"month item", [&] { MonthItem(3)->trigger(); }},
        {"year item", [&] { YearItem(2016)->trigger(); }},
        {"today area", [&] { QTest::mouseClick(Control(QStringLiteral("image_today")), Qt::LeftButton); }},
        {"today word", [&] { QTest::mouseClick(Control(QStringLiteral("lbl4")), Qt::LeftButton); }},
        {"click on a day number", [&] { QTest::mouseClick(DayNumber(cell), Qt::LeftButton); }},
        {"right press on a lunar text", [&] { QTest::mouseClick(LunarText(cell), Qt::RightButton); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        fakes.messageBox.shown.clear();
        c.run();
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].text, QStringLiteral("no lunar year"));
        EXPECT_TRUE(form->isVisible());
    }

    // What the commands chose before they failed stays chosen.
    form->Engine().zodiac = zodiac;
    fakes.messageBox.shown.clear();
    MonthItem(3)->trigger();
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(DateLine(), QStringLiteral("当前日期为：2015/3/20"));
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

    RightClick(Control(QStringLiteral("Label1")));
    ASSERT_TRUE(YearMenu()->isVisible());
    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());

    // Choose 2016 from its decade, as a user would. Here the activation
    // reaches the decade's window after the menus have closed.
    QAction* decadeItem = YearMenu()->actions()[11];
    QTest::mouseClick(YearMenu(), Qt::LeftButton, {}, YearMenu()->actionGeometry(decadeItem).center());
    QMenu* decade = decadeItem->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return decade->isVisible(); }));
    QAction* year = YearItem(2016);
    QTest::mouseClick(decade, Qt::LeftButton, {}, decade->actionGeometry(year).center());
    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(YearHeading(), QStringLiteral("2016"));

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
