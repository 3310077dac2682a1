#include "platform/files/KeptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace plat {
namespace {

QString Quoted(const QString& path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}

// What a file that is not a plain one is, for a message.
QString KindText(mode_t mode)
{
    if (S_ISDIR(mode)) return QStringLiteral("是文件夹");
    if (S_ISFIFO(mode)) return QStringLiteral("是管道");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("是设备");
    if (S_ISSOCK(mode)) return QStringLiteral("是套接字");
    return QStringLiteral("是特殊文件");
}

KeptFile::ReadResult Failed(KeptFile::Failure failure, QString error)
{
    return {failure, {}, std::move(error)};
}

KeptFile::ReadResult NotPlain(const QString& path, mode_t mode)
{
    return Failed(KeptFile::Failure::NotPlainFile,
                  QStringLiteral("%1%2，不是普通文件").arg(Quoted(path), KindText(mode)));
}

KeptFile::ReadResult TooLarge(const QString& path, qint64 cap)
{
    const QString size = cap % (1024 * 1024) == 0 ? QStringLiteral("%1 MiB").arg(cap / (1024 * 1024))
                                                  : QStringLiteral("%1 字节").arg(cap);
    return Failed(KeptFile::Failure::TooLarge, QStringLiteral("%1太大（超过 %2）").arg(Quoted(path), size));
}

KeptFile::ReadResult Unreadable(const QString& path, int error)
{
    return Failed(KeptFile::Failure::Unreadable,
                  QStringLiteral("%1无法读取（%2）").arg(Quoted(path), KeptFile::ErrorText(error)));
}

// Closes `fd`, keeping errno of what failed before.
void CloseQuietly(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// Writes all of `size` bytes at `data`; false with errno set when it could not.
bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Makes the rename of a new file into `folder` durable; a file system that
// cannot sync a folder has committed it all the same.
void SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Makes `folder` and the folders above it that are missing. Empty when it is
// there, else what stood in the way: the system's reason ("没有权限"), or
// the folder on the way that is none ("“/home/li/.local/state”不是文件夹").
QString MakeFolder(const QString& folder, const QString& wanted)
{
    const QByteArray name = QFile::encodeName(folder);
    const auto why = [&](const QString& reason) {
        return folder == wanted ? reason : QStringLiteral("%1：%2").arg(Quoted(folder), reason);
    };
    struct stat st {};
    if (::stat(name.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? QString()
               : folder == wanted  ? QStringLiteral("已有同名的文件")
                                   : QStringLiteral("%1不是文件夹").arg(Quoted(folder));
    if (errno == ENOENT || errno == ENOTDIR) {
        const QString parent = QFileInfo(folder).path();
        if (parent != folder) {
            const QString above = MakeFolder(parent, wanted);
            if (!above.isEmpty()) return above;
        }
        if (::mkdir(name.constData(), 0777) == 0 || errno == EEXIST) return {};
    }
    return why(KeptFile::ErrorText(errno));
}

}  // namespace

QString KeptFile::ErrorText(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("磁盘已满");
    case EDQUOT: return QStringLiteral("超出了磁盘配额");
    case EROFS: return QStringLiteral("文件系统是只读的");
    case EACCES:
    case EPERM: return QStringLiteral("没有权限");
    case EIO: return QStringLiteral("磁盘读写出错");
    case ENOENT: return QStringLiteral("文件或文件夹不存在");
    case ENOTDIR: return QStringLiteral("路径中有一项不是文件夹");
    case ELOOP: return QStringLiteral("链接层层相套");
    case EFBIG: return QStringLiteral("文件过大");
    case EISDIR: return QStringLiteral("是文件夹");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

KeptFile::ReadResult KeptFile::Read(const QString& path, qint64 cap)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // stat follows links: what counts is what a link points to.
    // A path through a plain file (ENOTDIR) names nothing either.
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? Failed(Failure::Missing, QStringLiteral("%1不存在").arg(Quoted(path)))
                   : Unreadable(path, errno);
    if (!S_ISREG(st.st_mode)) return NotPlain(path, st.st_mode);
    if (st.st_size > cap) return TooLarge(path, cap);

    // O_NONBLOCK: should the name have become a FIFO since the stat, the
    // opening does not wait for a writer; fstat then says what was opened.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Failed(Failure::Missing, {}) : Unreadable(path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) return Unreadable(path, errno);
    if (!S_ISREG(st.st_mode)) return NotPlain(path, st.st_mode);
    if (st.st_size > cap) return TooLarge(path, cap);

    // Reads to the end, but never past the cap: a file that grows meanwhile
    // is refused, not followed.
    QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > cap) return TooLarge(path, cap);
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, cap + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Unreadable(path, errno);
        }
        if (n == 0) break;
        got += n;
    }
    if (got > cap) return TooLarge(path, cap);
    bytes.truncate(got);
    return {Failure::None, std::move(bytes), {}};
}

