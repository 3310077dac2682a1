#include "platform/files/InPlaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/files/KeptFile.h"

namespace plat {
namespace {

// Opens the plain file at `path` without following a FIFO or device into a
// blocking open; -1 with errno otherwise (ENOTSUP for a file that is not
// plain, EISDIR for a folder).
int OpenPlain(const QString& path, int flags, mode_t mode = 0)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

QString Failed(int error, int fd = -1)
{
    if (fd >= 0) ::close(fd);
    return error == ENOTSUP ? QStringLiteral("不是普通文件") : KeptFile::ErrorText(error);
}

// Writes all of `bytes` at `offset`.
bool WriteAll(int fd, const QByteArray& bytes, off_t offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

QString InPlaceFile::Make() const
{
    const int fd = OpenPlain(path_, O_RDWR | O_CREAT, 0600);
    if (fd < 0) return Failed(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Failed(errno, fd);
    if (st.st_size == size_) {
        ::close(fd);
        return {};
    }
    // Blocks taken now, so that later writes need none.
    const int error = ::posix_fallocate(fd, 0, size_);
    if (error != 0 && error != EOPNOTSUPP && error != EINVAL) return Failed(error, fd);
    if (::ftruncate(fd, size_) != 0 || !WriteAll(fd, QByteArray(size_, '\n'), 0) || ::fsync(fd) != 0)
        return Failed(errno, fd);
    ::close(fd);
    return {};
}

namespace {

// A copy: "<number> <length> <checksum>\n<text>", padded with '\n'.
QByteArray CopyText(qint64 number, const QByteArray& text)
{
    return QByteArray::number(number) + ' ' + QByteArray::number(text.size()) + ' ' +
           QByteArray::number(qChecksum(text)) + '\n' + text;
}

}  // namespace

std::pair<InPlaceFile::Copy, InPlaceFile::Copy> InPlaceFile::ReadCopies() const
{
    const KeptFile::ReadResult read = KeptFile::Read(path_, size_);
    const auto copyAt = [&](int offset) {
        Copy copy;
        if (!read.Ok() || read.bytes.size() != size_) return copy;
        const QByteArray half = read.bytes.mid(offset, size_ / 2);
        const qsizetype headerEnd = half.indexOf('\n');
        const QList<QByteArray> header = half.left(std::max<qsizetype>(headerEnd, 0)).split(' ');
        if (headerEnd < 0 || header.size() != 3) return copy;
        bool numberOk = false, lengthOk = false, sumOk = false;
        const qint64 number = header[0].toLongLong(&numberOk);
        const qsizetype length = header[1].toLongLong(&lengthOk);
        const quint16 sum = header[2].toUShort(&sumOk);
        if (!numberOk || !lengthOk || !sumOk || number < 0 || length < 0 || headerEnd + 1 + length > half.size())
            return copy;
        const QByteArray text = half.mid(headerEnd + 1, length);
        if (qChecksum(text) != sum) return copy;
        return Copy{number, text};
    };
    return {copyAt(0), copyAt(size_ / 2)};
}

QByteArray InPlaceFile::Read() const
{
    const auto [first, second] = ReadCopies();
    return first.number >= second.number ? first.text : second.text;
}

QString InPlaceFile::Write(const QByteArray& bytes) const
{
    const auto [first, second] = ReadCopies();
    const qint64 number = std::max(first.number, second.number) + 1;
    QByteArray copy = CopyText(number, bytes);
    if (copy.size() > size_ / 2) return KeptFile::ErrorText(EFBIG);
    copy.append(size_ / 2 - copy.size(), '\n');
    // Over the older copy (or one not whole).
    const off_t offset = first.number <= second.number ? 0 : size_ / 2;
    // No O_CREAT: a file not made beforehand may not have room.
    const int fd = OpenPlain(path_, O_WRONLY);
    if (fd < 0) return Failed(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Failed(errno, fd);
    if (st.st_size != size_) return Failed(ENOTSUP, fd);
    if (!WriteAll(fd, copy, offset) || ::fdatasync(fd) != 0) return Failed(errno, fd);
    if (::close(fd) != 0) return KeptFile::ErrorText(errno);
    return {};
}

}  // namespace plat
