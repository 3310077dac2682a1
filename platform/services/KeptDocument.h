#pragma once
// One file the program keeps between runs (the armed jobs, the clock's
// settings), read once at start and written whole at every change. A file
// that is there but cannot be taken (not a plain file, too large, not the
// program's text) is set aside as <name>.bad-<date>-<time> when it is a plain
// file; anything else in its place stays, and then nothing is written over it
// for the rest of the run. A write that fails is told to the user once, until
// one succeeds again.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "platform/desktop/KeptFile.h"
#include "platform/services/SaveWarning.h"

namespace plat {

class KeptDocument {
public:
    // `what` names the content in the save warning ("定时任务").
    KeptDocument(QString path, QString what, qint64 cap = KeptFile::kDefaultCap);

    const QString& Path() const { return path_; }

    enum class Outcome {
        FirstStart,  // no file
        Read,        // the text was taken
        Unreadable,  // there, but not taken; see `keptAs` and `problem`
    };
    struct ReadResult {
        Outcome outcome = Outcome::FirstStart;
        // Where an unreadable file now lies; empty when it could not be moved.
        QString keptAs;
        // Why the file could not be read when it was no plain file of a sane
        // size or could not be opened; empty when only its text was wrong.
        QString problem;
    };
    // Reads the file and hands its text to `take`, which answers whether it
    // is the program's.
    ReadResult Read(const std::function<bool(const QByteArray&)>& take);

    // Writes `bytes` in place of the file, or leaves the old file whole.
    // False when it could not be written.
    bool Write(const QByteArray& bytes);

    // For tests: called once half of the new text is written; false abandons
    // the write there, as an ended run or a full disk would.
    void SetMidWrite(std::function<bool()> midWrite) { midWrite_ = std::move(midWrite); }

private:
    QString path_;
    qint64 cap_;
    bool writable_ = true;
    std::function<bool()> midWrite_;
    SaveWarning saveWarning_;
};

}  // namespace plat
