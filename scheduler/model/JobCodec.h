#pragma once
// The armed jobs as the state file (jobs.json) keeps them, and the file's
// text. The file can grow: each release reads what it understands and
// ignores the rest, so that the previous release reads a newer file's jobs
// as far as it can and skips (and names) only the ones it cannot run.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "scheduler/model/Jobs.h"
#include "scheduler/model/WallClock.h"

namespace sched {

// One armed job as kept.
struct KeptJob {
    JobKind kind = JobKind::Reminder;
    JobMode mode = JobMode::Countdown;
    // When it is due on the wall clock: a countdown's deadline (the boot
    // clock it runs on does not survive a reboot); for a time-of-day job its
    // next moment in the zone in force when written, for readers that know
    // no `date`.
    WallMoment due;
    TimeOfDay at;         // time-of-day jobs: the time of day as chosen
    Repeat repeat;        // time-of-day jobs
    QDate date;           // time-of-day jobs: the local date of the next occurrence
    QString programPath;  // launch jobs only
    QString text;         // reminders only
    bool putOff = false;  // armed by 稍后提醒
    JobId id = 0;         // none (0) in files of the first two versions

    bool operator==(const KeptJob&) const = default;
};

// A scheduling dialog's fields as the user last left them, as shown.
struct DialogFields {
    std::optional<JobMode> mode;  // none while neither radio button is chosen
    QString minutes;
    QString hour;
    QString minute;
    QString second;
    Repeat repeat;        // "重复"
    QString programPath;  // the launch dialog's path field

    bool operator==(const DialogFields&) const = default;
};

// A shutdown in its last minute: the moment it was due and the end of the
// minute.
struct KeptLastMinute {
    WallMoment due;
    WallMoment ends;
    bool operator==(const KeptLastMinute&) const = default;
};

struct KeptJobs {
    std::vector<KeptJob> jobs;
    // The id the next new job gets (JobList::NextId); 1 in older files.
    JobId nextId = 1;
    // A shutdown counting its last minute when the file was written; a
    // field that releases which do not know it pass over.
    std::optional<KeptLastMinute> lastMinute;
    // The four dialogs' fields by kind (JobKind's order); none for a dialog
    // not yet closed.
    std::array<std::optional<DialogFields>, 4> dialogs{};
    // The file was written by a later version than this one's: it was read
    // as far as it is understood.
    bool newerVersion = false;

    bool operator==(const KeptJobs&) const = default;
};

// The occurrences the ticks took (ran, or reported missed) since the jobs
// were last saved: recorded beside the file when it cannot be saved (a full
// disk), so that the next start neither runs them again nor calls them
// missed. By job.
struct TakenJobs {
    // The moment the countdown taken last was due.
    std::map<JobId, WallMoment> countdowns;
    // The local date of the time-of-day occurrence taken last.
    std::map<JobId, QDate> dates;
    // A record written by a release that kept one job of each kind and mode
    // names the kind instead (JobKind's order): it stands for the first job
    // of that kind and mode in the file.
    std::array<std::optional<WallMoment>, 4> kindCountdowns{};
    std::array<std::optional<QDate>, 4> kindDates{};

    bool Empty() const { return *this == TakenJobs{}; }
    bool operator==(const TakenJobs&) const = default;
};

// Gives each job of `kept` that has no id, or one an earlier job has, a new
// one from `kept.nextId` on, and moves nextId past every id: what a start
// does to the jobs of a file of the first two versions.
void GiveIds(KeptJobs& kept);

// The record's text, short enough for a small file written in place, and
// back. Lines not understood are left out.
QByteArray TakenToText(const TakenJobs& taken);
TakenJobs TakenFromText(const QByteArray& text);

// The file's text for `kept`.
QByteArray JobsToJson(const KeptJobs& kept);

// The jobs in a file's text, of any version: the first (local times, read
// through `zone`), the second (one job of each kind and mode, one text for
// the reminders), and later ones as far as they are understood.
// Nothing when it is not a file of this program's at all (junk, cut short,
// another program's). A job that lacks a field it needs, or has one that
// cannot be read, is left out and named in `skipped` for the user; fields
// not known are ignored. A dialog's fields that cannot be read are left out.
std::optional<KeptJobs> JobsFromJson(const QByteArray& text, const ZoneRules& zone, QStringList* skipped = nullptr);

}  // namespace sched
