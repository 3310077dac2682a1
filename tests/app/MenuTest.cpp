// The one popup menu: its items in order, the same object wherever it opens,
// and the web-page commands.
#include <QContextMenuEvent>
#include <QMenu>

#include "tests/support/FormsFixture.h"

namespace {

using PopupMenu = FormsTest;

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

TEST_F(PopupMenu, ItemsInOrderWithTheirMarksAndNames)
{
    EXPECT_EQ(Outline(Form1->PopupMenu1),
              QStringLiteral("万年历表 - 时钟设置[显示时钟* 隐藏时钟] 时钟模式[方形时钟* 圆形时钟] - "
                             "定时提醒 定时关机 定时闹钟 定时开启 停止操作[停止提醒 停止关机 停止闹钟 停止开启] - "
                             "天气预报 股票行情 - 关于软件 - 退出软件"));
    QStringList names;
    for (const QAction* a : Form1->PopupMenu1->actions()) names << a->objectName();
    EXPECT_EQ(names.join(' '), "N8 N19 N28 N1 N20 N10 N11 N12 N13 N14 N21 N26 N27 N25 N9 N24 N2");
    for (QAction* a : Form1->PopupMenu1->findChildren<QAction*>()) EXPECT_TRUE(a->isEnabled());
}

TEST_F(PopupMenu, OneMenuForBothClockWindowsAndTheTrayIcon)
{
    EXPECT_EQ(Form1->RzTrayIcon1->contextMenu(), Form1->PopupMenu1);
    EXPECT_EQ(Form1->RzTrayIcon1->toolTip(), QStringLiteral("晴川定时关机软件"));
    for (QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)}) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 10), w->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(w, &e);
        EXPECT_TRUE(Form1->PopupMenu1->isVisible()) << w->objectName().toStdString();
        Form1->PopupMenu1->hide();
    }
    // A mark moved through the menu is the mark everyone sees.
    Form1->N4->trigger();
    EXPECT_TRUE(Form1->RzTrayIcon1->contextMenu()->actions().at(3)->menu()->actions().at(1)->isChecked());
}

TEST_F(PopupMenu, WebCommandsHandTheirAddressesToTheShellAndFailQuietly)
{
    Form1->N26->trigger();
    Form1->N27->trigger();
    EXPECT_EQ(fakes.shell.urls, QStringList({"http://" CLOCK_WEATHER_HOST "/weather/101010100.shtml",
                                             "http://" CLOCK_STOCK_HOST "/default.html"}));
    fakes.shell.succeed = false;
    Form1->N26->trigger();
    EXPECT_EQ(fakes.shell.urls.size(), 3);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

}  // namespace
