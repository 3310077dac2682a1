#pragma once
// The scheduler's model: the armed jobs, any number of each kind and way of
// timing, each a value with an id of its own. A countdown runs to a deadline
// on the boot clock; a time-of-day job keeps its time of day, its repeat and
// the local date of its next occurrence, and the moment it is due is worked
// out from those in the time zone in force whenever it is needed
// (WallClock.h). The armed jobs outlive the run in the state file
// (JobCodec.h), not here.
#include <QDate>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "scheduler/model/Repeat.h"

namespace sched {

enum class JobKind { Reminder, Shutdown, Alarm, Launch };
enum class JobMode { Countdown, FixedTime };

inline constexpr JobKind kAllKinds[] = {JobKind::Reminder, JobKind::Shutdown, JobKind::Alarm, JobKind::Launch};

// The job's name for the user, as the menu says it: 定时提醒, 定时关机, 定时闹钟, 定时开启.
QString JobName(JobKind kind);
// The kind as the command line and the state file write it: reminder,
// shutdown, alarm, launch; and back.
QString KindArgument(JobKind kind);
std::optional<JobKind> KindFromArgument(QStringView text);
// The mode for the user: 倒计时 or 定时.
QString ModeName(JobMode mode);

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

// A job's identity: a number given when it is armed, never given to another
// job, and kept with the job from one run to the next.
using JobId = int;

// One armed job: its kind, its timing and its own payload.
struct Job {
    JobId id = 0;
    JobKind kind = JobKind::Reminder;
    JobMode mode = JobMode::Countdown;
    BootDeadline deadline;  // countdowns: when it runs out
    // Time-of-day jobs: it runs when local time shows `at` on `date`, and
    // then, when it repeats, on the next date its repeat admits.
    TimeOfDay at;
    Repeat repeat;
    QDate date;
    // Due at the later showing of `at` on `date`, the day summer time ends:
    // armed during the repeated hour's second pass for a later time of it.
    bool laterPass = false;
    QString text;         // reminders: the message shown
    QString programPath;  // launches: the command line run
    bool putOff = false;  // armed by 稍后提醒 from a job that had come

    bool operator==(const Job&) const = default;
};

// The armed jobs, in the order they were armed. A job that has run for the
// last time, was reported missed or was stopped is no longer in it.
class JobList {
public:
    // A sensible bound on what one person arms; arming more is refused.
    static constexpr int kMaxJobs = 100;

    const std::vector<Job>& All() const { return jobs_; }
    bool Empty() const { return jobs_.empty(); }
    int Size() const { return int(jobs_.size()); }
    bool Full() const { return Size() >= kMaxJobs; }
    int Count(JobKind kind) const;

    const Job* Find(JobId id) const;
    Job* Find(JobId id);

    // Adds `job` and returns its id: its own when it has one no other job
    // has (a job kept from the last run), else a new one.
    JobId Add(Job job);
    // Takes the job out; nothing when there is none of that id.
    std::optional<Job> Remove(JobId id);
    // Takes every job of `kind` out, returning them.
    std::vector<Job> RemoveKind(JobKind kind);
    // Keeps the jobs `keep` says yes to.
    void KeepOnly(const std::function<bool(const Job&)>& keep);

    // The id the next new job gets; ids only grow, so that a script that
    // names a job that is gone never stops another one.
    JobId NextId() const { return nextId_; }
    void SetNextId(JobId id) { nextId_ = std::max(nextId_, id); }

private:
    std::vector<Job> jobs_;
    JobId nextId_ = 1;
};

// A job as a dialog (or the command line) arms it.
struct ChosenJob {
    JobMode mode = JobMode::Countdown;
    std::int32_t seconds = 0;  // a countdown's length
    TimeOfDay at;              // a time-of-day job's time
    Repeat repeat;             // a time-of-day job's repeat
    QString text;              // a reminder's message
    QString programPath;       // a launch's command line
    // A time-of-day job's first date as chosen; none for the next date at
    // which `at` comes (today or tomorrow). A repeat that takes its day from
    // the date and has none takes it from this date (or today).
    QDate on;

    static ChosenJob After(std::int32_t seconds) { return {JobMode::Countdown, seconds, {}, {}, {}, {}, {}}; }
    static ChosenJob At(TimeOfDay at, Repeat repeat = Repeat::Once())
    {
        return {JobMode::FixedTime, 0, at, repeat, {}, {}, {}};
    }
    ChosenJob OnDate(QDate date) const
    {
        ChosenJob job = *this;
        job.on = date;
        return job;
    }
    ChosenJob WithText(QString message) const
    {
        ChosenJob job = *this;
        job.text = std::move(message);
        return job;
    }
    ChosenJob WithProgram(QString path) const
    {
        ChosenJob job = *this;
        job.programPath = std::move(path);
        return job;
    }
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
