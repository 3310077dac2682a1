// The canvas draws as the dial expects: lines stop short of their end point,
// rectangles exclude their right and bottom edge, text sits on the brush colour.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/widgets/Canvas.h"

namespace {

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : image(20, 20, QImage::Format_RGB32), canvas(&image) { image.fill(Qt::white); }

    QColor At(int x, int y) const { return image.pixelColor(x, y); }

    QImage image;
    plat::Canvas canvas;
};

TEST_F(CanvasTest, ThinLineLeavesItsEndPointUnpainted)
{
    struct Case {
        QPoint from, to;
        QPoint inside;  // a pixel the line must paint
    };
    // clang-format off
    const Case cases[] = {
        {{2, 2}, {10, 2}, {9, 2}},    // horizontal
        {{3, 15}, {3, 4}, {3, 5}},    // vertical, upwards
        {{2, 2}, {12, 12}, {11, 11}}, // diagonal
    };
    // clang-format on
    for (const Case& c : cases) {
        image.fill(Qt::white);
        canvas.pen = {kRed, 1};
        canvas.MoveTo(c.from.x(), c.from.y());
        canvas.LineTo(c.to.x(), c.to.y());
        EXPECT_EQ(At(c.from.x(), c.from.y()), QColor(Qt::red));
        EXPECT_EQ(At(c.inside.x(), c.inside.y()), QColor(Qt::red));
        EXPECT_EQ(At(c.to.x(), c.to.y()), QColor(Qt::white)) << "end point painted";
        EXPECT_EQ(canvas.PenPos(), c.to);
    }
}

TEST_F(CanvasTest, WideLineHasRoundEndsAndNoAntialiasing)
{
    canvas.pen = {kBlack, 3};
    canvas.MoveTo(5, 10);
    canvas.LineTo(15, 10);
    EXPECT_EQ(At(10, 9), QColor(Qt::black));
    EXPECT_EQ(At(10, 11), QColor(Qt::black));
    EXPECT_EQ(At(15, 10), QColor(Qt::black)) << "the round end covers the end point";
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const QColor c = At(x, y);
            EXPECT_TRUE(c == QColor(Qt::black) || c == QColor(Qt::white)) << x << "," << y;
        }
}

// Wide lines are drawn from remembered runs after the first time; they must
// cover exactly the pixels Qt's own rasteriser covers, in every direction,
// clipped at the picture's edges, and again when drawn a second time in
// another colour (which is how the hands are erased).
TEST(CanvasWideLines, CoverExactlyWhatQtCoversAndEraseCompletely)
{
    struct Case {
        QPoint from, to;
        int width;
    };
    // clang-format off
    const Case cases[] = {
        {{44, 44}, {44, 30}, 3},  {{44, 44}, {58, 49}, 3}, {{44, 44}, {27, 66}, 2}, {{44, 44}, {2, 40}, 2},
        {{44, 44}, {45, 3}, 3},   {{44, 44}, {44, 44}, 3}, {{0, 0}, {30, 87}, 3},   {{87, 10}, {60, 0}, 2},
        {{-5, 20}, {20, 20}, 3},  {{10, 10}, {70, 11}, 4},
    };
    // clang-format on
    QImage viaCanvas(88, 88, QImage::Format_RGB32);
    viaCanvas.fill(Qt::white);
    plat::Canvas canvas(&viaCanvas);
    for (int round = 0; round < 2; ++round)  // the second round draws from the remembered runs
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", (" << c.from.x() << "," << c.from.y() << ")-("
                                            << c.to.x() << "," << c.to.y() << ") width " << c.width);
            QImage viaQt(viaCanvas.size(), viaCanvas.format());
            viaQt.fill(Qt::white);
            {
                QPainter p(&viaQt);
                p.setPen(QPen(Qt::black, c.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawLine(c.from, c.to);
            }
            canvas.pen = {kBlack, c.width};
            canvas.MoveTo(c.from.x(), c.from.y());
            canvas.LineTo(c.to.x(), c.to.y());
            EXPECT_EQ(viaCanvas, viaQt);
            canvas.pen.color = kWhite;
            canvas.MoveTo(c.from.x(), c.from.y());
            canvas.LineTo(c.to.x(), c.to.y());
            QImage white(viaCanvas.size(), viaCanvas.format());
            white.fill(Qt::white);
            EXPECT_EQ(viaCanvas, white) << "the line in white did not erase it";
        }
}

TEST_F(CanvasTest, RectangleOutlinesWithPenFillsWithBrushAndExcludesFarEdges)
{
    canvas.pen = {kCream, 1};
    canvas.brush.color = kBlue;
    canvas.Rectangle(2, 3, 8, 9);
    EXPECT_EQ(At(2, 3), ToQColor(kCream));
    EXPECT_EQ(At(7, 8), ToQColor(kCream));
    EXPECT_EQ(At(4, 5), ToQColor(kBlue));
    EXPECT_EQ(At(8, 5), QColor(Qt::white));
    EXPECT_EQ(At(4, 9), QColor(Qt::white));
}

TEST_F(CanvasTest, TextBackgroundTakesTheBrushColour)
{
    canvas.brush.color = RgbColor(255, 255, 0);
    canvas.TextOut(1, 1, QStringLiteral(" 1"));
    // The leading blank is all background.
    EXPECT_EQ(At(2, 3), QColor(255, 255, 0));
    EXPECT_EQ(At(0, 0), QColor(Qt::white));
}

}  // namespace
