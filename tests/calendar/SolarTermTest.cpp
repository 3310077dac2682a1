// Solar terms.
#include <gtest/gtest.h>

#include "TestDates.h"

namespace {

struct TermCase {
    Ymd date;
    const char* term;
};

TEST(DateCnSolarTerms, TermAndNonTermDays)
{
    // clang-format off
    const TermCase cases[] = {
        {{2011, 1, 6}, "小寒"},   {{2011, 1, 20}, "大寒"},  {{2011, 2, 4}, "立春"},   {{2011, 2, 19}, "雨水"},
        {{2011, 3, 6}, "惊蛰"},   {{2011, 3, 21}, "春分"},  {{2011, 4, 5}, "清明"},   {{2011, 4, 20}, "谷雨"},
        {{2011, 6, 22}, "夏至"},  {{2011, 7, 7}, "小暑"},   {{2011, 10, 24}, "霜降"}, {{2011, 12, 22}, "冬至"},
        {{2011, 1, 5}, ""},       {{2011, 1, 21}, ""},      {{2011, 3, 15}, ""},      {{2011, 12, 7}, "大雪"},
        {{2008, 4, 4}, "清明"},   {{2008, 6, 21}, "夏至"},  {{2008, 12, 21}, "冬至"},
        {{1901, 1, 6}, "小寒"},   {{1901, 12, 22}, "冬至"},
        {{2050, 1, 5}, "小寒"},   {{2050, 2, 18}, "雨水"},  {{2050, 12, 22}, "冬至"},
        {{1899, 12, 22}, ""},     {{2101, 1, 5}, ""},
        // Days set right by the corrected rows; the old day must be empty.
        {{1995, 8, 23}, "处暑"},  {{1995, 8, 21}, ""},
        {{1954, 10, 24}, "霜降"}, {{1954, 10, 23}, ""},
        {{2049, 4, 4}, "清明"},   {{2049, 4, 5}, ""},      {{2049, 4, 19}, "谷雨"},  {{2049, 4, 20}, ""},
        {{1991, 5, 6}, "立夏"},   {{1991, 5, 7}, ""},
        {{1904, 10, 9}, "寒露"},  {{1904, 10, 8}, ""},     {{2033, 7, 22}, "大暑"},  {{2033, 7, 23}, ""},
        {{2034, 8, 7}, "立秋"},   {{2034, 8, 8}, ""},      {{2050, 9, 7}, "白露"},   {{2050, 9, 8}, ""},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(Utf8(DateCn::GetSolarTerm(c.date.Date() + 0.9)), c.term) << c.date;
}

struct IndexCase {
    int year;
    int month;
    int day;
    int index;
};

TEST(DateCnSolarTerms, TermNumbers)
{
    // clang-format off
    const IndexCase cases[] = {
        {2011, 1, 6, 1},   {2011, 1, 20, 2},  {2011, 12, 7, 23}, {2011, 12, 22, 24},
        {2011, 6, 22, 12}, {2011, 1, 7, 0},   {1901, 1, 6, 1},   {2050, 12, 22, 24},
        // No term on the 15th, and none outside the table's years.
        {2011, 1, 15, 0},  {2011, 7, 15, 0},  {1899, 1, 6, 0},   {2101, 1, 5, 0},
        {2011, 0, 6, 0},   {2011, 13, 6, 0},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(DateCn::SolarTermIndex(c.year, c.month, c.day), c.index) << c.year << '-' << c.month << '-' << c.day;
}

}  // namespace
