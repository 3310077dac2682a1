// A picture control puts a changed part of its bitmap on screen at once when
// nothing covers it, and leaves covered parts to the normal repaint, so that
// nothing on top of it is ever painted over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "platform/widgets/Widgets.h"

namespace {

class ImageShowTest : public ::testing::Test {
protected:
    ImageShowTest()
    {
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setFixedSize(120, 120);
        image = new plat::ImageBox(&window);
        image->setGeometry(16, 16, 88, 88);
        image->NewBitmap();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }

    // What the screen shows of the window.
    QImage Screen() const { return window.screen()->grabWindow(window.winId()).toImage(); }

    void Fill(const QRect& r, QColor c)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) image->Picture().setPixelColor(x, y, c);
    }

    QWidget window;
    plat::ImageBox* image;
};

TEST_F(ImageShowTest, UncoveredPartIsOnScreenAtOnceAndNothingElse)
{
    Fill(QRect(10, 10, 11, 11), Qt::red);
    Fill(QRect(60, 60, 5, 5), Qt::blue);  // changed, but not shown
    image->ShowNow(QRect(10, 10, 11, 11));
    // No event has been handled since: the pixels went straight to the screen.
    const QImage shot = Screen();
    EXPECT_EQ(shot.pixelColor(26, 26), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(36, 36), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(37, 37), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(78, 78), QColor(Qt::white)) << "a part that was not asked for was shown";
}

TEST_F(ImageShowTest, CoveredPartIsNotPaintedOver)
{
    auto* cover = new plat::Panel(&window);
    cover->SetColor(kBlue);
    cover->SetBevels(plat::Bevel::None);
    cover->setGeometry(0, 0, 40, 40);  // over the image's top-left corner
    cover->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Screen().pixelColor(30, 30) == QColor(Qt::blue); }));

    Fill(image->rect(), Qt::red);
    image->ShowNow(image->rect());
    QApplication::processEvents();
    const QImage shot = Screen();
    EXPECT_EQ(shot.pixelColor(30, 30), QColor(Qt::blue)) << "the panel on top was painted over";
    EXPECT_EQ(shot.pixelColor(60, 60), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(20, 60), QColor(Qt::red));
}

TEST_F(ImageShowTest, PartHiddenByTheParentsEdgeIsNotPaintedOver)
{
    // The control reaches past the right edge of its panel.
    auto* panel = new plat::Panel(&window);
    panel->SetColor(kBlue);
    panel->SetBevels(plat::Bevel::None);
    panel->setGeometry(0, 0, 60, 120);
    auto* inner = new plat::ImageBox(panel);
    inner->setGeometry(20, 20, 80, 80);
    inner->NewBitmap();
    panel->show();
    inner->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Screen().pixelColor(30, 30) == QColor(Qt::white); }));

    inner->Picture().fill(Qt::red);
    inner->ShowNow(inner->rect());
    QApplication::processEvents();
    const QImage shot = Screen();
    EXPECT_EQ(shot.pixelColor(30, 30), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(59, 30), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(60, 30), QColor(Qt::red)) << "painted past the panel's edge";
}

TEST_F(ImageShowTest, PartsOutsideTheControlAreIgnored)
{
    Fill(image->rect(), Qt::red);
    image->ShowNow(QRect(-20, -20, 200, 200));
    const QImage shot = Screen();
    EXPECT_EQ(shot.pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(103, 103), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(104, 104), QColor(Qt::red));
}

}  // namespace
