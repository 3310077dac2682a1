#pragma once
// The low-level reading and writing of the files the program keeps between
// runs (the armed jobs, the settings) and of the sounds it plays. A file is
// read only when it is a plain file, after following links, no larger than a
// cap, and it is opened without blocking: a FIFO, a device, a folder or a
// socket in its place can neither hold up nor flood the program. A file is
// written whole to a temporary file beside it, which takes the old one's
// place only when every write, the flush and the close succeeded; otherwise
// the temporary file is removed and the old file stays as it was.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "platform/core/DateValue.h"

namespace plat {

class KeptFile {
public:
    // What a kept file may hold: far more than the program ever writes.
    static constexpr qint64 kDefaultCap = 1024 * 1024;

    enum class Failure {
        None,          // read; `bytes` holds the file
        Missing,       // nothing there (or a link to nothing)
        NotPlainFile,  // a folder, FIFO, device or socket, directly or through a link
        TooLarge,      // a plain file over the cap
        Unreadable,    // there, but it could not be opened or read
    };

    struct ReadResult {
        Failure failure = Failure::None;
        QByteArray bytes;
        // Why it could not be read, for a message, naming the file
        // (“/home/li/.local/state/qingchuan-clock/jobs.json”是管道，不是普通文件).
        QString error;

        bool Ok() const { return failure == Failure::None; }
    };

    // Reads the file at `path` whole when it is a plain file of at most `cap`
    // bytes. Never blocks and never reads more than `cap` + 1 bytes.
    static ReadResult Read(const QString& path, qint64 cap = kDefaultCap);

    // Writes `bytes` in place of the file at `path` (of the file a link
    // there points to), making its folder first when needed. Returns an
    // empty text when the new file is in place, else why it is not ("磁盘已
    // 满"), and then the old file is untouched. A folder, FIFO or device at
    // `path` is never written over. `midWrite`, for tests, is called once
    // half of the bytes are written; false abandons the write there, as an
    // ended run would.
    static QString Write(const QString& path, const QByteArray& bytes, const std::function<bool()>& midWrite = {});

    // Renames the file at `path` to `newPath` when it is a plain file or a
    // link to one (the link is renamed, not what it points to); anything else
    // stays where it is. True when it was renamed.
    static bool SetAside(const QString& path, const QString& newPath);

    // A name beside `path` for a file set aside at `now`, not yet taken:
    // <path>.bad-<yyyymmdd>-<hhmmss>, with -2, -3 … when that is taken.
    static QString AsideName(const QString& path, DateTime now);

    // A short text for the user about an error number of a file operation
    // ("磁盘已满" for ENOSPC).
    static QString ErrorText(int error);
};

}  // namespace plat
