#pragma once
// How a time-of-day job repeats: once, every day, on China's working days,
// or on a set of weekdays; and the working-days rule that 工作日 follows.
#include <QDate>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

namespace sched {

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
    enum class Kind : std::uint8_t { Once, Daily, Workdays, Weekdays };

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

    Kind What() const { return kind_; }
    bool Repeats() const { return kind_ != Kind::Once; }
    // The weekdays of a weekday set; all of them every day; none otherwise.
    std::uint8_t Days() const { return days_; }
    bool OnWeekday(int isoWeekday) const { return (days_ >> (isoWeekday - 1)) & 1; }

    // Whether the job runs on `date` (a job run once runs on any).
    bool Admits(QDate date, const WorkingDayRule& workingDays) const;

    bool operator==(const Repeat&) const = default;

private:
    constexpr Repeat(Kind kind, std::uint8_t days) : kind_(kind), days_(days) {}
    Kind kind_ = Kind::Once;
    std::uint8_t days_ = 0;
};

// The repeat's name for the user: 仅一次, 每天, 工作日, or the weekdays as
// "周六、周日".
QString RepeatName(const Repeat& repeat);

// The repeat as the command line and the state file write it: once, daily,
// workdays, or ISO weekday numbers with commas and ranges ("1-5", "6,7",
// "1,3-5").
QString RepeatArgument(const Repeat& repeat);

// The repeat written as RepeatArgument writes it; any order of the numbers,
// a number given twice, and blanks around them are allowed. Nothing for
// anything else.
std::optional<Repeat> ParseRepeat(QStringView text);

// What ParseRepeat takes, for a complaint about a value it refused.
QString RepeatSyntax();

// "星期一" … "星期日".
QString WeekdayName(QDate date);

}  // namespace sched
