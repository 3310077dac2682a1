// Draws the program's pictures and synthesises its two sounds.
//
//   make_assets <output-folder>
//
// Writes titlebar.png, close.png, warning.png, clock.png, clock-<n>.png and
// call.wav, wake.wav into the folder. The outputs are committed under assets/;
// run this again (target `update_assets`) only after changing a drawing here.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

bool Save(const QImage& img, const QString& path)
{
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Light-blue shaded strip, stretched sideways behind the title of each dialog.
QImage TitleBar()
{
    QImage img(32, 22, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0.00, QColor(0xEE, 0xF6, 0xFE));
    g.setColorAt(0.45, QColor(0xCF, 0xE3, 0xF8));
    g.setColorAt(0.55, QColor(0xBD, 0xD8, 0xF5));
    g.setColorAt(1.00, QColor(0x9F, 0xC6, 0xEE));
    p.fillRect(img.rect(), g);
    // a thin highlight along the top and a soft shade along the bottom
    p.setPen(QColor(0xFA, 0xFD, 0xFF));
    p.drawLine(0, 0, img.width() - 1, 0);
    p.setPen(QColor(0x8A, 0xB6, 0xE4));
    p.drawLine(0, img.height() - 1, img.width() - 1, img.height() - 1);
    return img;
}

// Close-button glyph: a white cross on a red square, 22 x 23.
QImage CloseGlyph()
{
    QImage img(22, 23, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, 21, 22);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0.0, QColor(0xF2, 0x5A, 0x4E));
    g.setColorAt(0.5, QColor(0xD9, 0x2B, 0x1F));
    g.setColorAt(1.0, QColor(0xB5, 0x17, 0x0E));
    p.setPen(QPen(QColor(0x86, 0x0E, 0x08), 1));
    p.setBrush(g);
    p.drawRoundedRect(box, 2.5, 2.5);
    // inner highlight
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 1.5, 1.5);
    // the cross
    QPen cross(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(cross);
    const QPointF c(11.0, 11.5);
    const double r = 4.6;
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
    return img;
}

// The reminder window's icon: a yellow warning triangle with a black
// exclamation mark, 32 x 32 in a 16-colour palette. It is drawn without
// anti-aliasing, so every pixel already is one of the palette's colours.
QImage WarningIcon()
{
    // The classic 16-colour palette, with magenta replaced by transparency.
    const QList<QRgb> palette = {qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),
                                 qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
                                 qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),
                                 qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(0, 255, 255), qRgb(255, 255, 255)};
    const QColor black(0, 0, 0), olive(128, 128, 0), yellow(255, 255, 0), white(255, 255, 255), gray(128, 128, 128);

    QImage rgb(32, 32, QImage::Format_ARGB32);
    rgb.fill(Qt::transparent);
    {
        QPainter p(&rgb);
        p.setRenderHint(QPainter::Antialiasing, false);
        // drop shadow, one pixel down and right
        p.setPen(Qt::NoPen);
        p.setBrush(gray);
        p.drawPolygon(QPolygon({QPoint(15, 2), QPoint(17, 2), QPoint(31, 30), QPoint(2, 30), QPoint(1, 29)}));
        // black outline, then the yellow body inside it, with a flattened apex
        p.setBrush(black);
        p.drawPolygon(
            QPolygon({QPoint(14, 1), QPoint(16, 1), QPoint(30, 28), QPoint(29, 29), QPoint(1, 29), QPoint(0, 28)}));
        p.setBrush(olive);
        p.drawPolygon(QPolygon({QPoint(14, 3), QPoint(16, 3), QPoint(28, 27), QPoint(2, 27)}));
        p.setBrush(yellow);
        p.drawPolygon(QPolygon({QPoint(14, 4), QPoint(16, 4), QPoint(27, 26), QPoint(3, 26)}));
        // a little light on the left flank
        p.setPen(white);
        p.drawLine(13, 7, 6, 21);
        // the exclamation mark
        p.setPen(Qt::NoPen);
        p.setBrush(black);
        p.drawPolygon(QPolygon({QPoint(13, 9), QPoint(17, 9), QPoint(16, 19), QPoint(14, 19)}));
        p.drawRect(13, 21, 4, 3);
    }
    return rgb.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

