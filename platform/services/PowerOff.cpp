#include "platform/services/PowerOff.h"

#include <QStringList>

namespace plat {

QString PowerOffRefusal(const QString& canPowerOff, const std::vector<Inhibitor>& inhibitors)
{
    QStringList blockers;
    for (const Inhibitor& lock : inhibitors) {
        if (lock.mode != QStringLiteral("block") ||
            !lock.what.split(QLatin1Char(':')).contains(QStringLiteral("shutdown")))
            continue;
        const QString who = lock.who.isEmpty() ? QStringLiteral("另一个程序") : lock.who;
        blockers << (lock.why.isEmpty() ? who : QStringLiteral("%1（%2）").arg(who, lock.why));
    }
    if (!blockers.isEmpty()) {
        const QString list = blockers.join(QStringLiteral("、"));
        // No space after a closing full-width bracket.
        return QStringLiteral("关机被 ") + list + (list.endsWith(QChar(0xFF09)) ? QString() : QStringLiteral(" ")) +
               QStringLiteral("阻止");
    }
    if (canPowerOff == QStringLiteral("yes") || canPowerOff == QStringLiteral("challenge")) return {};
    if (canPowerOff == QStringLiteral("no")) return QStringLiteral("系统不允许此用户关机");
    if (canPowerOff == QStringLiteral("na")) return QStringLiteral("此系统不支持由登录管理器关机");
    return QStringLiteral("登录管理器回答“%1”，不能关机").arg(canPowerOff);
}

QString PowerOffErrorCause(const QString& errorName, const QString& errorMessage)
{
    const QString said = errorMessage.isEmpty() ? errorName : QStringLiteral("%1（%2）").arg(errorMessage, errorName);
    if (errorName == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
        errorName == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        errorName == QStringLiteral("org.freedesktop.DBus.Error.UnknownObject") ||
        errorName == QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"))
        return QStringLiteral("系统总线上没有登录管理器（systemd-logind）：%1").arg(said);
    if (errorName == QStringLiteral("org.freedesktop.DBus.Error.AccessDenied") ||
        errorName == QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"))
        return QStringLiteral("系统拒绝了此用户的关机请求：%1").arg(said);
    if (errorName == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
        errorName == QStringLiteral("org.freedesktop.DBus.Error.Timeout"))
        return QStringLiteral("登录管理器没有回答：%1").arg(said);
    return QStringLiteral("登录管理器回答错误：%1").arg(said);
}

}  // namespace plat
