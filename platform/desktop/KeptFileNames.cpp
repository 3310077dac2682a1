// The names of kept files set aside. Apart from KeptFile.cpp, which the sound
// module builds in without the date code this needs.
#include <QFileInfo>

#include "platform/core/DateValue.h"
#include "platform/desktop/KeptFile.h"

namespace plat {

QString KeptFile::AsideName(const QString& path, DateTime now)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(now, y, mo, d);
    DecodeTime(now, h, mi, s, ms);
    const QString base = QStringLiteral("%1.bad-%2%3%4-%5%6%7")
                             .arg(path)
                             .arg(y, 4, 10, QLatin1Char('0'))
                             .arg(mo, 2, 10, QLatin1Char('0'))
                             .arg(d, 2, 10, QLatin1Char('0'))
                             .arg(h, 2, 10, QLatin1Char('0'))
                             .arg(mi, 2, 10, QLatin1Char('0'))
                             .arg(s, 2, 10, QLatin1Char('0'));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("-%1").arg(n);
    return name;
}

}  // namespace plat
