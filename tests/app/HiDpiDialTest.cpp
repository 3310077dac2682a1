// The dial on a screen scaled above 1 (run with QT_SCALE_FACTOR set): the
// face and hands are drawn at the screen's resolution with the geometry of
// the unscaled dial, and what reaches the screen is that bitmap pixel for
// pixel.
#include <QWindow>
#include <cmath>

#include "tests/app/ProgramFixture.h"

namespace {

struct Tips {
    QPoint hour, minute, second;  // at scale 1
};

struct ScaledCase {
    const char* face;
    int hour, minute, second;
    Tips tips;
};

// The tips at scale 1 are those of the unscaled dial's hand table.
// clang-format off
const ScaledCase kCases[] = {
    {"square", 3, 0, 45, {{59, 44}, {44, 22}, {15, 44}}},
    {"square", 9, 0, 15, {{29, 44}, {44, 22}, {73, 44}}},
    {"round",  3, 0, 45, {{71, 53}, {53, 27}, {18, 53}}},
    {"round",  9, 0, 15, {{35, 53}, {53, 27}, {88, 53}}},
};
// clang-format on

class HiDpiDial : public ProgramTest {
protected:
    app::ClockWindow& Window(const char* face)
    {
        return QByteArray(face) == "square" ? static_cast<app::ClockWindow&>(Square()) : Round();
    }
};

QPoint Scaled(QPoint p, qreal ratio)
{
    return {int(std::lround(p.x() * ratio)), int(std::lround(p.y() * ratio))};
}

TEST_F(HiDpiDial, BitmapHasTheScreensResolutionAndTheWindowKeepsItsSize)
{
    const qreal ratio = qApp->devicePixelRatio();
    ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
    for (const char* face : {"square", "round"}) {
        app::ClockWindow& w = Window(face);
        const QImage& bitmap = w.DialImage().Picture();
        EXPECT_EQ(bitmap.devicePixelRatio(), ratio) << face;
        EXPECT_EQ(bitmap.size(), w.DialImage().size() * ratio) << face;
    }
    EXPECT_EQ(Square().geometry(), QRect(904, 618, 120, 120));
    EXPECT_EQ(Round().geometry(), QRect(902, 616, 122, 122));
    // The outline of the top row and left column, one unscaled pixel wide.
    const QImage& round = Round().DialImage().Picture();
    const int band = int(std::lround(ratio));
    EXPECT_EQ(round.pixelColor(band - 1, 50), ToQColor(kCream));
    EXPECT_EQ(round.pixelColor(band, 50), QColor(Qt::white));
}

TEST_F(HiDpiDial, AFaceDrawnForAnotherScaleIsDrawnAnewAtTheNextTick)
{
    const qreal ratio = qApp->devicePixelRatio();
    ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
    // As the window finds it after moving from an unscaled screen.
    QImage& bitmap = Square().DialImage().Picture();
    bitmap = QImage(Square().DialImage().size(), QImage::Format_RGB32);
    bitmap.fill(Qt::gray);
    fakes.clock.Set(2010, 5, 1, 3, 0, 45);
    Square().TickHands();
    const QImage& now = Square().DialImage().Picture();
    EXPECT_EQ(now.devicePixelRatio(), ratio);
    EXPECT_EQ(now.size(), Square().DialImage().size() * ratio);
    EXPECT_EQ(now.pixelColor(Scaled({50, 30}, ratio)), QColor(Qt::white)) << "the face is painted anew";
    EXPECT_EQ(now.pixelColor(Scaled({15, 44}, ratio)), QColor(Qt::red)) << "and the hands drawn on it";
}

class HiDpiHands : public HiDpiDial, public testing::WithParamInterface<ScaledCase> {};

TEST_P(HiDpiHands, EndAtTheUnscaledEndPointsScaled)
{
    const qreal ratio = qApp->devicePixelRatio();
    ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
    {
        const ScaledCase& c = GetParam();
        app::ClockWindow& w = Window(c.face);
        w.show();
        fakes.clock.Set(2010, 5, 1, c.hour, c.minute, c.second);
        w.TickHands();
        const QImage& dial = w.DialImage().Picture();
        const QPoint centre = Scaled({w.DialImage().width() / 2, w.DialImage().height() / 2}, ratio);
        const struct {
            const char* name;
            QPoint tip;
            int width;
            QColor colour;
        } hands[] = {{"hour", c.tips.hour, 3, Qt::black},
                     {"minute", c.tips.minute, 2, Qt::black},
                     {"second", c.tips.second, 1, Qt::red}};
        for (const auto& hand : hands) {
            const QPoint tip = Scaled(hand.tip, ratio);
            // Straight out from the centre, as every tip of the table is.
            const QPoint out = (tip - centre) / std::max(std::abs((tip - centre).x()), std::abs((tip - centre).y()));
            const int reach = int(std::lround(hand.width * ratio)) / 2 + 1;
            EXPECT_EQ(dial.pixelColor(tip), hand.colour) << hand.name << " hand at its scaled end point";
            // No numeral lies just past these tips.
            EXPECT_NE(dial.pixelColor(tip + out * reach), hand.colour)
                << hand.name << " hand goes past its scaled end point";
            const QPoint half = (centre + tip) / 2;
            EXPECT_EQ(dial.pixelColor(half), hand.name == std::string("second") ? QColor(Qt::red) : QColor(Qt::black))
                << hand.name << " hand is unbroken at its middle";
        }
        // The screen shows the bitmap's pixels as they are, not rescaled.
        EXPECT_EQ(w.DialImage().grab().toImage().convertToFormat(QImage::Format_RGB32),
                  dial.convertToFormat(QImage::Format_RGB32));
    }
}

INSTANTIATE_TEST_SUITE_P(SquareAndRound, HiDpiHands, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ScaledCase>& info) {
                             return std::string(info.param.face) + "At" + std::to_string(info.param.hour) + "h" +
                                    std::to_string(info.param.second) + "s";
                         });

}  // namespace
