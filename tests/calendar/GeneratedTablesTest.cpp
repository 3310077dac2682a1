// The generated tables against the engine's tables of 1901-2050 as they were
// before (the corrected days included): every day must give the same lunar
// date and the same solar term.
#include <gtest/gtest.h>

#include <vector>

#include "FrozenTables1901To2050.h"
#include "TestDates.h"

namespace {

int HexDigit(char c)
{
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// The lunar codes of every day of a year from a frozen row, read slot by
// slot as the row format says; slot 0 is a leap month when the year before
// ended in one.
std::vector<int> FrozenYearCodes(int year, int previousLastCode)
{
    const std::uint32_t row = frozen::kLunarYears[year - frozen::kFirstYear];
    const int leap = static_cast<int>(row & 0xFF);
    int number[16];
    number[0] = (row >> 31) ? 12 : 11;
    for (int k = 0; k < 15; ++k) number[k + 1] = number[k] == leap ? -leap : (std::abs(number[k]) % 12) + 1;
    if (previousLastCode < 0) number[0] = -number[0];
    std::vector<int> codes;
    int slot = 0, day = static_cast<int>((row >> 24) & 0x7F);
    const int days = IsLeapYear(year) ? 366 : 365;
    for (int s = 0; s < days; ++s) {
        const int length = (row >> (8 + 15 - slot)) & 1 ? 30 : 29;
        if (day > length) {
            ++slot;
            day = 1;
        }
        const int m = number[slot];
        codes.push_back(m > 0 ? m * 100 + day : m * 100 - day);
        ++day;
    }
    return codes;
}

TEST(DateCnGeneratedTables, SameAsBeforeOnEveryDayOf1901To2050)
{
    int previousLast = 0;
    int days = 0;
    for (int year = frozen::kFirstYear; year <= frozen::kLastYear; ++year) {
        const std::vector<int> codes = FrozenYearCodes(year, previousLast);
        const char* terms = frozen::kTermRows[year - frozen::kFirstYear];
        DateTime t = EncodeDate(year, 1, 1);
        for (std::size_t s = 0; s < codes.size(); ++s, t += 1) {
            int y = 0, m = 0, d = 0;
            DecodeDate(t, y, m, d);
            ASSERT_EQ(DateCn::GetLunarMonthDay(t + 0.5), codes[s]) << y << '-' << m << '-' << d;
            const int byte = HexDigit(terms[2 * (m - 1)]) << 4 | HexDigit(terms[2 * (m - 1) + 1]);
            const int term = d == 15 - (byte >> 4) ? 2 * m - 1 : d == 15 + (byte & 0xF) ? 2 * m : 0;
            ASSERT_EQ(DateCn::SolarTermIndex(y, m, d), term) << y << '-' << m << '-' << d;
            ++days;
        }
        previousLast = codes.back();
    }
    EXPECT_EQ(days, 54787);  // 1 January 1901 to 31 December 2050
}

}  // namespace
