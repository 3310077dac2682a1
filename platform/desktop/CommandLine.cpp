#include "platform/desktop/CommandLine.h"

#include <glib.h>

#include <QFileInfo>
#include <QStandardPaths>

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

}  // namespace plat
