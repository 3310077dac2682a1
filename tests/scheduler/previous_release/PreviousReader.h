#pragma once
// The previous release's (3.0) reader of the state file, jobs.json, kept
// for the tests: the types it reads into and the function, as that release
// has them (PreviousReader.cpp).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/DateValue.h"

namespace previous {

enum class JobKind { Reminder, Shutdown, Alarm, Launch };
enum class JobMode { Countdown, FixedTime };

// A time of day, hour 0–23, minute and second 0–59.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const TimeOfDay&) const = default;
};

// A moment of the wall clock: milliseconds since 1970-01-01 00:00 UTC, so
// that a change to or from summer time does not move it.
struct WallMoment {
    std::int64_t utcMs = 0;
    auto operator<=>(const WallMoment&) const = default;
};

constexpr int kMaxCountdownMinutes = 35791394;

// One armed job as kept.
struct KeptJob {
    JobKind kind = JobKind::Reminder;
    JobMode mode = JobMode::Countdown;
    // When it is due on the wall clock: a countdown's deadline (the boot
    // clock it runs on does not survive a reboot), a fixed-time job's next
    // moment.
    WallMoment due;
    TimeOfDay at;         // fixed-time jobs: the time of day as chosen
    bool daily = false;   // fixed-time jobs: repeats every day
    QString programPath;  // launch jobs only

    bool operator==(const KeptJob&) const = default;
};

// A scheduling dialog's fields as the user last left them, as shown.
struct DialogFields {
    std::optional<JobMode> mode;  // none while neither radio button is chosen
    QString minutes;
    QString hour;
    QString minute;
    QString second;
    bool daily = false;   // "每天"
    QString programPath;  // the launch dialog's path field

    bool operator==(const DialogFields&) const = default;
};

struct KeptJobs {
    std::vector<KeptJob> jobs;
    // The reminder window's text; kept only while a reminder is armed.
    QString reminderText;
    // The four dialogs' fields by kind (JobKind's order); none for a dialog
    // not yet closed.
    std::array<std::optional<DialogFields>, 4> dialogs{};

    bool operator==(const KeptJobs&) const = default;
};

// The jobs in a file's text, of this version or the first. Nothing when it
// is not a file of this program's at all (junk, cut short, another
// program's, a later version). A job or a dialog's fields that cannot be
// read are left out, and each such job is named in `skipped` for the user.
std::optional<KeptJobs> JobsFromJson(const QByteArray& text, QStringList* skipped = nullptr);

}  // namespace previous
