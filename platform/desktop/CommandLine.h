#pragma once
// Splitting a command line into a program and its arguments, and why a
// program cannot be started.
#include <QStringList>

namespace plat {

// Splits text into words as the POSIX shell does (blanks separate words;
// single quotes, double quotes and backslashes group and escape), without
// expanding anything. Empty when the text has no word or an open quote.
QStringList SplitCommandLine(const QString& text);

// Why `program` cannot be started, for a message ("文件不存在", "没有执行权限",
// "在 PATH 的文件夹中找不到“xclok”"); empty when it looks startable. A name
// without a slash is looked for in PATH, as the start does.
QString WhyNotStartable(const QString& program);

}  // namespace plat
