#pragma once
// How a time-of-day job repeats: once, every day, on China's working days,
// on a set of weekdays, or on a day taken from the job's date: every month,
// every year, every lunar month, every lunar year; and the working-days rule
// that 工作日 follows. Each kind is one row of kRepeatKinds, which the
// names, the command line, the help text and the repeat menu read.
#include <QDate>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace sched {

struct DayFacts;

// Which dates are working days. The program installs the calendar of the
// State Council's holiday schedule; where none is installed, and in tests
// that need no schedule, Monday to Friday.
struct WorkingDayRule {
    // True on a working day.
    std::function<bool(QDate)> isWorkingDay;
    // False for a year whose schedule is still to be announced, where
    // isWorkingDay answers Monday to Friday (less the holidays of the law,
    // in the program) and the texts of a 工作日 job say so.
    std::function<bool(int)> yearKnown;

    // Monday to Friday, every year unknown.
    static WorkingDayRule MondayToFriday();
};

class Repeat {
public:
    enum class Kind : std::uint8_t { Once, Daily, Workdays, Weekdays, Monthly, Yearly, LunarMonthly, LunarYearly };

    // Bit d − 1 stands for ISO weekday d (1 = Monday … 7 = Sunday).
    static constexpr std::uint8_t kAllDays = 0x7f;

    constexpr Repeat() = default;
    static constexpr Repeat Once() { return {}; }
    static constexpr Repeat Daily() { return Repeat(Kind::Daily, kAllDays); }
    static constexpr Repeat Workdays() { return Repeat(Kind::Workdays, 0); }
    // The weekdays in `days` (bits as above): no day is once, every day is
    // every day.
    static constexpr Repeat OnWeekdays(std::uint8_t days)
    {
        days &= kAllDays;
        if (days == 0) return Once();
        if (days == kAllDays) return Daily();
        return Repeat(Kind::Weekdays, days);
    }
    // A repeat that takes its day from a date, not yet given one (the menu's
    // 每月, the command line's --repeat monthly).
    static constexpr Repeat OfKind(Kind kind) { return Repeat(kind, 0); }
    // Every month on day `day` (1–31), every year on `month`-`day` (2-29
    // allowed), every lunar month on lunar day `day` (1–30), every lunar
    // year on lunar `month`-`day`. Nothing for a day out of range.
    static std::optional<Repeat> OnDay(Kind kind, int month, int day);

    Kind What() const { return kind_; }
    bool Repeats() const { return kind_ != Kind::Once; }
    // The weekdays of a weekday set; all of them every day; none otherwise.
    std::uint8_t Days() const { return days_; }
    bool OnWeekday(int isoWeekday) const { return (days_ >> (isoWeekday - 1)) & 1; }

    // Whether the kind takes its day from the job's date (每月, 每年, 农历每月,
    // 农历每年), and whether it has it.
    bool TakesDayFromDate() const;
    bool HasDay() const { return day_ > 0; }
    // Whether the day is a lunar one: such a repeat has no dates outside the
    // lunar calendar's years.
    bool Lunar() const { return kind_ == Kind::LunarMonthly || kind_ == Kind::LunarYearly; }
    // The day it takes: a month (1–12, 0 for the monthly kinds) and a day.
    int Month() const { return month_; }
    int Day() const { return day_; }
    // This repeat with its day taken from `date` (the lunar kinds from its
    // lunar date; a leap month's day as the day of the ordinary month of
    // that number); a repeat of another kind as it is. Nothing when the
    // date has no lunar date for a lunar kind.
    std::optional<Repeat> WithDayOf(QDate date, const DayFacts& facts) const;

    // Whether the job runs on `date` (a job run once runs on any). A monthly
    // day the month lacks runs on its last day, 2-29 on 2-28 in a common
    // year, a lunar 三十 on the 廿九 of a month of 29 days; a lunar year's
    // day runs in the ordinary month only, never in a leap month.
    bool Admits(QDate date, const DayFacts& facts) const;

    bool operator==(const Repeat&) const = default;

private:
    constexpr Repeat(Kind kind, std::uint8_t days) : kind_(kind), days_(days) {}
    Kind kind_ = Kind::Once;
    std::uint8_t days_ = 0;
    std::uint8_t month_ = 0;
    std::uint8_t day_ = 0;
};

// One kind of repeat as the user and the command line name it.
struct RepeatKindRow {
    Repeat::Kind kind;
    // The command line's and the state file's word ("monthly"); none for a
    // weekday set, which is written as its day numbers.
    const char* argument;
    // The menu's item and the name without a day ("农历每年").
    const char16_t* name;
    // What --help says of it, after the word.
    const char16_t* help;
};

// Every kind, in the menu's order.
std::span<const RepeatKindRow> RepeatKinds();

// The repeat's name for the user: 仅一次, 每天, 工作日, the weekdays as
// "周六、周日", 每月 15 日, 每年 2 月 14 日, 农历每月初一, 农历每年八月十五 (the
// kind's name alone while it has no day).
QString RepeatName(const Repeat& repeat);

// The repeat as the command line and the state file write it: once, daily,
// workdays, ISO weekday numbers with commas and ranges ("1-5", "6,7",
// "1,3-5"), or a kind that takes its day from the date with that day
// ("monthly 31", "yearly 2-29", "lunar-monthly 30", "lunar-yearly 8-15"),
// its word alone while it has none.
QString RepeatArgument(const Repeat& repeat);

// The repeat written as RepeatArgument writes it; any order of the numbers,
// a number given twice, and blanks around them are allowed. Nothing for
// anything else.
std::optional<Repeat> ParseRepeat(QStringView text);

// What ParseRepeat takes, for a complaint about a value it refused.
QString RepeatSyntax();
// Each repeat with what it means, for --help.
QString RepeatHelp();

// "星期一" … "星期日".
QString WeekdayName(QDate date);

}  // namespace sched

// The facts a repeat is decided by, after the working-days rule they hold,
// so that a working-days rule can be given wherever they are asked for.
#include "scheduler/model/DayFacts.h"  // IWYU pragma: export
