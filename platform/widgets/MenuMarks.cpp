#include "platform/widgets/MenuMarks.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace plat {
namespace {

// A check mark `size` pixels square in `color`, sharp at `scale`.
QIcon CheckMark(int size, qreal scale, const QColor& color)
{
    QPixmap pixmap(QSize(size, size) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, size / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(size * 0.22, size * 0.52);
    tick.lineTo(size * 0.42, size * 0.72);
    tick.lineTo(size * 0.80, size * 0.28);
    p.drawPath(tick);
    return QIcon(pixmap);
}

// The user's style, with each checkable menu item drawn as a plain item: a
// chosen one with a check mark where an item's icon goes, one not chosen
// with nothing there. The menu still counts its items as checkable, so the
// column for the marks stays.
class ChosenMarkStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item || item->checkType == QStyleOptionMenuItem::NotCheckable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem plain(*item);
        plain.checkType = QStyleOptionMenuItem::NotCheckable;
        plain.checked = false;
        if (item->checked && item->icon.isNull()) {
            const int size = pixelMetric(PM_SmallIconSize, option, widget);
            plain.icon = CheckMark(size, painter->device()->devicePixelRatioF(), item->palette.color(QPalette::Text));
        }
        QProxyStyle::drawControl(element, &plain, painter, widget);
    }
};

void UseStyle(QMenu* menu, QStyle* style)
{
    menu->setStyle(style);
    for (QAction* a : menu->actions())
        if (QMenu* sub = a->menu()) UseStyle(sub, style);
}

}  // namespace

void MarkOnlyChosenItems(QMenu* menu)
{
    auto* style = new ChosenMarkStyle;
    style->setParent(menu);
    UseStyle(menu, style);
}

}  // namespace plat
