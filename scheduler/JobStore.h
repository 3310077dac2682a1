#pragma once
// The armed jobs kept from one run to the next: a small JSON file, jobs.json,
// in the user's state folder. It is written whole, to a temporary file that
// takes the old one's place only when all of it was written, so that a run
// ended in the middle of a write or a full disk leaves the previous file as
// it was. It is read only when it is a plain file of a sane size.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/services/KeptDocument.h"
#include "scheduler/model/JobCodec.h"

namespace sched {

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
