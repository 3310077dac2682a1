#pragma once
// A kept file of one kind of value (the armed jobs, the clock's settings):
// the file's reading, setting aside and writing (KeptDocument) with the
// value's text format, and the warning that tells the user once that a save
// failed. The stores of the program are this with their format.
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/files/KeptDocument.h"
#include "platform/services/SaveWarning.h"
#include "platform/services/Services.h"

namespace plat {

template <typename Value>
class KeptStore {
public:
    // The value's text format: `toText` writes it whole; `fromText` gives
    // nothing when the text is not the program's at all, and names in
    // `skipped` the parts it had to leave out.
    struct Format {
        QByteArray (*toText)(const Value&);
        std::optional<Value> (*fromText)(const QByteArray&, QStringList* skipped);
    };

    // `what` names the content in the save warning ("定时任务").
    KeptStore(QString path, QString what, Format format, qint64 cap = KeptFile::kDefaultCap)
        : file_(std::move(path), cap), warning_(std::move(what)), format_(format)
    {
    }

    QString FilePath() const { return file_.Path(); }

    using Outcome = KeptDocument::Outcome;
    // FirstStart: no file; Read: the file's value is in `kept`, less the
    // parts named in `skipped`; Unreadable: see `keptAs` (<name>.bad-<date>-
    // <time>; when it is empty, the file could not be opened or read, or a
    // FIFO, device or folder stood in its place, and it stays as it is:
    // nothing is written for the rest of the run) and `problem`.
    struct ReadResult : KeptDocument::ReadResult {
        Value kept{};
        QStringList skipped;
    };
    // Reads the file, once at start. A file left in place (keptAs empty) is
    // not written over in this run.
    ReadResult Read()
    {
        ReadResult result;
        static_cast<KeptDocument::ReadResult&>(result) = file_.Read(
            [&](const QByteArray& text) {
                std::optional<Value> kept = format_.fromText(text, &result.skipped);
                if (kept) result.kept = std::move(*kept);
                return kept.has_value();
            },
            Now());
        return result;
    }

    // Saves `kept` in place of the file, or leaves the old file whole. False
    // when it could not be written (the folder cannot be made, the disk is
    // full, a file left in place at the start stands there). A write that fails is told
    // to the user once, in a box that does not wait, until one succeeds again.
    bool Save(const Value& kept)
    {
        if (!file_.Writable()) return false;
        const QString error = file_.Write(format_.toText(kept));
        warning_.After(file_.Path(), error, !error.isEmpty() && QFileInfo::exists(file_.Path()));
        return error.isEmpty();
    }

    // For tests: called once half of the new text is written; false abandons
    // the write there, as an ended run or a full disk would.
    void SetMidWrite(std::function<bool()> midWrite) { file_.SetMidWrite(std::move(midWrite)); }

private:
    KeptDocument file_;
    SaveWarning warning_;
    Format format_;
};

}  // namespace plat
