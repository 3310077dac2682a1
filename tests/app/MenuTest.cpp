// The one popup menu: its items in order, the same object wherever it opens,
// the marks of the chosen face and visibility, what a screen reader reads of
// them, and the web-page commands.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "tests/app/ProgramFixture.h"
#include "tests/support/HeldJobs.h"

namespace {

using PopupMenu = ProgramTest;

// Captions of a menu's items, "-" for a separator, a submenu's items in brackets.
QString Outline(const QMenu* menu)
{
    QStringList parts;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            parts << QStringLiteral("-");
        else if (a->menu())
            parts << a->text() + "[" + Outline(a->menu()) + "]";
        else
            parts << a->text() + (a->isChecked() ? "*" : "");
    }
    return parts.join(QLatin1Char(' '));
}

// The menu as a screen reader gets it: its items' names and checked states,
// separators left out; a submenu's items in brackets after the submenu's
// own name.
QString AccessibleOutline(QAccessibleInterface* menu)
{
    QStringList parts;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* item = menu->child(i);
        if (item->role() == QAccessible::Separator) continue;
        QString part = item->text(QAccessible::Name);
        if (item->role() != QAccessible::MenuItem) part += "(role " + QString::number(item->role()) + ")";
        if (item->state().checked) part += "*";
        if (item->childCount() > 0) {
            QAccessibleInterface* sub = item->child(0);
            part += "[" + sub->text(QAccessible::Name) + ": " + AccessibleOutline(sub) + "]";
        }
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

TEST_F(PopupMenu, ScreenReadersReadTheItemsAsShown)
{
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(Menu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    EXPECT_EQ(AccessibleOutline(menu),
              QStringLiteral("万年历表 时钟设置[时钟设置: 显示时钟* 隐藏时钟] 时钟模式[时钟模式: 方形时钟* 圆形时钟] "
                             "定时提醒 定时关机 定时闹钟 定时开启 查看定时任务… "
                             "停止操作[停止操作: 停止提醒 停止关机 停止闹钟 停止开启] "
                             "天气预报 股票行情 关于软件 退出软件"));
    Choose("N4");
    Choose("N30");
    EXPECT_EQ(AccessibleOutline(QAccessible::queryAccessibleInterface(Item("N1")->menu())).toStdString(),
              "方形时钟 圆形时钟*");
    EXPECT_EQ(AccessibleOutline(QAccessible::queryAccessibleInterface(Item("N28")->menu())).toStdString(),
              "显示时钟 隐藏时钟*");
}

TEST_F(PopupMenu, ItemsInOrderWithTheirMarksAndNames)
{
    EXPECT_EQ(Outline(Menu()), QStringLiteral("万年历表 - 时钟设置[显示时钟* 隐藏时钟] 时钟模式[方形时钟* 圆形时钟] - "
                                              "定时提醒 定时关机 定时闹钟 定时开启 查看定时任务… "
                                              "停止操作[停止提醒 停止关机 停止闹钟 停止开启] - "
                                              "天气预报 股票行情 - 关于软件 - 退出软件"));
    QStringList names;
    for (const QAction* a : Menu()->actions()) names << a->objectName();
    EXPECT_EQ(names.join(' '), "N8 N19 N28 N1 N20 N10 N11 N12 N13 JobListItem N14 N21 N26 N27 N25 N9 N24 N2");
    for (QAction* a : Menu()->findChildren<QAction*>()) EXPECT_TRUE(a->isEnabled());
}

TEST_F(PopupMenu, OneMenuForBothClockWindowsAndTheTrayIcon)
{
    auto* tray = Find<QSystemTrayIcon>(&Square(), "RzTrayIcon1");
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->contextMenu(), Menu());
    EXPECT_EQ(Menu()->objectName(), QStringLiteral("PopupMenu1"));
    EXPECT_EQ(tray->toolTip(), QStringLiteral("晴川定时关机软件"));
    for (QWidget* w : {static_cast<QWidget*>(&Square()), static_cast<QWidget*>(&Round())}) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 10), w->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(w, &e);
        EXPECT_TRUE(Menu()->isVisible()) << w->objectName().toStdString();
        Menu()->hide();
    }
    // A mark moved through the menu is the mark everyone sees.
    Choose("N4");
    EXPECT_TRUE(tray->contextMenu()->actions().at(3)->menu()->actions().at(1)->isChecked());
}

