#include "scheduler/Messages.h"

#include <QDateTime>

#include "platform/services/Services.h"

namespace sched {

QString MomentText(DateTime moment)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(moment, y, mo, d);
    DecodeTime(moment, h, mi, s, ms);
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void Complain(const QString& text)
{
    plat::ShowMessage(QStringLiteral("提示"), text, plat::MsgIcon::Error);
}

void Inform(const QString& text)
{
    plat::ShowMessage(QStringLiteral("提示"), text, plat::MsgIcon::Information);
}

}  // namespace sched
