// The window as drawn for February 2015 with the 10th marked, compared with a
// committed reference picture so that layout changes are seen.
//
// After an intended change of the look, rewrite the reference with
//   CALENDAR_VIEW_UPDATE_REFERENCE=1 ctest -R calendar_view.Screenshot
// (from the build directory), look at the new picture and commit it.
#include <QImage>
#include <QPixmap>
#include <cstdlib>

#include "CalendarFixture.h"

namespace {

const QString kReference = QStringLiteral(CALENDAR_VIEW_TEST_DIR "/reference/calendar_2015_02_10.png");

// Font rendering differs a little between machines: a pixel counts as
// different only beyond this per-channel distance, and a small share of
// different pixels is allowed.
constexpr int kChannelTolerance = 40;
constexpr double kAllowedShare = 0.01;

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

using Screenshot = CalendarFixture;

TEST_F(Screenshot, February2015MatchesTheReference)
{
    OpenOn(2015, 2, 10);
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(312, 371));

    if (qEnvironmentVariableIsSet("CALENDAR_VIEW_UPDATE_REFERENCE")) {
        ASSERT_TRUE(shot.save(kReference)) << kReference.toStdString();
        GTEST_SKIP() << "reference rewritten: " << kReference.toStdString();
    }

    const QImage reference = QImage(kReference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull()) << "missing " << kReference.toStdString();
    ASSERT_EQ(reference.size(), shot.size());

    int different = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (ChannelDistance(shot.pixel(x, y), reference.pixel(x, y)) > kChannelTolerance) ++different;
    const double share = double(different) / (shot.width() * shot.height());
    if (share > kAllowedShare) shot.save(QStringLiteral("calendar_2015_02_10.actual.png"));
    EXPECT_LE(share, kAllowedShare) << different << " pixels differ; the picture drawn is in "
                                    << "calendar_2015_02_10.actual.png of the test's working folder";
}

}  // namespace