TEST_F(PopupMenu, WebCommandsHandTheirAddressesToTheShellAndFailQuietly)
{
    Choose("N26");
    Choose("N27");
    EXPECT_EQ(fakes.shell.urls, QStringList({"http://" CLOCK_WEATHER_HOST "/weather/101010100.shtml",
                                             "http://" CLOCK_STOCK_HOST "/default.html"}));
    fakes.shell.succeed = false;
    Choose("N26");
    EXPECT_EQ(fakes.shell.urls.size(), 3);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

// The window a command opened: the one top-level window shown since.
QWidget* NewlyShown(const QSet<QWidget*>& before)
{
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w)) shown = w;
    return shown;
}

QSet<QWidget*> VisibleWindows()
{
    QSet<QWidget*> visible;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) visible.insert(w);
    return visible;
}

// The top-level windows of that object name, shown or not.
QList<QWidget*> WindowsNamed(const char* name)
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) found << w;
    return found;
}

// Each opens its window in front without blocking any other: the clock's
// menu (and its 停止关机) answers while it is open. A window is made when it
// is first opened, and the same one opens again.
TEST_F(PopupMenu, WindowCommandsOpenTheirWindowWithoutBlockingTheOthers)
{
    const std::pair<const char*, const char*> items[] = {{"N8", "Form3"},
                                                         {"N9", "Form4"},
                                                         {"N10", "Form5"},
                                                         {"N11", "Form9"},
                                                         {"N12", "Form8"},
                                                         {"N13", "Form7"},
                                                         {"JobListItem", "JobListWindow"}};
    for (const auto& [item, window] : items) EXPECT_TRUE(WindowsNamed(window).isEmpty()) << window << " made at start";
    for (const char* window : {"ShutdownWarning", "Form6"}) EXPECT_TRUE(WindowsNamed(window).isEmpty()) << window;
    for (const auto& [item, window] : items) {
        QWidget* first = nullptr;
        for (int opening = 0; opening < 2; ++opening) {
            const QSet<QWidget*> before = VisibleWindows();
            Choose(item);
            QWidget* opened = NewlyShown(before);
            const QString name = opened ? opened->objectName() : QString();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << item;
            EXPECT_FALSE(opened && opened->isModal()) << item;
            if (opened) opened->close();
            EXPECT_EQ(name, QString::fromLatin1(window)) << item;
            if (opening == 0) first = opened;
            EXPECT_EQ(opened, first) << item << " opens the window it made before";
        }
        EXPECT_EQ(WindowsNamed(window).size(), 1) << window;
    }
}

TEST_F(PopupMenu, AboutWindowClosesWithEnterOrEscape)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        const QSet<QWidget*> before = VisibleWindows();
        Choose("N9");
        QWidget* about = NewlyShown(before);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->objectName(), QStringLiteral("Form4"));
        QTest::keyClick(about->focusWidget() ? about->focusWidget() : about, key);
        const bool stillOpen = about->isVisible();
        if (stillOpen) about->close();
        EXPECT_FALSE(stillOpen) << key;
    }
}

TEST_F(PopupMenu, StopItemsStopTheirOwnKind)
{
    const std::pair<const char*, sched::JobKind> items[] = {{"N16", sched::JobKind::Reminder},
                                                            {"N15", sched::JobKind::Shutdown},
                                                            {"N17", sched::JobKind::Alarm},
                                                            {"N18", sched::JobKind::Launch}};
    for (const auto& [item, kind] : items) {
        SCOPED_TRACE(item);
        for (const auto& other : items) program->Scheduler().StopQuietly(other.second);
        fakes.messageBox.shown.clear();
        const QString path = QStringLiteral("/opt/tool");
        for (const auto& other : items)
            program->Scheduler().Arm(other.second, sched::ChosenJob::After(600).WithProgram(path));
        const sched::Job stopped = *FirstOf(program->Scheduler().Jobs(), kind, sched::JobMode::Countdown);
        Choose(item);
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].text, sched::StopMessage(kind, {.jobs = {stopped}}));
        for (const auto& other : items)
            EXPECT_EQ(HeldOf(program->Scheduler().Jobs(), other.second, sched::JobMode::Countdown),
                      other.second == kind ? Held::None : Held::Armed);
    }
}

