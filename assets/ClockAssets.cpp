#include "assets/ClockAssets.h"

#include <QIcon>
#include <QString>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterAssetsResource()
{
    Q_INIT_RESOURCE(assets);
}

void InitClockAssets()
{
    static const bool registered = (RegisterAssetsResource(), true);
    (void)registered;
}

QIcon ClockAppIcon()
{
    InitClockAssets();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/assets/clock-%1.png").arg(size), QSize(size, size));
    return icon;
}
