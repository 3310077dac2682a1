#include "calendar/generator/LunisolarTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "calendar/generator/Astronomy.h"

namespace calgen {
namespace {

constexpr double kSynodicMonth = 29.530588861;

DayNumber DayNumberOf(int year, int month, int day)
{
    return static_cast<DayNumber>(JulianDay(year, month, day) + 0.5);
}

// Apparent longitude of the Sun at term k: 小寒 (k = 1) at 285 degrees, and
// 15 degrees more for each term after it.
double TermLongitude(int term)
{
    return std::fmod(285.0 + 15.0 * (term - 1), 360.0);
}

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

std::string DateText(DayNumber day)
{
    int y = 0, m = 0, d = 0;
    GregorianDate(day, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

void ApplyDecisions(std::vector<Event>& events, const std::vector<Decision>& decisions)
{
    for (const Decision& decision : decisions) {
        const DayNumber from = DayNumberOf(decision.year, decision.month, decision.day);
        for (Event& e : events)
            if (e.term == decision.term && e.day == from) {
                e.day = DayNumberOf(decision.toYear, decision.toMonth, decision.toDay);
                e.decided = true;
            }
    }
}

// Numbers the months between two winter solstices: the month holding the
// first is 11; with 13 months in between, the first month holding no
// principal term (an even-numbered term) is a leap month and takes the
// number of the month before it.
void NumberMonths(std::vector<LunarMonth>& months, std::size_t from, std::size_t to,
                  const std::vector<DayNumber>& principalDays)
{
    const std::size_t count = to - from;
    if (count != 12 && count != 13)
        Fail("a year of " + std::to_string(count) + " months from " + DateText(months[from].firstDay));
    bool leapFound = count == 12;
    int number = 11;
    for (std::size_t i = from; i < to; ++i) {
        const DayNumber begin = months[i].firstDay, end = months[i + 1].firstDay;
        const bool holdsPrincipal =
            std::any_of(principalDays.begin(), principalDays.end(), [&](DayNumber d) { return d >= begin && d < end; });
        if (i > from && !leapFound && !holdsPrincipal) {
            months[i] = {begin, number, true};
            leapFound = true;
            continue;
        }
        if (i > from) number = number % 12 + 1;
        months[i] = {begin, number, false};
    }
}

}  // namespace

Calendar ComputeCalendar(int firstYear, int lastYear, const std::vector<Decision>& decisions)
{
    Calendar c;
    c.firstYear = firstYear;
    c.lastYear = lastYear;

    // Every term from the year before to the year after.
    for (int y = firstYear - 1; y <= lastYear + 1; ++y)
        for (int term = 1; term <= 24; ++term) {
            const int month = (term + 1) / 2;
            const double guess = JulianDay(y, month, term % 2 == 1 ? 6 : 21);
            const double moment = SunReachesLongitude(TermLongitude(term), guess);
            c.terms.push_back({moment, BeijingDayNumber(moment), term, false});
        }
    // New moons from autumn of the year before to the spring two years
    // after the last: the row of the last year describes sixteen months.
    const double end = JulianDay(lastYear + 2, 6, 1);
    for (double guess = JulianDay(firstYear - 1, 10, 1); guess < end;) {
        const double moment = NewMoonNear(guess);
        if (!c.newMoons.empty() && moment - c.newMoons.back().jdUT < 20)
            Fail("new moon found twice near " + DateText(BeijingDayNumber(moment)));
        c.newMoons.push_back({moment, BeijingDayNumber(moment), 0, false});
        guess = moment + kSynodicMonth;
    }
    ApplyDecisions(c.newMoons, decisions);
    ApplyDecisions(c.terms, decisions);

    std::vector<DayNumber> principalDays, solstices;
    for (const Event& e : c.terms) {
        if (e.term % 2 == 0) principalDays.push_back(e.day);
        if (e.term == 24) solstices.push_back(e.day);
    }
    for (const Event& e : c.newMoons) c.months.push_back({e.day, 0, false});

    // The month of a day: the last one beginning on or before it.
    const auto monthOf = [&c](DayNumber day) {
        const auto it = std::upper_bound(c.months.begin(), c.months.end(), day,
                                         [](DayNumber d, const LunarMonth& m) { return d < m.firstDay; });
        return static_cast<std::size_t>(it - c.months.begin()) - 1;
    };
    for (std::size_t i = 0; i + 1 < solstices.size(); ++i)
        NumberMonths(c.months, monthOf(solstices[i]), monthOf(solstices[i + 1]), principalDays);
    return c;
}

std::string TablesHeader(const Calendar& c)
{
    const auto monthOf = [&c](DayNumber day) {
        const auto it = std::upper_bound(c.months.begin(), c.months.end(), day,
                                         [](DayNumber d, const LunarMonth& m) { return d < m.firstDay; });
        return static_cast<std::size_t>(it - c.months.begin()) - 1;
    };
    std::string rows, termRows;
    char buf[96];
    for (int y = c.firstYear; y <= c.lastYear; ++y) {
        const DayNumber jan1 = DayNumberOf(y, 1, 1), dec31 = DayNumberOf(y, 12, 31);
        const std::size_t slot0 = monthOf(jan1);
        if (slot0 + 17 > c.months.size()) Fail("too few months after " + std::to_string(y));
        const LunarMonth& first = c.months[slot0];
        if (first.number != 11 && first.number != 12)
            Fail("1 January " + std::to_string(y) + " in month " + std::to_string(first.number));
        std::uint32_t row = static_cast<std::uint32_t>(jan1 - first.firstDay + 1) << 24;
        if (first.number == 12) row |= 0x80000000u;
        for (int k = 0; k < 16; ++k) {
            const DayNumber length = c.months[slot0 + k + 1].firstDay - c.months[slot0 + k].firstDay;
            if (length != 29 && length != 30) Fail("a month of " + std::to_string(length) + " days");
            if (length == 30) row |= 1u << (8 + 15 - k);
        }
        int leap = 0;
        for (std::size_t k = slot0 + 1; k < slot0 + 16 && c.months[k].firstDay <= dec31; ++k)
            if (c.months[k].leap) {
                if (leap != 0) Fail("two leap months in " + std::to_string(y));
                leap = c.months[k].number;
            }
        row |= static_cast<std::uint32_t>(leap);
        std::snprintf(buf, sizeof buf, "    0x%08X,  // %d\n", row, y);
        rows += buf;

        std::string bytes;
        for (int m = 1; m <= 12; ++m) {
            int days[2] = {0, 0};
            for (const Event& e : c.terms) {
                int ey = 0, em = 0, ed = 0;
                GregorianDate(e.day, ey, em, ed);
                if (ey != y || em != m) continue;
                if (e.term != 2 * m - 1 && e.term != 2 * m)
                    Fail("term " + std::to_string(e.term) + " in " + DateText(e.day));
                days[e.term == 2 * m ? 1 : 0] = ed;
            }
            if (days[0] < 1 || days[0] > 14 || days[1] < 15 || days[1] > 30)
                Fail("terms of " + std::to_string(y) + "-" + std::to_string(m) + " on days " + std::to_string(days[0]) +
                     " and " + std::to_string(days[1]));
            std::snprintf(buf, sizeof buf, "%02X", (15 - days[0]) << 4 | (days[1] - 15));
            bytes += buf;
        }
        std::snprintf(buf, sizeof buf, "    \"%s\",  // %d\n", bytes.c_str(), y);
        termRows += buf;
    }

    std::string text;
    text += "#pragma once\n";
    text += "// Constant tables of the calendar engine (private to DateCn.cpp).\n";
    text += "//\n";
    text += "// GENERATED by make_calendar_tables (calendar/generator/) from the true new\n";
    text += "// moons and the Sun's apparent longitude reckoned at Beijing time; do not edit.\n";
    text += "// A lunar month starts on the Beijing day of its new moon, a term falls on the\n";
    text += "// Beijing day the Sun reaches its longitude.\n";
    text += "#include <array>\n#include <cstdint>\n\n";
    text += "namespace DateCn::tables {\n\n";
    text += "inline constexpr int kFirstYear = " + std::to_string(c.firstYear) + ";\n";
    text += "inline constexpr int kLastYear = " + std::to_string(c.lastYear) + ";\n";
    text += "inline constexpr int kYears = kLastYear - kFirstYear + 1;\n\n";
    text +=
        "// One row per Gregorian year, written byte 0 first (byte 0 = bits 31-24):\n"
        "//   byte 0, bit 7    month of slot 0 (the lunar month in progress on\n"
        "//                    1 January): set = 12 (腊月), clear = 11 (冬月)\n"
        "//   byte 0, bits 0-6 lunar day of 1 January within slot 0\n"
        "//   bytes 1-2        length mask of slots 0-15: bit 15 = slot 0 ... bit 0 =\n"
        "//                    slot 15; set = 30 days, clear = 29 days\n"
        "//   byte 3           regular month followed by a leap month of the same\n"
        "//                    number beginning within the year, 0 for none\n"
        "// A slot 0 that is itself a leap month is not marked here; the conversion\n"
        "// learns it from the end of the previous year.\n";
    text += "// clang-format off\n";
    text += "inline constexpr std::array<std::uint32_t, kYears> kLunarYears = {\n" + rows + "};\n";
    text += "// clang-format on\n\n";
    text += "namespace detail {\n\n";
    text +=
        "constexpr std::uint8_t HexDigit(char c)\n"
        "{\n"
        "    return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);\n"
        "}\n\n"
        "// Turns the rows of 24 hex digits below into 12 bytes per year.\n"
        "consteval std::array<std::uint8_t, kYears * 12> TermBytes(const char* const (&rows)[kYears])\n"
        "{\n"
        "    std::array<std::uint8_t, kYears * 12> out{};\n"
        "    for (int y = 0; y < kYears; ++y)\n"
        "        for (int m = 0; m < 12; ++m)\n"
        "            out[y * 12 + m] = static_cast<std::uint8_t>(HexDigit(rows[y][2 * m]) << 4 | HexDigit(rows[y][2 * "
        "m + "
        "1]));\n"
        "    return out;\n"
        "}\n\n";
    text +=
        "// Rows of 24 hex digits, one byte per month January to December: the high\n"
        "// four bits h put the month's first term on day 15 - h, the low four bits l\n"
        "// its second term on day 15 + l.\n";
    text += "// clang-format off\n";
    text += "inline constexpr const char* kTermRows[kYears] = {\n" + termRows + "};\n";
    text += "// clang-format on\n\n";
    text += "}  // namespace detail\n\n";
    text += "// One byte per month from January of kFirstYear to December of kLastYear.\n";
    // As clang-format writes it.
    text +=
        "inline constexpr std::array<std::uint8_t, kYears* 12> kSolarTerms = "
        "detail::TermBytes(detail::kTermRows);\n\n";
    text += "}  // namespace DateCn::tables\n";
    return text;
}

const std::vector<Decision>& OfficialDecisions()
{
    // Three new moons of the early Republic fall a few minutes after
    // midnight at UTC+8. The calendars issued at the time, reckoned with the
    // methods and the local time of Beijing (UTC+7:45:40) then in use, began
    // these months a day earlier; published conversion tables follow them,
    // and so did the engine's tables for 1901-2050 before they were
    // generated. Every other moment of 1900-2100 keeps its UTC+8 day.
    static const std::vector<Decision> decisions = {
        {0, 1914, 11, 18, 1914, 11, 17},  // new moon 00:01:40 UTC+8: 十月初一 on 17 November
        {0, 1916, 2, 4, 1916, 2, 3},      // new moon 00:05:14 UTC+8: 正月初一 on 3 February
        {0, 1920, 11, 11, 1920, 11, 10},  // new moon 00:04:47 UTC+8: 十月初一 on 10 November
    };
    return decisions;
}

}  // namespace calgen
