#pragma once
// The scheduler's state: one schedule bank with a slot for each kind of job
// and each way of timing it. Its moments have types: a countdown runs to a
// deadline on the boot clock, a fixed-time job is due at a moment of the wall
// clock and comes from a time of day. The armed jobs outlive the run in the
// state file of JobStore.h, not here.
#include <QString>
#include <array>
#include <compare>
#include <cstdint>

namespace sched {

enum SlotState : std::int32_t {
    Idle = 0,   // never armed since the program started
    Armed = 1,  // waiting for its moment, looked at on every tick
    Spent = 2,  // fired, reported missed, or stopped by a stop command; ignored by the ticks
};

enum class JobKind { Reminder, Shutdown, Alarm, Launch };
enum class JobMode { Countdown, FixedTime };

// A time of day, hour 0–23, minute and second 0–59.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;

    int SecondOfDay() const { return hour * 3600 + minute * 60 + second; }
    // "7:05:00": the hour without a leading zero, as the dialogs' lists show it.
    QString Text() const;
    bool operator==(const TimeOfDay&) const = default;
};

// A moment on the boot clock (plat::BootMs), which counts a suspend and
// ignores changes of the wall clock: where countdowns run out.
struct BootDeadline {
    std::int64_t ms = 0;
    auto operator<=>(const BootDeadline&) const = default;
};

// A moment of the wall clock: milliseconds since 1970-01-01 00:00 UTC, so
// that a change to or from summer time does not move it.
struct WallMoment {
    std::int64_t utcMs = 0;
    auto operator<=>(const WallMoment&) const = default;
};

struct CountdownJob {
    SlotState state = Idle;
    BootDeadline deadline;
    QString programPath;  // launch jobs only: the command line it runs
};

struct FixedTimeJob {
    SlotState state = Idle;
    TimeOfDay at;         // as chosen
    bool daily = false;   // armed again for the next day after each firing
    WallMoment due;       // the next moment the wall clock shows `at`
    QString programPath;  // launch jobs only: the command line it runs
};

struct ScheduleBank {
    std::array<CountdownJob, 4> countdowns{};  // by JobKind
    std::array<FixedTimeJob, 4> fixedTimes{};  // by JobKind
    // Set once a tick has started the alarm sound; never reset, so a later
    // "停止闹钟" always silences the player.
    bool alarmRinging = false;

    CountdownJob& Countdown(JobKind kind) { return countdowns[static_cast<std::size_t>(kind)]; }
    const CountdownJob& Countdown(JobKind kind) const { return countdowns[static_cast<std::size_t>(kind)]; }
    FixedTimeJob& FixedTime(JobKind kind) { return fixedTimes[static_cast<std::size_t>(kind)]; }
    const FixedTimeJob& FixedTime(JobKind kind) const { return fixedTimes[static_cast<std::size_t>(kind)]; }

    SlotState State(JobKind kind, JobMode mode) const
    {
        return mode == JobMode::Countdown ? Countdown(kind).state : FixedTime(kind).state;
    }
    SlotState& State(JobKind kind, JobMode mode)
    {
        return mode == JobMode::Countdown ? Countdown(kind).state : FixedTime(kind).state;
    }
};

// A job as a dialog arms it.
struct ChosenJob {
    JobMode mode = JobMode::Countdown;
    std::int32_t seconds = 0;  // a countdown's length
    TimeOfDay at;              // a fixed-time job's time of day
    bool daily = false;        // a fixed-time job's repeat

    static ChosenJob After(std::int32_t seconds) { return {JobMode::Countdown, seconds, {}, false}; }
    static ChosenJob At(TimeOfDay at, bool daily = false) { return {JobMode::FixedTime, 0, at, daily}; }
};

// The time of day typed or chosen in a dialog. Throws plat::EConvertError
// naming the field and quoting its text when the hour is not a whole number
// from 0 to 23, or the minute or second not one from 0 to 59.
TimeOfDay ReadTimeOfDay(const QString& hour, const QString& minute, const QString& second);

// The largest countdown in minutes: its seconds still fit a signed 32-bit value.
constexpr int kMaxCountdownMinutes = 35791394;

// The seconds of a countdown typed or chosen in minutes. Throws
// plat::EConvertError quoting the text when it is not a whole number from 0
// to kMaxCountdownMinutes.
std::int32_t CountdownSeconds(const QString& minutes);

}  // namespace sched
