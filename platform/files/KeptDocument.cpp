#include "platform/files/KeptDocument.h"

namespace plat {

KeptDocument::KeptDocument(QString path, qint64 cap) : path_(std::move(path)), cap_(cap) {}

KeptDocument::ReadResult KeptDocument::Read(const std::function<bool(const QByteArray&)>& take, DateTime now)
{
    ReadResult result;
    const KeptFile::ReadResult file = KeptFile::Read(path_, cap_);
    if (file.failure == KeptFile::Failure::Missing) return result;
    if (file.Ok() && take(file.bytes)) {
        result.outcome = Outcome::Read;
        return result;
    }
    result.outcome = Outcome::Unreadable;
    result.problem = file.error;
    // A file that could not be opened or read (no permission, a disk error)
    // may well be whole: it stays as it is, and nothing replaces it in this
    // run, so that the jobs in it come back once it can be read again.
    if (file.failure == KeptFile::Failure::Unreadable) {
        writable_ = false;
        return result;
    }
    const QString badName = KeptFile::AsideName(path_, now);
    if (KeptFile::SetAside(path_, badName))
        result.keptAs = badName;
    else
        writable_ = false;
    return result;
}

QString KeptDocument::Write(const QByteArray& bytes)
{
    if (!writable_) return QStringLiteral("原来的文件无法移开");
    return KeptFile::Write(path_, bytes, midWrite_);
}

}  // namespace plat
