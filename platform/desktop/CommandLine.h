#pragma once
// Splitting a command line into a program and its arguments, why a program
// cannot be started, a launch's command line made absolute where it was
// typed, and the environment the programs the clock starts get.
#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>

namespace plat {

// Splits text into words as the POSIX shell does (blanks separate words;
// single quotes, double quotes and backslashes group and escape), without
// expanding anything. Empty when the text has no word or an open quote.
QStringList SplitCommandLine(const QString& text);

// Why `program` cannot be started, for a message ("文件不存在", "没有执行权限",
// "在 PATH 的文件夹中找不到“xclok”"); empty when it looks startable. A name
// without a slash is looked for in PATH, as the start does.
QString WhyNotStartable(const QString& program);

// Why the command line a launch runs cannot be started now, as the launch
// reads it (a whole line naming a file is that file, else its first word is
// the program); empty when it looks startable.
QString WhyLaunchNotStartable(const QString& commandLine);

// A launch's command line, read where it was typed.
struct ResolvedCommandLine {
    QString text;      // to arm: the program's path made absolute, the rest as typed
    QString refusal;   // why it cannot be armed; empty when it can
    QString notFound;  // why its program cannot be started now (armed all the same)
};

// Makes `text` mean the same wherever the clock runs: a line naming a file
// relative to `folder`, or a first word with a slash, is made absolute
// against `folder`; a bare first word becomes the path `findOnPath` gives
// (the caller's PATH), and stays as typed, with the reason in notFound,
// when it gives none. The arguments are kept as typed. A line of blanks
// only, or one whose quotes or backslash are left open, is refused.
ResolvedCommandLine ResolveCommandLine(const QString& text, const QString& folder,
                                       const std::function<QString(const QString&)>& findOnPath);

// Why `parser` refused `arguments`, in Chinese, naming the option as typed
// ("未知的选项 '--foo'。", "选项 '--arm' 后缺少值。"); Qt's own text for a
// refusal it does not know.
QString ParserComplaint(const QCommandLineParser& parser, const QStringList& arguments);

// Sets the environment variable `name` for the clock itself (Qt's platform
// and its options), remembering what its start had.
void SetForItself(const char* name, const QByteArray& value);

// The environment of the clock's start: the present one with every
// variable SetForItself set given back its value at the start, or taken
// out when the start had none. What the programs and scripts the clock
// starts get.
QProcessEnvironment StartEnvironment();

}  // namespace plat
