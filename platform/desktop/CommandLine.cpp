#include "platform/desktop/CommandLine.h"

#include <glib.h>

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

}  // namespace plat
