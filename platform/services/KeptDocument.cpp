#include "platform/services/KeptDocument.h"

#include "platform/services/Services.h"

namespace plat {

KeptDocument::KeptDocument(QString path, QString what, qint64 cap)
    : path_(std::move(path)), cap_(cap), saveWarning_(std::move(what))
{
}

KeptDocument::ReadResult KeptDocument::Read(const std::function<bool(const QByteArray&)>& take)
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
    const QString badName = KeptFile::AsideName(path_, Now());
    if (KeptFile::SetAside(path_, badName))
        result.keptAs = badName;
    else
        writable_ = false;
    return result;
}

bool KeptDocument::Write(const QByteArray& bytes)
{
    if (!writable_) return false;
    const QString error = KeptFile::Write(path_, bytes, midWrite_);
    saveWarning_.After(path_, error);
    return error.isEmpty();
}

}  // namespace plat
