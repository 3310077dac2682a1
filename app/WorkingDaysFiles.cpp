#include "app/WorkingDaysFiles.h"

#include <QDir>

#include "platform/desktop/ProgramFiles.h"
#include "platform/files/KeptFile.h"

namespace app {
namespace {

// Far more than a century of schedules.
constexpr qint64 kCap = 256 * 1024;
// The bad lines named in a message, at most.
constexpr qsizetype kLinesNamed = 3;

QString Quoted(const QString& path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}

QString YearsText(const QList<int>& years)
{
    QStringList texts;
    for (const int year : years) texts << QString::number(year);
    return texts.join(QStringLiteral("、"));
}

// Why the schedules of `path` were read only in part.
QString PartlyRead(const QString& path, const workdays::WorkingDays::Parsed& parsed)
{
    QStringList lines = parsed.problems.mid(0, kLinesNamed);
    if (parsed.problems.size() > kLinesNamed) lines << QStringLiteral("……");
    QString text = QStringLiteral("%1中有无法读取的行（%2）").arg(Quoted(path), lines.join(QStringLiteral("；")));
    if (!parsed.dropped.isEmpty()) text += QStringLiteral("，其中 %1 年的安排未采用").arg(YearsText(parsed.dropped));
    return text;
}

// Reads the file at `path` over what `read` holds; true when its schedules
// were used (all, or all but the years of bad lines).
bool ReadInto(const QString& path, WorkingDaysRead& read)
{
    const plat::KeptFile::ReadResult file = plat::KeptFile::Read(path, kCap);
    if (file.failure == plat::KeptFile::Failure::Missing) return false;
    if (!file.Ok()) {
        read.problems << QStringLiteral("%1，未采用").arg(file.error);
        return false;
    }
    const workdays::WorkingDays::Parsed parsed = workdays::WorkingDays::FromText(QString::fromUtf8(file.bytes));
    if (!parsed.problems.isEmpty()) read.problems << PartlyRead(path, parsed);
    read.days.Replace(parsed.days);
    return true;
}

}  // namespace

const QString kWorkingDaysFileName = QStringLiteral("workdays.txt");

WorkingDaysRead ReadWorkingDays(const QStringList& dataFolders, const QString& userFolder)
{
    WorkingDaysRead read;
    // The first file found is used; one that cannot be read is named, and
    // the next folder's is looked for.
    for (const QString& folder : dataFolders) {
        if (ReadInto(folder + QLatin1Char('/') + kWorkingDaysFileName, read)) break;
    }
    ReadInto(userFolder + QLatin1Char('/') + kWorkingDaysFileName, read);
    return read;
}

QStringList InstallWorkingDays()
{
    QStringList dataFolders{plat::ProgramDir()};
    dataFolders += plat::DataDirs();
    dataFolders.removeDuplicates();
    WorkingDaysRead read = ReadWorkingDays(dataFolders, plat::UserConfigDir());
    workdays::WorkingDays::Install(std::move(read.days));
    return read.problems;
}

}  // namespace app
