#pragma once
// A small file of a fixed size that is rewritten in place. Its blocks are
// taken once, when it is made; every later write only overwrites them, so it
// can still be written when the disk is full and nothing new can be saved.
// It holds two copies, each with a number and a checksum; a write goes over
// the older copy, so that one cut short leaves the newer one whole.
#include <QByteArray>
#include <QString>
#include <utility>

namespace plat {

class InPlaceFile {
public:
    // `size` bytes at `path`, in a folder that exists.
    InPlaceFile(QString path, int size) : path_(std::move(path)), size_(size) {}

    QString Path() const { return path_; }

    // Makes the file at its full size when it is not there yet. Returns an
    // empty text when the file is there and of its size, else why not. Never
    // makes a folder, and never writes over anything but a plain file.
    QString Make() const;

    // Writes `bytes` over the older copy in the file that Make made, and
    // flushes them to the disk. Empty when it succeeded, else why not. Text
    // longer than a copy's room is refused whole.
    QString Write(const QByteArray& bytes) const;

    // The text of the newer whole copy; empty when there is none, or the
    // file is not there or not a plain file.
    QByteArray Read() const;

private:
    struct Copy {
        qint64 number = -1;
        QByteArray text;
    };
    // The two copies as the file holds them; number -1 for one not whole.
    std::pair<Copy, Copy> ReadCopies() const;

    QString path_;
    int size_;
};

}  // namespace plat
