#include "assets/ClockAssets.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

#include "platform/widgets/Widgets.h"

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
        icon.addPixmap(QPixmap::fromImage(plat::ReadPicture(QStringLiteral(":/assets/clock-%1.png").arg(size))));
    return icon;
}
