#pragma once
// Where the program finds the files that may lie beside it.
#include <QString>

namespace plat {

// Folder of the program file, without a trailing separator.
QString ProgramDir();

}  // namespace plat
