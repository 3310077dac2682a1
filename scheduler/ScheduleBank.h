#pragma once
// The scheduler's state. Each clock window owns one schedule bank; every
// arming writes the same job into both banks, and only the bank of the clock
// window that holds the timers is counted down and compared. The armed jobs
// outlive the run in the state file of JobStore.h, not here.
#include <QString>
#include <array>
#include <cstdint>

#include "platform/core/DateValue.h"

namespace sched {

enum SlotState : std::int32_t {
    Idle = 0,   // never armed since the program started
    Armed = 1,  // counted down or compared on every tick of the owning window
    Spent = 2,  // fired, or stopped by a stop command; ignored by the ticks
};

enum class JobKind { Reminder, Shutdown, Alarm, Launch };
enum class JobMode { Countdown, FixedTime };

// A time of day as one number: hour × 10000 + minute × 100 + second, so
// 22:30:00 is 223000 and 0:11:15 is 1115. Every time of day has its own key.
using TimeKey = std::int32_t;

struct JobSlot {
    SlotState state = Idle;
    // As armed: the countdown's seconds, or the TimeKey of a fixed-time job.
    std::int32_t value = 0;
    // When the armed job is due. A countdown is kept on the boot clock
    // (milliseconds of plat::BootMs), so that a suspend counts and a change of
    // the wall clock does not; a fixed-time job on the wall clock (whole
    // seconds since the date value's origin, see WallSecond).
    std::int64_t due = 0;
    // Launch slots only: the command line the job runs.
    QString programPath;
};

struct ScheduleBank {
    std::array<JobSlot, 8> jobSlots{};  // one per kind and mode
    // 1 once this bank's tick has started the alarm sound; never reset.
    std::int32_t alarmRinging = 0;

    JobSlot& Slot(JobKind kind, JobMode mode) { return jobSlots[Index(kind, mode)]; }
    const JobSlot& Slot(JobKind kind, JobMode mode) const { return jobSlots[Index(kind, mode)]; }

private:
    static std::size_t Index(JobKind kind, JobMode mode)
    {
        return static_cast<std::size_t>(kind) * 2 + static_cast<std::size_t>(mode);
    }
};

// A job as a dialog arms it: the mode and the slot value (seconds of a
// countdown, or the time key).
struct ChosenJob {
    JobMode mode;
    std::int32_t value;
};

// Whole seconds since the date value's origin, the fraction dropped.
std::int64_t WallSecond(DateTime t);

// The first second at or after `nowSecond` whose time of day is `key`: today's,
// or tomorrow's when today's has passed.
std::int64_t NextSecondAt(TimeKey key, std::int64_t nowSecond);

// Arms `slot` with `job`: a countdown falls due `job.value` seconds after
// `bootMs`, a fixed-time job at the next second whose time of day is its key.
void ArmSlot(JobSlot& slot, const ChosenJob& job, std::int64_t bootMs, std::int64_t wallSecond);

// The key of a time of day given as numbers (hour 0–23, minute and second 0–59).
constexpr TimeKey MakeTimeKey(int hour, int minute, int second)
{
    return hour * 10000 + minute * 100 + second;
}

// The key of a time of day typed or chosen in a dialog. Throws
// plat::EConvertError naming the field and quoting its text when the hour
// is not a whole number from 0 to 23, or the minute or second not one from
// 0 to 59.
TimeKey MakeTimeKey(const QString& hour, const QString& minute, const QString& second);

// The largest countdown in minutes: its seconds still fit a signed 32-bit value.
constexpr int kMaxCountdownMinutes = 35791394;

// The seconds of a countdown typed or chosen in minutes. Throws
// plat::EConvertError quoting the text when it is not a whole number from 0
// to kMaxCountdownMinutes.
std::int32_t CountdownSeconds(const QString& minutes);

}  // namespace sched
