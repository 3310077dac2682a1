#pragma once
// The armed jobs kept from one run to the next: a small JSON file, jobs.json,
// in the user's state folder. It is written whole, to a temporary file that
// takes the old one's place only when all of it was written, so that a run
// ended in the middle of a write or a full disk leaves the previous file as
// it was. It is read only when it is a plain file of a sane size.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/services/KeptDocument.h"
#include "scheduler/ScheduleBank.h"

namespace sched {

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

// A shutdown in its last minute: the moment it was due and the end of the
// minute.
struct KeptLastMinute {
    WallMoment due;
    WallMoment ends;
    bool operator==(const KeptLastMinute&) const = default;
};

struct KeptJobs {
    std::vector<KeptJob> jobs;
    // A shutdown counting its last minute when the file was written; a
    // field that releases which do not know it pass over.
    std::optional<KeptLastMinute> lastMinute;
    // The reminder window's text; kept only while a reminder is armed.
    QString reminderText;
    // The four dialogs' fields by kind (JobKind's order); none for a dialog
    // not yet closed.
    std::array<std::optional<DialogFields>, 4> dialogs{};

    bool operator==(const KeptJobs&) const = default;
};

// The file's text for `kept`, in the current version.
QByteArray JobsToJson(const KeptJobs& kept);
// The jobs in a file's text, of this version or the first. Nothing when it
// is not a file of this program's at all (junk, cut short, another
// program's, a later version). A job or a dialog's fields that cannot be
// read are left out, and each such job is named in `skipped` for the user.
std::optional<KeptJobs> JobsFromJson(const QByteArray& text, QStringList* skipped = nullptr);

class JobStore {
public:
    // Keeps the file in `folder`, which is made when first written to.
    explicit JobStore(const QString& folder);

    QString FilePath() const { return file_.Path(); }

    // FirstStart: no file, nothing was armed; Read: the file's jobs are in
    // `kept`, less those in `skipped`; Unreadable: see `keptAs` (jobs.json.
    // bad-<date>-<time>; when it is empty, a FIFO, device or folder stood in
    // the file's place and this store writes nothing for the rest of the
    // run) and `problem`.
    using Outcome = plat::KeptDocument::Outcome;
    struct ReadResult : plat::KeptDocument::ReadResult {
        KeptJobs kept;
        // The jobs that could not be read and were left out, by name.
        QStringList skipped;
    };
    // Reads the file, once at start.
    ReadResult Read();

    // Writes `kept` in place of the file. False when it could not be written
    // (the folder cannot be made, the disk is full, a bad file could not be
    // moved aside). A write that fails is told to the user once, in a box
    // that does not wait, until a write succeeds again.
    bool Write(const KeptJobs& kept);

    // For tests: called once half of the new text is written; false abandons
    // the write there, as an ended run or a full disk would.
    void SetMidWrite(std::function<bool()> midWrite) { file_.SetMidWrite(std::move(midWrite)); }

private:
    plat::KeptDocument file_;
};

}  // namespace sched
