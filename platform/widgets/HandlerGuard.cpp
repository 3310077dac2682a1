#include "platform/widgets/HandlerGuard.h"

#include <QGuiApplication>
#include <exception>

#include "platform/core/Hot.h"
#include "platform/services/Services.h"

namespace plat {

PLAT_EVERY_SECOND void Guarded(const std::function<void()>& handler)
{
    QString text;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("未知错误");
    }
    const QString caption = QGuiApplication::applicationDisplayName();
    // The box does not hold up the handler's caller: a timer's next tick or
    // a menu's next command go on while it stands.
    if (InstalledServices().messageBox) PostMessage(caption, text, MsgIcon::Error);
}

}  // namespace plat
