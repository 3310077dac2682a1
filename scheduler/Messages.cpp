#include "scheduler/Messages.h"

#include "platform/services/Services.h"

namespace sched {

void Complain(const QString& text)
{
    plat::ShowMessage(QStringLiteral("提示"), text, plat::MsgIcon::Error);
}

void Inform(const QString& text)
{
    plat::ShowMessage(QStringLiteral("提示"), text, plat::MsgIcon::Information);
}

}  // namespace sched
