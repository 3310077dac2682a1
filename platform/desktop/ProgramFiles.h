#pragma once
// Where the program finds the files it uses but does not build in: the two
// sounds and the shutdown script. Each is looked for in a row of folders, the
// first that has it wins:
//   1. the program's own folder (a build tree, or the files put beside the
//      program by hand);
//   2. the user's folder, $XDG_CONFIG_HOME/qingchuan-clock
//      (~/.config/qingchuan-clock when that variable is unset);
//   3. for the sounds only, the installed data folder,
//      <prefix>/share/qingchuan-clock.
#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

// Folder of the program file, without a trailing separator.
QString ProgramDir();

// $XDG_CONFIG_HOME/qingchuan-clock, or ~/.config/qingchuan-clock when the
// variable is unset, empty or not an absolute path.
QString UserConfigDir();

// Where the program keeps what it must find again in the next run (the
// armed jobs): $XDG_STATE_HOME/qingchuan-clock, or
// ~/.local/state/qingchuan-clock when the variable is unset, empty or not an
// absolute path.
QString UserStateDir();

// The data folder the build installs to, <prefix>/share/qingchuan-clock.
QString InstalledDataDir();

// The installed data folder: first as seen from the program's folder
// (<prefix>/share/qingchuan-clock beside <prefix>/bin, so that an
// installation moved to another prefix finds its own), then the one the
// build installs to; without repeats.
QStringList DataDirs();

enum class ProgramFileKind {
    Script,  // down.bat: the program's folder, then the user's folder
    Sound,   // call.wav, wake.wav: those two, then the data folder
};

// The folders looked in for a file of `kind`, in order.
QStringList LookupFolders(ProgramFileKind kind);

// The answer of a look-up.
struct FileLookup {
    QString path;        // the file found; empty when none of the places had it
    QStringList looked;  // every path looked at, in order

    bool Found() const { return !path.isEmpty(); }
    // The paths looked at, for a message: “/a/x”、“/b/x”.
    QString LookedText() const;
};

// Whether a path names a file (or a link to one), not a folder.
bool IsFile(const QString& path);

// Looks for `name` in `folders` in their order; `exists` tells whether a
// path is there.
FileLookup FindInFolders(const QString& name, const QStringList& folders,
                         const std::function<bool(const QString&)>& exists = IsFile);

// Looks for `name` in the folders of `kind` on the file system.
FileLookup FindProgramFile(const QString& name, ProgramFileKind kind);

}  // namespace plat
