#include "platform/desktop/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace plat {
namespace {

const QString kFolderName = QStringLiteral("qingchuan-clock");

}  // namespace

QString ProgramDir()
{
    return QCoreApplication::applicationDirPath();
}

QString UserConfigDir()
{
    // XDG folders must be absolute paths; a relative value counts as unset.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base = QDir::isAbsolutePath(configHome) ? configHome : QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QLatin1Char('/') + kFolderName);
}

QString UserStateDir()
{
    const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base =
        QDir::isAbsolutePath(stateHome) ? stateHome : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QLatin1Char('/') + kFolderName);
}

QString InstalledDataDir()
{
    return QDir::cleanPath(QStringLiteral(CLOCK_DATA_DIR));
}

QStringList DataDirs()
{
    QStringList dirs{QDir::cleanPath(ProgramDir() + QStringLiteral("/" CLOCK_DATA_DIR_FROM_BIN)), InstalledDataDir()};
    dirs.removeDuplicates();
    return dirs;
}

QStringList LookupFolders(ProgramFileKind kind)
{
    QStringList folders{ProgramDir(), UserConfigDir()};
    if (kind == ProgramFileKind::Sound) folders += DataDirs();
    folders.removeDuplicates();
    return folders;
}

QString FileLookup::LookedText() const
{
    QStringList quoted;
    for (const QString& path : looked) quoted << QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
    return quoted.join(QStringLiteral("、"));
}

bool IsFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

FileLookup FindInFolders(const QString& name, const QStringList& folders,
                         const std::function<bool(const QString&)>& exists)
{
    FileLookup lookup;
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + name;
        lookup.looked << path;
        if (exists(path)) {
            lookup.path = path;
            break;
        }
    }
    return lookup;
}

FileLookup FindProgramFile(const QString& name, ProgramFileKind kind)
{
    return FindInFolders(name, LookupFolders(kind));
}

}  // namespace plat
