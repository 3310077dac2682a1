// The Chinese calendar engine. String literals in this file are compiled as
// GB2312 bytes (-fexec-charset=GB2312), the encoding the engine gives.
//
// Every call decodes what it needs from the constant tables anew: no state,
// no cache.
#include "calendar/DateCn.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "calendar/DateCnTables.h"

namespace DateCn {
namespace {

static_assert(tables::kFirstYear == kFirstYear && tables::kLastYear == kLastYear,
              "the generated tables cover the engine's years");

constexpr std::string_view kMonthNames[13] = {"",     "正月", "二月", "三月", "四月", "五月", "六月",
                                              "七月", "八月", "九月", "十月", "冬月", "腊月"};
constexpr std::string_view kLeapMonthNames[13] = {"",     "闰正", "闰二", "闰三", "闰四", "闰五", "闰六",
                                                  "闰七", "闰八", "闰九", "闰十", "闰冬", "闰腊"};
constexpr std::string_view kDayNames[31] = {"",     "初一", "初二", "初三", "初四", "初五", "初六", "初七",
                                            "初八", "初九", "初十", "十一", "十二", "十三", "十四", "十五",
                                            "十六", "十七", "十八", "十九", "二十", "廿一", "廿二", "廿三",
                                            "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};

constexpr std::string_view kTermNames[25] = {"",     "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                             "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑", "白露",
                                             "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

// Index 0 is the year 1972.
constexpr std::string_view kZodiac[12] = {"子鼠", "丑牛", "寅虎", "卯兔", "辰龙", "巳蛇",
                                          "午马", "未羊", "申猴", "酉鸡", "戌狗", "亥猪"};
// Index 0 is the year 1974.
constexpr std::string_view kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};

// Sign in force at the start of each month; the next one begins on
// kSignChange[month - 1]. The sun enters Virgo on 22 or 23 August, so
// 23 August counts as "处女座".
constexpr std::string_view kSigns[12] = {"摩羯座", "水瓶座", "双鱼座", "白羊座", "金牛座", "双子座",
                                         "巨蟹座", "狮子座", "处女座", "天秤座", "天蝎座", "射手座"};
constexpr int kSignChange[12] = {20, 19, 21, 20, 21, 22, 23, 23, 23, 24, 22, 22};

// Fixed-day observances, by month, in the order they are tested.
struct Observance {
    int month;
    int day;
    std::string_view text;
};
// clang-format off
constexpr Observance kObservances[] = {
    {1, 1, "元旦节"},
    {2, 2, "湿地日"},   {2, 10, "气象节"},  {2, 14, "情人节"},
    {3, 3, "爱耳日"},   {3, 8, "妇女节"},   {3, 12, "植树节"},  {3, 14, "警察日"},
    {3, 15, "消费节"},  {3, 21, "森林日"},  {3, 22, "水日"},    {3, 23, "气象日"},
    {4, 1, "愚人节"},   {4, 7, "卫生日"},   {4, 22, "地球日"},
    {5, 1, "劳动节"},   {5, 4, "青年节"},   {5, 8, "红十字"},   {5, 12, "护士节"},
    {5, 15, "家庭日"},  {5, 17, "电信日"},  {5, 18, "博物馆"},  {5, 19, "助残日"},
    {5, 23, "牛奶日"},  {5, 31, "无烟日"},
    {6, 1, "儿童节"},   {6, 5, "环境日"},   {6, 6, "爱眼日"},   {6, 23, "体育日"},
    {6, 25, "土地日"},  {6, 26, "反毒品"},
    {7, 1, "建党节"},   {7, 11, "人口日"},
    {8, 1, "建军节"},
    {9, 8, "扫盲日"},   {9, 10, "教师节"},  {9, 17, "和平日"},  {9, 20, "爱牙日"},
    {9, 22, "聋人节"},  {9, 27, "旅游日"},
    {10, 1, "国庆节"},  {10, 4, "动物日"},  {10, 6, "老人节"},  {10, 7, "住房日"},
    {10, 9, "邮政日"},  {10, 15, "盲人节"}, {10, 16, "粮食日"}, {10, 31, "万圣节"},
    {11, 8, "记者日"},  {11, 9, "消防日"},  {11, 17, "大学生"},
    {12, 9, "足球日"},  {12, 24, "平安夜"}, {12, 25, "圣诞节"},
};
// clang-format on
constexpr int kObservanceCount = sizeof kObservances / sizeof kObservances[0];

// kObservanceStart[m - 1] .. kObservanceStart[m] are the entries of month m.
constexpr auto kObservanceStart = [] {
    std::array<int, 13> start{};
    for (int m = 1, i = 0; m <= 12; ++m) {
        while (i < kObservanceCount && kObservances[i].month < m) ++i;
        start[m - 1] = i;
    }
    start[12] = kObservanceCount;
    return start;
}();

// Observances on the w-th (0-based) given weekday of a month; tested after
// the fixed days, so they win over them.
struct WeekdayObservance {
    int month;
    int weekday;  // 1 = Sunday ... 7 = Saturday
    int week;     // (day - 1) / 7
    std::string_view text;
};
// clang-format off
constexpr WeekdayObservance kWeekdayObservances[] = {
    {5, 1, 1, "母亲节"},  // second Sunday of May
    {6, 1, 2, "父亲节"},  // third Sunday of June
    {11, 5, 3, "感恩节"}, // fourth Thursday of November
};
// clang-format on

constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

struct Ymd {
    int year;
    int month;
    int day;
    int dayOfYear;  // 1 for 1 January
};

constexpr int DaysBefore(int month, bool leap)
{
    return kDaysBeforeMonth[month - 1] + (leap && month > 2 ? 1 : 0);
}

// Date values of 1 January 1901 and 1 January 2100. Between them every
// fourth year is a leap year, so a date splits with a few divisions instead
// of the general calendar arithmetic; every call of the engine splits its
// date, and the month view makes many calls.
constexpr DateTime kQuickFrom = 367;
constexpr DateTime kQuickTo = 73051;

struct YearDay {
    int year;
    int day;  // day of the year from 0 (0 = 1 January)
};

// Year and day of the year, all that the lunar conversion needs.
[[gnu::always_inline]] inline YearDay SplitYearDay(DateTime date)
{
    if (date >= kQuickFrom && date < kQuickTo) {
        const auto n = static_cast<unsigned>(date - kQuickFrom);  // days since 1 January 1901
        const unsigned r4 = n % 1461u;                            // day within 4 years, the last of them leap
        const unsigned y4 = r4 == 1460u ? 3u : r4 / 365u;
        return {static_cast<int>(1901u + 4u * (n / 1461u) + y4), static_cast<int>(r4 - 365u * y4)};
    }
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return {year, DaysBefore(month, IsLeapYear(year)) + day - 1};
}

struct MonthDay {
    std::uint8_t month;
    std::uint8_t day;
};

// Month and day of each day of the year (0 = 1 January), in a common year
// and in a leap year.
constexpr auto kMonthDayOf = [] {
    std::array<std::array<MonthDay, 366>, 2> table{};
    for (int leap = 0; leap < 2; ++leap)
        for (int month = 1; month <= 12; ++month) {
            const int first = DaysBefore(month, leap != 0);
            const int next = month < 12 ? DaysBefore(month + 1, leap != 0) : 365 + leap;
            for (int d = first; d < next; ++d)
                table[leap][d] = {static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(d - first + 1)};
        }
    return table;
}();

Ymd Split(DateTime date)
{
    Ymd r{};
    if (date >= kQuickFrom && date < kQuickTo) {
        const YearDay yd = SplitYearDay(date);
        const bool leap = yd.year % 4 == 0;  // 2000 is leap; 1900 and 2100 lie outside
        const MonthDay md = kMonthDayOf[leap][yd.day];
        r.year = yd.year;
        r.month = md.month;
        r.day = md.day;
        r.dayOfYear = yd.day + 1;
    } else {
        DecodeDate(date, r.year, r.month, r.day);
        r.dayOfYear = DaysBefore(r.month, IsLeapYear(r.year)) + r.day;
    }
    return r;
}

bool InRange(int year)
{
    return year >= kFirstYear && year <= kLastYear;
}

// Set bits of each byte value, to count the 30-day months of a mask.
constexpr auto kBitCount = [] {
    std::array<std::uint8_t, 256> count{};
    for (int i = 1; i < 256; ++i) count[i] = static_cast<std::uint8_t>(count[i / 2] + (i & 1));
    return count;
}();

// Length of slot k of a row's mask: bit 15 - k set = 30 days, clear = 29.
int SlotLength(unsigned mask, int slot)
{
    return 29 + static_cast<int>((mask >> (15 - slot)) & 1u);
}

// Number of the month in slot k >= 1, counting on from slot 0 (11 or 12):
// the slot after the regular month `leap` is its leap twin -leap, and the
// months after the twin go on from it; 12 is followed by 1.
int SlotMonth(int month0, int leap, int slot)
{
    int passed = slot;  // regular months after slot 0
    if (leap != 0) {
        const int twin = leap >= month0 ? leap - month0 + 1 : leap - month0 + 13;
        if (slot == twin) return -leap;
        if (slot > twin) --passed;
    }
    const int m = month0 + passed;  // 12 to 25
    return m > 24 ? m - 24 : m > 12 ? m - 12 : m;
}

std::int32_t LunarCode(int year, int s);

// Lunar code of a day s within slot 0 of the row of `year`. Slot 0 is a leap
// month when the old year ended in one; the row does not say so.
[[gnu::noinline]] std::int32_t SlotZeroCode(int year, int s, std::uint32_t row)
{
    const int month = (row >> 31) ? 12 : 11;
    const int code = month * 100 + static_cast<int>((row >> 24) & 0x7Fu) + s;
    const bool leap = year > kFirstYear && LunarCode(year - 1, IsLeapYear(year - 1) ? 365 : 364) < 0;
    return leap ? -code : code;
}

// Lunar code of the day s (0 = 1 January) of a year within the table.
std::int32_t LunarCode(int year, int s)
{
    const std::uint32_t row = tables::kLunarYears[year - kFirstYear];
    const unsigned mask = (row >> 8) & 0xFFFFu;
    const int first = SlotLength(mask, 0) - static_cast<int>((row >> 24) & 0x7Fu);  // s of the last day of slot 0
    if (s <= first) return SlotZeroCode(year, s, row);

    // Walk the slots from slot 1 while s lies beyond the slot's end. No slot
    // is longer than 30 days, so the slot of s is not before
    // k = (s - first - 1) / 30 + 1, and the walk starts there: slots 1 to
    // k - 1 end 29 (k - 1) days after slot 0, plus one day for each of them
    // that has 30 days.
    int slot = static_cast<int>(static_cast<unsigned>(s - first - 1) / 30u) + 1;
    const unsigned skipped = (mask & 0x7FFFu) >> (16 - slot);  // bits of slots 1 .. slot-1
    int end = first + 29 * (slot - 1) + kBitCount[skipped & 0xFFu] + kBitCount[skipped >> 8];
    for (int length = SlotLength(mask, slot); s > end + length; length = SlotLength(mask, slot)) {
        end += length;
        ++slot;
    }
    const int month = SlotMonth((row >> 31) ? 12 : 11, static_cast<int>(row & 0xFFu), slot);
    const int day = s - end;
    return month > 0 ? month * 100 + day : month * 100 - day;
}

std::int32_t LunarCode(const Ymd& d)
{
    return InRange(d.year) ? LunarCode(d.year, d.dayOfYear - 1) : 0;
}

std::int32_t LunarCode(DateTime date)
{
    const YearDay yd = SplitYearDay(date);
    return InRange(yd.year) ? LunarCode(yd.year, yd.day) : 0;
}

// Month of a lunar code: negative for a leap month, 0 outside the range.
// Comparing it with a positive number is comparing month names, since a leap
// month's name never equals a regular one.
int MonthOf(std::int32_t code)
{
    return code / 100;
}

int DayOf(std::int32_t code)
{
    return std::abs(code % 100);
}

std::string_view MonthName(std::int32_t code)
{
    const int m = MonthOf(code);
    return m >= 0 ? kMonthNames[m] : kLeapMonthNames[-m];
}

// Whether a date of January to September still belongs to the previous
// lunar year: its lunar month is 冬月 or 腊月 (regular or leap).
bool InPreviousLunarYear(const Ymd& d)
{
    if (d.month > 9) return false;
    return std::abs(MonthOf(LunarCode(d))) >= 11;
}

// Non-negative remainder.
int Mod(int a, int n)
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

std::string_view SignOf(int month, int day)
{
    if (month < 1 || month > 12) return {};
    return day < kSignChange[month - 1] ? kSigns[month - 1] : kSigns[month % 12];
}

}  // namespace

std::uint16_t GetYear(DateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return static_cast<std::uint16_t>(year);
}

std::uint16_t GetMonth(DateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return static_cast<std::uint16_t>(month);
}

std::uint16_t GetDay(DateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return static_cast<std::uint16_t>(day);
}

std::int32_t GetDayOfYear(DateTime date)
{
    return Split(date).dayOfYear;
}

std::int32_t GetLunarMonthDay(DateTime date)
{
    return LunarCode(date);
}

std::string GetLunarMonthName(DateTime date)
{
    return std::string(MonthName(GetLunarMonthDay(date)));
}

std::string GetLunarDayName(DateTime date)
{
    return std::string(kDayNames[DayOf(GetLunarMonthDay(date))]);
}

std::string GetLunarHoliday(DateTime date)
{
    const std::int32_t code = GetLunarMonthDay(date);
    const int month = MonthOf(code);
    switch (DayOf(code)) {
    case 1: return month == 1 ? "春节" : "";
    case 5: return month == 5 ? "端午节" : "";
    case 7: return month == 7 ? "七夕节" : "";
    case 8: return month == 12 ? "腊八节" : "";
    case 9: return month == 9 ? "重阳节" : "";
    case 15:
        if (month == 8) return "中秋节";
        return month == 1 ? "元宵节" : "";
    case 29:
    case 30:
        // The last day of the lunar year: the next day is 正月 and this one
        // is not. Only after a 29th or 30th can the month change.
        if (month != 1 && MonthOf(GetLunarMonthDay(date + 1)) == 1) return "除夕";
        return "";
    default: return "";
    }
}

std::uint16_t SolarTermIndex(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    if (!InRange(year) || month < 1 || month > 12) return 0;
    const unsigned b = tables::kSolarTerms[(year - kFirstYear) * 12 + (month - 1)];
    if (day < 15) return day == 15 - (b >> 4) ? static_cast<std::uint16_t>(2 * month - 1) : 0;
    return day == 15 + (b & 0x0Fu) ? static_cast<std::uint16_t>(2 * month) : 0;
}

std::string GetSolarTerm(DateTime date)
{
    const Ymd d = Split(date);
    if (!InRange(d.year)) return "";
    const std::uint16_t term = SolarTermIndex(static_cast<std::uint16_t>(d.year), static_cast<std::uint16_t>(d.month),
                                              static_cast<std::uint16_t>(d.day));
    return std::string(kTermNames[term]);
}

std::string GetZodiac(DateTime date)
{
    const Ymd d = Split(date);
    int i = Mod(d.year - 1972, 12);
    if (InPreviousLunarYear(d)) i = i == 0 ? 11 : i - 1;
    return std::string(kZodiac[i]);
}

std::string GetYearStem(DateTime date)
{
    const Ymd d = Split(date);
    int j = Mod(d.year - 1974, 10);
    if (InPreviousLunarYear(d)) j = j == 0 ? 9 : j - 1;
    return std::string(kStems[j]);
}

std::string GetGregorianHoliday(int day, DateTime date)
{
    const Ymd d = Split(date);
    std::string_view result;
    for (int i = kObservanceStart[d.month - 1]; i < kObservanceStart[d.month]; ++i)
        if (kObservances[i].day == day) result = kObservances[i].text;
    for (const WeekdayObservance& o : kWeekdayObservances) {
        DateTime that = 0;
        if (o.month == d.month && (day - 1) / 7 == o.week && TryEncodeDate(d.year, d.month, day, that) &&
            DayOfWeek(that) == o.weekday)
            result = o.text;
    }
    return std::string(result);
}

std::string GetConstellationOfDay(std::uint16_t day, DateTime date)
{
    return std::string(SignOf(Split(date).month, day));
}

std::string GetConstellation(DateTime date)
{
    const Ymd d = Split(date);
    return std::string(SignOf(d.month, d.day));
}

}  // namespace DateCn
