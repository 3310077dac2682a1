#pragma once
// Colours as 24-bit values with red in the low byte, green in the middle byte
// and blue in the high byte.
#include <QColor>
#include <cstdint>

using PackedColor = std::uint32_t;

constexpr PackedColor RgbColor(int r, int g, int b)
{
    return static_cast<PackedColor>(r) | (static_cast<PackedColor>(g) << 8) | (static_cast<PackedColor>(b) << 16);
}

constexpr PackedColor kBlack = RgbColor(0, 0, 0);
constexpr PackedColor kWhite = RgbColor(255, 255, 255);
constexpr PackedColor kRed = RgbColor(255, 0, 0);
constexpr PackedColor kBlue = RgbColor(0, 0, 255);
constexpr PackedColor kCream = RgbColor(255, 251, 240);
// The system colours the windows use, at their classic values.
constexpr PackedColor kButtonFace = RgbColor(240, 240, 240);
constexpr PackedColor kWindowText = RgbColor(0, 0, 0);
constexpr PackedColor kActiveCaption = RgbColor(153, 180, 209);

inline QColor ToQColor(PackedColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline PackedColor FromQColor(const QColor& c)
{
    return RgbColor(c.red(), c.green(), c.blue());
}
