#pragma once
// One file the program keeps between runs (the armed jobs, the clock's
// settings), read once at start and written whole at every change. A plain
// file that was read but not taken (too large, not the program's text) is set
// aside as <name>.bad-<date>-<time>. A file that could not be opened or read
// (no permission, a disk error) and anything but a plain file in its place
// stay where they are, untouched, and then nothing is written over them for
// the rest of the run.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "platform/core/DateValue.h"
#include "platform/files/KeptFile.h"

namespace plat {

class KeptDocument {
public:
    explicit KeptDocument(QString path, qint64 cap = KeptFile::kDefaultCap);

    const QString& Path() const { return path_; }

    enum class Outcome {
        FirstStart,  // no file
        Read,        // the text was taken
        Unreadable,  // there, but not taken; see `keptAs` and `problem`
    };
    struct ReadResult {
        Outcome outcome = Outcome::FirstStart;
        // Where an unreadable file now lies; empty when it was left in place.
        QString keptAs;
        // Why the file could not be read when it was no plain file of a sane
        // size or could not be opened; empty when only its text was wrong.
        QString problem;
    };
    // Reads the file and hands its text to `take`, which answers whether it
    // is the program's. A plain file read but not taken is set aside under a
    // name made from `now`.
    ReadResult Read(const std::function<bool(const QByteArray&)>& take, DateTime now);

    // Writes `bytes` in place of the file, or leaves the old file whole.
    // Empty when written, else why not (KeptFile::Write's answer; also when
    // a file that could not be set aside stands in the way).
    QString Write(const QByteArray& bytes);
    // Whether a write can be tried at all in this run.
    bool Writable() const { return writable_; }

    // For tests: called once half of the new text is written; false abandons
    // the write there, as an ended run or a full disk would.
    void SetMidWrite(std::function<bool()> midWrite) { midWrite_ = std::move(midWrite); }

private:
    QString path_;
    qint64 cap_;
    bool writable_ = true;
    std::function<bool()> midWrite_;
};

}  // namespace plat
