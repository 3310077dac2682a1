// The placement watch: before the first press of a mouse button or key in a
// window after each showing, Qt's idea of the window's position is brought in
// line with where the window system shows it; popups placed from then on
// open at their place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QTest>
#include <QWindow>
#include <optional>

#include "platform/desktop/PlacementWatch.h"

namespace {

// A window system that shows the window somewhere else than Qt thinks, and
// counts how often it is asked.
struct FakePlacement {
    std::optional<QPoint> placed;
    int asked = 0;
    plat::PlacementWatch::PositionSource Source()
    {
        return [this](const QWidget*) {
            ++asked;
            return placed;
        };
    }
};

class PlacementWatch : public testing::Test {
protected:
    void SetUp() override
    {
        window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        window.setGeometry(100, 50, 229, 217);
        list->setGeometry(16, 138, 37, 21);
        for (int i = 0; i < 24; ++i) list->addItem(QString::number(i));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Where Qt would open a popup under the list.
    QPoint UnderTheList() const { return list->mapToGlobal(QPoint(0, list->height())); }

    FakePlacement wm;
    plat::PlacementWatch watch{wm.Source()};
    QWidget window;
    QComboBox* list = new QComboBox(&window);
};

TEST_F(PlacementWatch, FirstPressAfterEachShowingBringsQtsIdeaInLine)
{
    watch.Watch(&window);
    wm.placed = QPoint(397, 275);
    EXPECT_EQ(UnderTheList(), QPoint(116, 209)) << "Qt's idea before any press";
    EXPECT_EQ(wm.asked, 0);

    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(wm.asked, 1);
    EXPECT_EQ(window.windowHandle()->geometry().topLeft(), QPoint(397, 275));
    EXPECT_EQ(UnderTheList(), QPoint(397 + 16, 275 + 138 + 21));
    // The press opened the list: under its box, where the window really is.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry().left(), 397 + 16);
    popup->hide();

    // Later presses and keys of the same showing ask no more.
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(wm.asked, 1);

    // The next showing is asked again, by its first key.
    window.hide();
    window.show();
    wm.placed = QPoint(300, 200);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(wm.asked, 2);
    EXPECT_EQ(UnderTheList(), QPoint(300 + 16, 200 + 138 + 21));
}

TEST_F(PlacementWatch, ARightClickOpensItsMenuWhereTheWindowIs)
{
    watch.Watch(&window);
    wm.placed = QPoint(397, 275);
    QPoint requested;
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested,
                     [&](const QPoint& pos) { requested = list->mapToGlobal(pos); });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(102 + 16, 52 + 138));
    QApplication::sendEvent(list, &e);
    EXPECT_EQ(requested, QPoint(397 + 16 + 2, 275 + 138 + 2));
}

TEST_F(PlacementWatch, LeavesAloneWhatItCannotTellOrDoesNotWatch)
{
    // Not watched: Qt's idea stays.
    wm.placed = QPoint(397, 275);
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(2, 2));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
    EXPECT_EQ(wm.asked, 0);
    EXPECT_EQ(window.windowHandle()->geometry().topLeft(), QPoint(100, 50));

    // Watched, but the window system cannot tell: Qt's idea stays.
    watch.Watch(&window);
    wm.placed.reset();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(wm.asked, 1);
    EXPECT_EQ(window.windowHandle()->geometry().topLeft(), QPoint(100, 50));

    // Agreeing: nothing to correct.
    window.hide();
    window.show();
    wm.placed = QPoint(100, 50);
    EXPECT_FALSE(watch.Confirm(&window));
    EXPECT_EQ(window.windowHandle()->geometry().topLeft(), QPoint(100, 50));
}

}  // namespace
