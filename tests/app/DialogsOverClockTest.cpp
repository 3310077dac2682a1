// The clock gives up its place above other windows while a window of the
// program's own is shown, and takes it back when the last one goes; menus,
// tool tips and the tray icon's window do not count.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <memory>
#include <utility>
#include <vector>

#include "app/DialogsOverClock.h"

namespace {

class DialogsOverClockTest : public testing::Test {
protected:
    DialogsOverClockTest()
    {
        square.show();
        over = std::make_unique<app::DialogsOverClock>(
            std::vector<QWidget*>{&square, &round},
            [this](QWidget* clock, bool above) { asked.emplace_back(clock, above); });
    }

    std::vector<std::pair<QWidget*, bool>> Asked()
    {
        QApplication::processEvents();
        return std::exchange(asked, {});
    }

    QWidget square{nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint};
    QWidget round{nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint};
    std::vector<std::pair<QWidget*, bool>> asked;
    std::unique_ptr<app::DialogsOverClock> over;
};

using Asks = std::vector<std::pair<QWidget*, bool>>;

TEST_F(DialogsOverClockTest, TheShownClockGivesWayWhileAnyOwnWindowIsOpen)
{
    QDialog about(nullptr, Qt::Window | Qt::FramelessWindowHint);
    QMessageBox box(QMessageBox::Information, QStringLiteral("晴川桌面时钟"), QStringLiteral("提示"));
    about.show();
    EXPECT_EQ(Asked(), (Asks{{&square, false}}));
    EXPECT_TRUE(over->GivingWay());
    box.show();
    EXPECT_EQ(Asked(), Asks{});
    about.hide();
    EXPECT_EQ(Asked(), Asks{});
    box.hide();
    EXPECT_EQ(Asked(), (Asks{{&square, true}}));
    EXPECT_FALSE(over->GivingWay());
    // Shown again: given way again.
    about.show();
    EXPECT_EQ(Asked(), (Asks{{&square, false}}));
    about.hide();
    EXPECT_EQ(Asked(), (Asks{{&square, true}}));
}

TEST_F(DialogsOverClockTest, AClockShownWhileGivingWayGivesWayAgainOnceMapped)
{
    QDialog about(nullptr, Qt::Window | Qt::FramelessWindowHint);
    about.show();
    EXPECT_EQ(Asked(), (Asks{{&square, false}}));
    // The face switched while About is open: Qt asks to keep the round one
    // above as it maps it.
    square.hide();
    round.show();
    EXPECT_EQ(Asked(), (Asks{{&round, false}}));
    about.hide();
    EXPECT_EQ(Asked(), (Asks{{&round, true}}));
    // Not giving way: a clock shown keeps Qt's own request.
    square.show();
    EXPECT_EQ(Asked(), Asks{});
}

TEST_F(DialogsOverClockTest, MenusToolTipsAndWindowsLeftOutOfTheWindowManagerDoNotCount)
{
    QMenu menu;
    menu.addAction(QStringLiteral("关于软件"));
    menu.popup(QPoint(10, 10));
    QWidget tip(nullptr, Qt::ToolTip);
    tip.show();
    QWidget trayIcon(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    trayIcon.show();
    EXPECT_EQ(Asked(), Asks{});
    EXPECT_FALSE(over->GivingWay());
    // A window destroyed while shown stops counting.
    {
        auto calendar = std::make_unique<QDialog>(nullptr, Qt::Window);
        calendar->show();
        EXPECT_EQ(Asked(), (Asks{{&square, false}}));
    }
    EXPECT_EQ(Asked(), (Asks{{&square, true}}));
    menu.close();
}

}  // namespace
