/*
 * Asks Qt for the folder; the application object must exist first.
 */
#include "platform/ProgramFiles.h"

#include <QCoreApplication>

namespace plat {

QString ProgramDir()
{
    return QCoreApplication::applicationDirPath();
}

}  // namespace plat
