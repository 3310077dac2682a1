#pragma once
// Splitting a command line into a program and its arguments.
#include <QStringList>

namespace plat {

// Splits text into words as the POSIX shell does (blanks separate words;
// single quotes, double quotes and backslashes group and escape), without
// expanding anything. Empty when the text has no word or an open quote.
QStringList SplitCommandLine(const QString& text);

}  // namespace plat
