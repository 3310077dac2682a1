// Checks the committed pictures and sounds as the program will use them: the
// pictures through the resource library, the sounds as wave files both in the
// source folder and where the build copies them next to the program.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "assets/ClockAssets.h"

namespace {

// ":/assets/clock-16.png" -> "clock_16": a test name for a file.
std::string CaseName(const char* path)
{
    std::string name = path;
    name = name.substr(name.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

struct PictureCase {
    const char* path;
    int width, height;
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.path;
}

class Picture : public testing::TestWithParam<PictureCase> {};

TEST_P(Picture, LoadsFromResourcesWithItsSize)
{
    InitClockAssets();
    const PictureCase c = GetParam();
    QImage img(QString::fromLatin1(c.path));
    ASSERT_FALSE(img.isNull()) << c.path;
    EXPECT_EQ(img.width(), c.width) << c.path;
    EXPECT_EQ(img.height(), c.height) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Assets, Picture,
    testing::Values(PictureCase{":/assets/titlebar.png", 32, 22}, PictureCase{":/assets/close.png", 22, 23},
                    PictureCase{":/assets/warning.png", 32, 32}, PictureCase{":/assets/clock.png", 128, 128},
                    PictureCase{":/assets/clock-16.png", 16, 16}, PictureCase{":/assets/clock-32.png", 32, 32},
                    PictureCase{":/assets/clock-48.png", 48, 48}, PictureCase{":/assets/clock-64.png", 64, 64},
                    PictureCase{":/assets/clock-128.png", 128, 128}),
    [](const testing::TestParamInfo<PictureCase>& info) { return CaseName(info.param.path); });

bool IsRed(QColor c)
{
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}
bool IsWhite(QColor c)
{
    return c.red() > 225 && c.green() > 225 && c.blue() > 225;
}

TEST(Assets, CloseGlyphIsAWhiteCrossOnRed)
{
    InitClockAssets();
    const QImage img(":/assets/close.png");
    ASSERT_FALSE(img.isNull());
    // the centre and the arms of the cross are white
    EXPECT_TRUE(IsWhite(img.pixelColor(11, 11))) << img.pixelColor(11, 11).name().toStdString();
    EXPECT_TRUE(IsWhite(img.pixelColor(8, 8)));
    EXPECT_TRUE(IsWhite(img.pixelColor(14, 8)));
    // between the arms and along the sides it is red
    for (auto [x, y] : {std::pair{11, 4}, {4, 11}, {17, 11}, {11, 18}, {3, 3}, {18, 19}})
        EXPECT_TRUE(IsRed(img.pixelColor(x, y))) << x << "," << y << " " << img.pixelColor(x, y).name().toStdString();
}

TEST(Assets, TitleStripIsLightBlueShadedDownwards)
{
    InitClockAssets();
    const QImage img(":/assets/titlebar.png");
    ASSERT_FALSE(img.isNull());
    for (int y = 0; y < img.height(); ++y) {
        const QColor c = img.pixelColor(img.width() / 2, y);
        EXPECT_GT(c.blue(), c.red()) << "row " << y;
        EXPECT_GE(c.lightness(), 150) << "row " << y;  // black title text must stay readable
    }
    EXPECT_GT(img.pixelColor(16, 1).lightness(), img.pixelColor(16, 20).lightness());
}

TEST(Assets, WarningIconUsesSixteenColoursYellowAndBlack)
{
    InitClockAssets();
    const QImage img(":/assets/warning.png");
    ASSERT_FALSE(img.isNull());
    ASSERT_EQ(img.format(), QImage::Format_Indexed8);
    EXPECT_LE(img.colorCount(), 16);
    // the exclamation mark runs down the middle of a yellow triangle
    EXPECT_EQ(img.pixel(15, 12), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(15, 22), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(10, 24), qRgb(255, 255, 0));
    EXPECT_EQ(img.pixel(20, 24), qRgb(255, 255, 0));
    EXPECT_EQ(qAlpha(img.pixel(2, 4)), 0) << "outside the triangle is transparent";
}

TEST(Assets, ApplicationIconHasEverySize)
{
    const QIcon icon = ClockAppIcon();
    for (int size : {16, 32, 48, 64, 128}) {
        const QImage img = icon.pixmap(size, size).toImage();
        EXPECT_EQ(img.size(), QSize(size, size));
        // a round face: the corners are transparent, the middle is not
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(img.pixel(size / 2, size / 4)), 255) << size;
    }
}

// Whether this process has an image format plugin loaded.
bool ImagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return true;
    return maps.readAll().contains("/imageformats/");
}

// The icon's pictures are PNG and read as such: asking which plugin reads
// them would load every image plugin installed (GIF, ICO, JPEG with libjpeg)
// at each start. Run in a fresh process, as the pictures read by the other
// tests may load them.
TEST(Assets, ApplicationIconLoadsNoImagePlugin)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = ImagePluginLoaded();
            const QIcon icon = ClockAppIcon();
            const bool read = !icon.pixmap(128, 128).isNull();
            std::exit(before ? 3 : !read ? 2 : ImagePluginLoaded() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "")
        << "1: an image plugin was loaded; 2: no icon; 3: a plugin was loaded before";
}

// ---- sounds -------------------------------------------------------------

struct Wave {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

uint32_t Le(const char* p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(p[i]);
    return v;
}

// Reads a RIFF/WAVE file chunk by chunk.
bool ReadWave(const QString& path, Wave& w)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray b = f.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return false;
    qsizetype at = 12;
    bool haveFmt = false, haveData = false;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const uint32_t len = Le(b.constData() + at + 4, 4);
        const char* body = b.constData() + at + 8;
        if (at + 8 + qsizetype(len) > b.size()) return false;
        if (id == "fmt ") {
            w.format = uint16_t(Le(body, 2));
            w.channels = uint16_t(Le(body + 2, 2));
            w.rate = Le(body + 4, 4);
            w.bits = uint16_t(Le(body + 14, 2));
            haveFmt = true;
        } else if (id == "data") {
            w.samples.resize(len / 2);
            std::memcpy(w.samples.data(), body, w.samples.size() * 2);
            haveData = true;
        }
        at += 8 + len + (len & 1);
    }
    return haveFmt && haveData;
}

struct SoundCase {
    const char* file;
    double minSeconds, maxSeconds;
};

void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.file;
}

class Sound : public testing::TestWithParam<SoundCase> {};

TEST_P(Sound, IsShortLoudMonoPcmInSourceAndNextToTheProgram)
{
    const SoundCase c = GetParam();
    for (const char* dir : {CLOCK_ASSETS_SOURCE_DIR, CLOCK_APP_BINARY_DIR}) {
        SCOPED_TRACE(std::string(dir) + "/" + c.file);
        Wave w;
        ASSERT_TRUE(ReadWave(QString::fromUtf8(dir) + "/" + c.file, w));
        EXPECT_EQ(w.format, 1);  // PCM
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
        ASSERT_GT(w.rate, 0u);
        const double seconds = double(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        const double dbfs = 20 * std::log10(std::max(peak, 1) / 32768.0);
        EXPECT_GT(dbfs, -9.0);
        EXPECT_LT(dbfs, -3.0);
        // it fades out instead of stopping with a click
        ASSERT_GT(w.samples.size(), 100u);
        EXPECT_LT(std::abs(int(w.samples.back())), 300);
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, Sound,
                         testing::Values(SoundCase{"call.wav", 1.5, 2.0}, SoundCase{"wake.wav", 1.2, 1.8}),
                         [](const testing::TestParamInfo<SoundCase>& info) { return CaseName(info.param.file); });

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
