#pragma once
// Colours as 24-bit values with red in the low byte, green in the middle byte
// and blue in the high byte.
#include <QColor>
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clCream = RGBColor(255, 251, 240);
// The system colours the windows use, at their classic values.
constexpr TColor clBtnFace = RGBColor(240, 240, 240);
constexpr TColor clWindowText = RGBColor(0, 0, 0);
constexpr TColor clActiveCaption = RGBColor(153, 180, 209);

inline QColor ToQColor(TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline TColor FromQColor(const QColor& c)
{
    return RGBColor(c.red(), c.green(), c.blue());
}
