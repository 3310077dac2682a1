#include "platform/desktop/CommandLine.h"

#include <glib.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <map>
#include <optional>

namespace plat {

QStringList SplitCommandLine(const QString& text)
{
    QStringList words;
    gint argc = 0;
    gchar** argv = nullptr;
    const QByteArray utf8 = text.toUtf8();
    if (g_shell_parse_argv(utf8.constData(), &argc, &argv, nullptr)) {
        for (gint i = 0; i < argc; ++i) words << QString::fromUtf8(argv[i]);
        g_strfreev(argv);
    }
    return words;
}

QString WhyNotStartable(const QString& program)
{
    if (program.isEmpty()) return QStringLiteral("命令行是空的");
    if (!program.contains(QLatin1Char('/'))) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return QStringLiteral("在 PATH 的文件夹中找不到“%1”").arg(program);
        return {};
    }
    const QFileInfo file(program);
    if (!file.exists()) return QStringLiteral("文件不存在");
    if (file.isDir()) return QStringLiteral("是文件夹");
    if (!file.isExecutable()) return QStringLiteral("没有执行权限");
    return {};
}

QString WhyLaunchNotStartable(const QString& commandLine)
{
    if (QFileInfo(commandLine).isFile()) return WhyNotStartable(commandLine);
    const QStringList words = SplitCommandLine(commandLine);
    return WhyNotStartable(words.isEmpty() ? QString() : words.constFirst());
}

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Where the first word of `text` ends, as SplitCommandLine reads it: at the
// first blank outside quotes, after `start`, the word's first character.
qsizetype FirstWordEnd(const QString& text, qsizetype start)
{
    qsizetype i = start;
    while (i < text.size() && !IsBlank(text[i])) {
        const QChar c = text[i];
        if (c == u'\\') {
            i += 2;
        } else if (c == u'\'') {
            const qsizetype close = text.indexOf(u'\'', i + 1);
            i = close < 0 ? text.size() : close + 1;
        } else if (c == u'"') {
            ++i;
            while (i < text.size() && text[i] != u'"') i += text[i] == u'\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return std::min(i, text.size());
}

// `word` as one word of a command line: as it stands when nothing in it
// needs quoting, else in the shell's single quotes.
QString QuotedWord(const QString& word)
{
    static const QRegularExpression plain(QStringLiteral("^[\\w@%+=:,./-]+$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    if (plain.match(word).hasMatch()) return word;
    gchar* quoted = g_shell_quote(word.toUtf8().constData());
    const QString text = QString::fromUtf8(quoted);
    g_free(quoted);
    return text;
}

}  // namespace

ResolvedCommandLine ResolveCommandLine(const QString& text, const QString& folder,
                                       const std::function<QString(const QString&)>& findOnPath)
{
    ResolvedCommandLine resolved{text, {}, {}};
    const QDir here(folder);
    if (text.trimmed().isEmpty()) {
        resolved.refusal = QStringLiteral("只有空白，没有要运行的程序");
        return resolved;
    }
    // A whole line naming a file is that file, as the launch reads it.
    if (QFileInfo(here, text).isFile()) {
        resolved.text = QDir::cleanPath(here.absoluteFilePath(text));
        resolved.notFound = WhyNotStartable(resolved.text);
        return resolved;
    }
    const QStringList words = SplitCommandLine(text);
    if (words.isEmpty()) {
        resolved.refusal = QStringLiteral("引号没有成对，或以反斜杠结尾，分不出程序和参数");
        return resolved;
    }
    const QString& program = words.constFirst();
    QString path;
    if (program.contains(u'/')) {
        path = QDir::cleanPath(here.absoluteFilePath(program));
    } else if (const QString found = findOnPath(program); !found.isEmpty()) {
        path = QDir::cleanPath(here.absoluteFilePath(found));
    } else {
        resolved.notFound = QStringLiteral("在 PATH 的文件夹中找不到“%1”").arg(program);
        return resolved;
    }
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    if (path != program) resolved.text = QuotedWord(path) + text.mid(FirstWordEnd(text, start));
    resolved.notFound = WhyNotStartable(path);
    return resolved;
}

QString ParserComplaint(const QCommandLineParser& parser, const QStringList& arguments)
{
    // The unknown options as typed: "-foo", "--foo" or "--foo=1".
    QStringList unknown;
    for (const QString& name : parser.unknownOptionNames()) {
        QString typed = name;
        for (const QString& argument : arguments.mid(1)) {
            const QString bare = argument.section(u'=', 0, 0);
            if (bare == QLatin1Char('-') + name || bare == QLatin1String("--") + name) {
                typed = bare;
                break;
            }
        }
        unknown << QStringLiteral("'%1'").arg(typed);
    }
    if (!unknown.isEmpty()) return QStringLiteral("未知的选项 %1。").arg(unknown.join(QStringLiteral("、")));
    static const QRegularExpression value(QStringLiteral("^(Missing|Unexpected) value after '(.*)'\.$"));
    if (const QRegularExpressionMatch match = value.match(parser.errorText()); match.hasMatch())
        return match.captured(1) == QLatin1String("Missing")
                   ? QStringLiteral("选项 '%1' 后缺少值。").arg(match.captured(2))
                   : QStringLiteral("选项 '%1' 不带值。").arg(match.captured(2));
    return parser.errorText();
}

namespace {

// What the start had of each variable the clock set for itself.
std::map<QString, std::optional<QString>>& StartValues()
{
    static std::map<QString, std::optional<QString>> values;
    return values;
}

}  // namespace

void SetForItself(const char* name, const QByteArray& value)
{
    const QString key = QString::fromLatin1(name);
    if (!StartValues().count(key))
        StartValues()[key] = qEnvironmentVariableIsSet(name) ? std::optional(qEnvironmentVariable(name)) : std::nullopt;
    qputenv(name, value);
}

QProcessEnvironment StartEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : StartValues()) {
        if (value)
            environment.insert(name, *value);
        else
            environment.remove(name);
    }
    return environment;
}

}  // namespace plat
