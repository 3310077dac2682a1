#pragma once
// Small helpers shared by the calendar engine tests. Expected texts are
// written as UTF-8; the engine's GB2312 results are converted before
// comparing.
#include <ostream>
#include <string>

#include "calendar/DateCn.h"
#include "platform/core/GbText.h"

struct Ymd {
    int year;
    int month;
    int day;

    DateTime Date() const { return EncodeDate(year, month, day); }
};

inline std::ostream& operator<<(std::ostream& os, const Ymd& d)
{
    return os << d.year << '-' << d.month << '-' << d.day;
}

inline std::string Utf8(const std::string& gb)
{
    return plat::GbToUtf8(gb);
}
