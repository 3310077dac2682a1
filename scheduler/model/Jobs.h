#pragma once
// The scheduler's model: a slot for each kind of job and each way of timing
// it. A countdown runs to a deadline on the boot clock; a time-of-day job is
// one value, its time of day, its repeat and the local date of its next
// occurrence, and the moment it is due is worked out from those in the time
// zone in force whenever it is needed (WallClock.h). The armed jobs outlive
// the run in the state file (JobCodec.h), not here.
#include <QDate>
#include <QString>
#include <array>
#include <compare>
#include <cstdint>

#include "scheduler/model/Repeat.h"

namespace sched {

enum SlotState : std::int32_t {
    Idle = 0,   // never armed since the program started
    Armed = 1,  // waiting for its moment, looked at on every tick
    Spent = 2,  // fired, reported missed, or stopped by a stop command; ignored by the ticks
};

enum class JobKind { Reminder, Shutdown, Alarm, Launch };
enum class JobMode { Countdown, FixedTime };

// The job's name for the user, as the menu says it: 定时提醒, 定时关机, 定时闹钟, 定时开启.
QString JobName(JobKind kind);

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

// A moment of the wall clock: milliseconds since 1970-01-01 00:00 UTC.
struct WallMoment {
    std::int64_t utcMs = 0;
    auto operator<=>(const WallMoment&) const = default;
};

struct CountdownJob {
    SlotState state = Idle;
    BootDeadline deadline;
    QString programPath;  // launch jobs only: the command line it runs
};

// A job at a time of day. It runs when local time shows `at` on `date`, and
// then, when it repeats, on the next date its repeat admits.
struct TimeOfDayJob {
    SlotState state = Idle;
    TimeOfDay at;         // as chosen
    Repeat repeat;        // once, every day, working days or chosen weekdays
    QDate date;           // the local date of the next occurrence
    QString programPath;  // launch jobs only: the command line it runs
};

// The slots of the armed jobs: one countdown and one time-of-day job of each
// kind.
struct JobSlots {
    std::array<CountdownJob, 4> countdowns{};  // by JobKind
    std::array<TimeOfDayJob, 4> fixedTimes{};  // by JobKind
    // Set once a tick has started the alarm sound; never reset, so a later
    // "停止闹钟" always silences the player.
    bool alarmRinging = false;

    CountdownJob& Countdown(JobKind kind) { return countdowns[static_cast<std::size_t>(kind)]; }
    const CountdownJob& Countdown(JobKind kind) const { return countdowns[static_cast<std::size_t>(kind)]; }
    TimeOfDayJob& FixedTime(JobKind kind) { return fixedTimes[static_cast<std::size_t>(kind)]; }
    const TimeOfDayJob& FixedTime(JobKind kind) const { return fixedTimes[static_cast<std::size_t>(kind)]; }

    SlotState State(JobKind kind, JobMode mode) const
    {
        return mode == JobMode::Countdown ? Countdown(kind).state : FixedTime(kind).state;
    }
    SlotState& State(JobKind kind, JobMode mode)
    {
        return mode == JobMode::Countdown ? Countdown(kind).state : FixedTime(kind).state;
    }
};

// A job as a dialog (or the command line) arms it.
struct ChosenJob {
    JobMode mode = JobMode::Countdown;
    std::int32_t seconds = 0;  // a countdown's length
    TimeOfDay at;              // a time-of-day job's time
    Repeat repeat;             // a time-of-day job's repeat

    static ChosenJob After(std::int32_t seconds) { return {JobMode::Countdown, seconds, {}, {}}; }
    static ChosenJob At(TimeOfDay at, Repeat repeat = Repeat::Once()) { return {JobMode::FixedTime, 0, at, repeat}; }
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