// The application icon: a small round clock showing ten past ten, in the blue
// of the square clock window's frame. Drawn on a 64-unit grid and scaled.
QImage ClockIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    const bool small = size <= 16;
    const bool tiny_detail = size < 32;
    const QPointF c(32, 32);

    // rim
    QLinearGradient rim(0, 2, 0, 62);
    rim.setColorAt(0.0, QColor(0x4D, 0xA6, 0xFF));
    rim.setColorAt(1.0, QColor(0x00, 0x5C, 0xC8));
    p.setPen(QPen(QColor(0x00, 0x3E, 0x8C), small ? 2.5 : 1.5));
    p.setBrush(rim);
    p.drawEllipse(c, 30, 30);

    // face
    QRadialGradient face(QPointF(26, 24), 30);
    face.setColorAt(0.0, Qt::white);
    face.setColorAt(1.0, QColor(0xE6, 0xF0, 0xFA));
    p.setPen(QPen(QColor(0x00, 0x3E, 0x8C), small ? 0 : 1));
    if (small) p.setPen(Qt::NoPen);
    p.setBrush(face);
    const double faceR = small ? 23 : 24;
    p.drawEllipse(c, faceR, faceR);

    // hour marks
    for (int h = 0; h < 12; ++h) {
        const bool major = h % 3 == 0;
        if (tiny_detail && !major) continue;
        if (small && (h == 0 || h == 3)) continue;  // under the hands
        const double a = h * std::numbers::pi / 6;
        const double outer = faceR - 2.5;
        const double inner = major ? faceR - (small ? 8 : 7.5) : faceR - 5;
        p.setPen(QPen(QColor(0x20, 0x2A, 0x38), major ? (small ? 4 : 3.2) : 1.8, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + QPointF(std::sin(a) * inner, -std::cos(a) * inner),
                   c + QPointF(std::sin(a) * outer, -std::cos(a) * outer));
    }

    auto hand = [&](double degrees, double length, double width, QColor col) {
        const double a = qDegreesToRadians(degrees);
        p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(std::sin(a) * length, -std::cos(a) * length));
    };
    if (small) {
        // at 16 pixels slanted hands blur: three o'clock keeps them on the grid
        hand(90, faceR * 0.6, 8, QColor(0x1A, 0x22, 0x2E));
        hand(0, faceR * 0.8, 8, QColor(0x1A, 0x22, 0x2E));
    } else {
        // ten past ten
        hand(305, faceR * 0.55, 4.2, QColor(0x1A, 0x22, 0x2E));
        hand(60, faceR * 0.8, 3.0, QColor(0x1A, 0x22, 0x2E));
    }
    if (!tiny_detail) hand(200, faceR * 0.86, 1.4, QColor(0xE0, 0x1E, 0x1E));
    p.setPen(Qt::NoPen);
    p.setBrush(tiny_detail ? QColor(0x1A, 0x22, 0x2E) : QColor(0xE0, 0x1E, 0x1E));
    if (!small) p.drawEllipse(c, 2.6, 2.6);
    return img;
}

// ---- sounds ---------------------------------------------------------------

constexpr int kRate = 22050;

// Scales the samples so that the loudest one sits at `peak` of full scale.
void Normalise(std::vector<double>& s, double peak)
{
    double m = 0;
    for (double v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (double& v : s) v *= peak / m;
}

void FadeOut(std::vector<double>& s, double seconds)
{
    const size_t n = std::min(s.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) s[s.size() - n + i] *= 1.0 - double(i) / n;
}

// Adds one struck bell: a few partials, each with its own exponential decay.
struct Partial {
    double ratio, level, decay;
};
void Strike(std::vector<double>& s, double at, double freq, double gain, std::initializer_list<Partial> partials)
{
    const size_t start = static_cast<size_t>(at * kRate);
    const double attack = 0.006;
    for (size_t i = start; i < s.size(); ++i) {
        const double t = double(i - start) / kRate;
        const double ramp = std::min(1.0, t / attack);
        const double env0 = ramp * ramp * (3 - 2 * ramp);  // smooth onset, no click
        double v = 0;
        for (const Partial& pt : partials)
            v += pt.level * std::exp(-t / pt.decay) * std::sin(2 * std::numbers::pi * freq * pt.ratio * t);
        s[i] += gain * env0 * v;
    }
}

// Alarm: an alarm-clock bell struck rapidly by its hammer, two bursts.
std::vector<double> CallSound()
{
    std::vector<double> s(static_cast<size_t>(1.8 * kRate), 0.0);
    const double f = 1318.5;  // E6
    for (double burst : {0.0, 0.85}) {
        for (int k = 0; k < 11; ++k) {
            const double at = burst + k / 16.0;
            const double freq = k % 2 ? f * 1.0595 : f;  // the two bells of the clock
            Strike(s, at, freq, 1.0, {{1.0, 1.0, 0.16}, {2.76, 0.45, 0.07}, {5.40, 0.2, 0.035}});
        }
    }
    Normalise(s, 0.5);
    FadeOut(s, 0.06);
    return s;
}

// Reminder: a soft two-tone "ding-dong".
std::vector<double> WakeSound()
{
    std::vector<double> s(static_cast<size_t>(1.5 * kRate), 0.0);
    const std::initializer_list<Partial> soft = {{1.0, 1.0, 0.55}, {2.0, 0.25, 0.25}, {3.0, 0.08, 0.12}};
    Strike(s, 0.00, 659.25, 1.0, soft);  // E5
    Strike(s, 0.50, 523.25, 1.0, soft);  // C5
    Normalise(s, 0.5);
    FadeOut(s, 0.08);
    return s;
}

void Put16(QByteArray& b, uint16_t v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void Put32(QByteArray& b, uint32_t v)
{
    Put16(b, uint16_t(v & 0xFFFF));
    Put16(b, uint16_t(v >> 16));
}

// Writes 16-bit PCM mono RIFF/WAVE.
bool SaveWav(const std::vector<double>& s, const QString& path)
{
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    QByteArray b;
    b.append("RIFF");
    Put32(b, 36 + dataBytes);
    b.append("WAVE");
    b.append("fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, kRate);
    Put32(b, kRate * 2);  // bytes per second
    Put16(b, 2);          // block align
    Put16(b, 16);         // bits per sample
    b.append("data");
    Put32(b, dataBytes);
    for (double v : s) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        Put16(b, uint16_t(int16_t(q)));
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // QPainter's text and gradients need no display; keep the platform offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets <output-folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "make_assets: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = Save(TitleBar(), out.filePath("titlebar.png")) && Save(CloseGlyph(), out.filePath("close.png")) &&
              Save(WarningIcon(), out.filePath("warning.png")) && Save(ClockIcon(128), out.filePath("clock.png"));
    for (int size : {16, 32, 48, 64, 128})
        ok = ok && Save(ClockIcon(size), out.filePath(QStringLiteral("clock-%1.png").arg(size)));
    ok = ok && SaveWav(CallSound(), out.filePath("call.wav")) && SaveWav(WakeSound(), out.filePath("wake.wav"));
    return ok ? 0 : 1;
}
