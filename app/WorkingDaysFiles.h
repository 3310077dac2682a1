#pragma once
// Reads China's working days at start: the schedules installed with the
// program (workdays.txt in the program's folder, else in the installed data
// folder), then the user's own workdays.txt in $XDG_CONFIG_HOME/qingchuan-clock,
// whose years are added to them or replace theirs whole. Each file is read
// as the other kept files are: a plain file of a capped size, opened without
// blocking. A file that cannot be read is named and left out; the others
// are used.
#include <QString>
#include <QStringList>

#include "calendar/workdays/WorkingDays.h"

namespace app {

struct WorkingDaysRead {
    workdays::WorkingDays days;
    // One text per file that could not be read, or only in part, naming it.
    QStringList problems;
};

// The file's name, in each of the folders.
extern const QString kWorkingDaysFileName;

// Reads the first workdays.txt found in `dataFolders` (in their order), then
// the one in `userFolder` over it.
WorkingDaysRead ReadWorkingDays(const QStringList& dataFolders, const QString& userFolder);

// Reads the program's and the user's files (see above) and installs what
// they hold as workdays::WorkingDays::Installed(). Returns the problems.
QStringList InstallWorkingDays();

}  // namespace app
