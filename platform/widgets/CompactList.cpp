#include "platform/widgets/CompactList.h"

#include <QAbstractItemView>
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

}  // namespace

CompactList::CompactList(QWidget* parent) : QComboBox(parent)
{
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
