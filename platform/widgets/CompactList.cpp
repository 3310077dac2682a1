#include "platform/widgets/CompactList.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionComplex>

namespace plat {
namespace {

// The user's style with a slim arrow button and a 2-pixel frame around the
// text field. The styles draw the arrow button and place the line edit by
// these rectangles, so the slimmer button and the wider field go together.
class CompactListStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && (sub == SC_ComboBoxArrow || sub == SC_ComboBoxEditField)) {
            constexpr int kFrame = 2;
            const QRect r = option->rect;
            const QRect arrow(r.right() - CompactList::kArrowWidth + 1, r.top(), CompactList::kArrowWidth, r.height());
            const QRect field(r.left() + kFrame, r.top() + kFrame, r.width() - CompactList::kArrowWidth - kFrame,
                              r.height() - 2 * kFrame);
            return visualRect(option->direction, r, sub == SC_ComboBoxArrow ? arrow : field);
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
};

// What a screen reader gets of the list. Qt's own combo box on Linux gives
// its value as its name and leaves the name to the label relation; a list
// of a bare number ("0") then reads as that number. This one reads by its
// accessible name (时, 分, ...) where it has one, its text as its value, and
// opens its list on the "showMenu" action as Qt's does.
class CompactListAccessible : public QAccessibleWidget {
public:
    explicit CompactListAccessible(QWidget* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* list = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name && !list->accessibleName().isEmpty()) return list->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value) return list->currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList(QAccessibleActionInterface::showMenuAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::showMenuAction())
            static_cast<QComboBox*>(widget())->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* MakeCompactListAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(CompactList::staticMetaObject.className()) && object->isWidgetType())
        return new CompactListAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

CompactList::CompactList(QWidget* parent) : QComboBox(parent)
{
    static const bool accessible = (QAccessible::installFactory(MakeCompactListAccessible), true);
    (void)accessible;
    auto* style = new CompactListStyle;
    style->setParent(this);
    setStyle(style);
}

void CompactList::showPopup()
{
    FitListToEntries();
    QComboBox::showPopup();
}

void CompactList::FitListToEntries()
{
    QAbstractItemView* list = view();
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems()) width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(width);
}

}  // namespace plat