// Pixels darker than half grey in the part of `row` of `image` where the
// marks go: its first 24 pixels, left of the text.
int DarkPixelsInMarkColumn(const QImage& image, const QRect& row)
{
    const qreal scale = image.devicePixelRatio();
    int dark = 0;
    for (int y = qRound(row.top() * scale); y <= qRound(row.bottom() * scale); ++y)
        for (int x = qRound(row.left() * scale); x < qRound((row.left() + 24) * scale); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

// Colours in that part of the row.
int ColoursInMarkColumn(const QImage& image, const QRect& row)
{
    const qreal scale = image.devicePixelRatio();
    QSet<QRgb> colours;
    for (int y = qRound((row.top() + 1) * scale); y < qRound(row.bottom() * scale); ++y)
        for (int x = qRound((row.left() + 1) * scale); x < qRound((row.left() + 24) * scale); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

TEST_F(PopupMenu, OnlyTheChosenItemOfEachPairShowsAMark)
{
    struct Pair {
        const char* submenu;
        const char* first;
        const char* second;
    };
    struct Step {
        const char* choose;  // nullptr: as at start
        bool squareChosen;
        bool shownChosen;
    };
    const Pair pairs[] = {{"N1", "N3", "N4"}, {"N28", "N29", "N30"}};
    const Step steps[] = {
        {nullptr, true, true}, {"N4", false, true}, {"N30", false, false}, {"N3", true, false}, {"N29", true, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.choose ? step.choose : "start");
        if (step.choose) Choose(step.choose);
        EXPECT_EQ(Item("N3")->isChecked(), step.squareChosen);
        EXPECT_EQ(Item("N4")->isChecked(), !step.squareChosen);
        EXPECT_EQ(Item("N29")->isChecked(), step.shownChosen);
        EXPECT_EQ(Item("N30")->isChecked(), !step.shownChosen);
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(pair.submenu);
            QMenu* sub = Item(pair.submenu)->menu();
            ASSERT_NE(sub, nullptr);
            sub->popup(QPoint(100, 100));
            QApplication::processEvents();
            const QImage image = sub->grab().toImage();
            for (const char* name : {pair.first, pair.second}) {
                SCOPED_TRACE(name);
                QAction* item = Item(name);
                const QRect row = sub->actionGeometry(item);
                if (item->isChecked())
                    EXPECT_GE(DarkPixelsInMarkColumn(image, row), 10) << "a mark";
                else
                    EXPECT_EQ(ColoursInMarkColumn(image, row), 1) << "nothing, not even an empty box";
            }
            sub->hide();
        }
    }
}

TEST_F(PopupMenu, HidingWithoutATraySaysOnceHowToBringTheClockBack)
{
    Choose("N30");
    Choose("N29");
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << "with a tray the icon brings it back";
    program->Menu().SetTrayCheck([] { return false; });
    for (int i = 0; i < 2; ++i) {
        Choose("N30");
        Choose("N29");
    }
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("再次启动")));
    EXPECT_FALSE(fakes.messageBox.shown[0].waited);
}

TEST_F(PopupMenu, ASecondStartBringsTheHiddenClockBackOnItsFace)
{
    for (const char* face : {"N3", "N4"}) {
        SCOPED_TRACE(face);
        Choose(face);
        Choose("N30");
        ASSERT_FALSE(Square().isVisible() || Round().isVisible());
        program->Menu().BringClockBack();
        EXPECT_EQ(Square().isVisible(), std::string(face) == "N3");
        EXPECT_EQ(Round().isVisible(), std::string(face) == "N4");
        EXPECT_TRUE(Item("N29")->isChecked());
        EXPECT_FALSE(Item("N30")->isChecked());
    }
}

}  // namespace