QString KeptFile::Write(const QString& path, const QByteArray& bytes, const std::function<bool()>& midWrite)
{
    QString target = path;
    struct stat st {};
    bool existing = false;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        existing = true;
        // A link to a plain file: the file it points to is replaced, and the
        // link stays. A link to nothing is replaced by the file.
        if (S_ISLNK(st.st_mode)) {
            existing = ::stat(QFile::encodeName(path).constData(), &st) == 0;
            if (existing && S_ISREG(st.st_mode)) target = QFileInfo(path).canonicalFilePath();
        }
        if (existing && !S_ISREG(st.st_mode))
            return QStringLiteral("%1%2，不是普通文件").arg(Quoted(path), KindText(st.st_mode));
    }

    const QString folder = QFileInfo(target).absolutePath();
    if (const QString why = MakeFolder(folder, folder); !why.isEmpty())
        return QStringLiteral("无法建立文件夹%1（%2）").arg(Quoted(folder), why);

    QByteArray temp = QFile::encodeName(target) + ".new-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return QStringLiteral("无法在%1中建立文件（%2）").arg(Quoted(folder), ErrorText(errno));
    // The new file keeps the old one's permissions; a first one is the user's alone.
    ::fchmod(fd, existing ? (st.st_mode & 07777) : 0600);

    const auto fail = [&](const QString& text) {
        ::unlink(temp.constData());
        return text;
    };
    const qsizetype half = bytes.size() / 2;
    if (!WriteAll(fd, bytes.constData(), half)) {
        CloseQuietly(fd);
        return fail(ErrorText(errno));
    }
    if (midWrite && !midWrite()) {
        ::close(fd);
        return fail(QStringLiteral("写入被中断"));
    }
    // Every byte written and on the disk, and the file closed without error,
    // before the new file may take the old one's place.
    if (!WriteAll(fd, bytes.constData() + half, bytes.size() - half) || ::fsync(fd) != 0) {
        CloseQuietly(fd);
        return fail(ErrorText(errno));
    }
    if (::close(fd) != 0) return fail(ErrorText(errno));
    if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) return fail(ErrorText(errno));
    SyncFolder(QFile::encodeName(folder));
    return {};
}

bool KeptFile::SetAside(const QString& path, const QString& newPath)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::rename(QFile::encodeName(path).constData(), QFile::encodeName(newPath).constData()) == 0;
}

QString KeptFile::AsideName(const QString& path, DateTime now)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(now, y, mo, d);
    DecodeTime(now, h, mi, s, ms);
    const QString base = QStringLiteral("%1.bad-%2%3%4-%5%6%7")
                             .arg(path)
                             .arg(y, 4, 10, QLatin1Char('0'))
                             .arg(mo, 2, 10, QLatin1Char('0'))
                             .arg(d, 2, 10, QLatin1Char('0'))
                             .arg(h, 2, 10, QLatin1Char('0'))
                             .arg(mi, 2, 10, QLatin1Char('0'))
                             .arg(s, 2, 10, QLatin1Char('0'));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("-%1").arg(n);
    return name;
}

}  // namespace plat
