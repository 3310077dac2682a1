#include "scheduler/RepeatPicker.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"

namespace sched {
namespace {

const char kKeepsOpen[] = "keepsMenuOpen";

// A menu whose weekday items are ticked without closing it, by a click or
// by Space, so that several days are chosen in one go.
class DaysMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QAction* action = actionAt(e->position().toPoint());
        if (action && action->isEnabled() && action->property(kKeepsOpen).toBool()) {
            action->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        QAction* action = activeAction();
        const bool onDay = action && action->isEnabled() && action->property(kKeepsOpen).toBool();
        switch (e->key()) {
        case Qt::Key_Space:
            if (onDay) {
                action->trigger();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On a weekday Enter ends the choice with the ticks as they
            // stand; ticking the day once more would undo the last Space.
            if (onDay) {
                close();
                return;
            }
            break;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (QAction* end = EndItem(e->key() == Qt::Key_Home)) {
                setActiveAction(end);
                return;
            }
            break;
        default:
            break;
        }
        QMenu::keyPressEvent(e);
    }

private:
    // The first or the last item that can be chosen.
    QAction* EndItem(bool first) const
    {
        const QList<QAction*> items = actions();
        QAction* found = nullptr;
        for (QAction* item : items) {
            if (item->isSeparator() || !item->isVisible() || !item->isEnabled()) continue;
            if (first) return item;
            found = item;
        }
        return found;
    }
};

const char16_t* const kDayNames[] = {u"周一", u"周二", u"周三", u"周四", u"周五", u"周六", u"周日"};

}  // namespace

RepeatPicker::RepeatPicker(QWidget* parent) : QPushButton(parent)
{
    setFont(plat::BodyFont());
    setAccessibleName(QStringLiteral("重复"));
    menu_ = new DaysMenu(this);
    menu_->setObjectName(QStringLiteral("RepeatMenu"));
    menu_->setFont(plat::BodyFont());
    const Repeat kinds[] = {Repeat::Once(), Repeat::Daily(), Repeat::Workdays()};
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        const Repeat kind = kinds[i];
        kinds_[i] = menu_->addAction(RepeatName(kind));
        kinds_[i]->setCheckable(true);
        plat::Connect(kinds_[i], &QAction::triggered, this, [this, kind] { Choose(kind); });
    }
    menu_->addSeparator();
    for (int d = 1; d <= 7; ++d) {
        QAction* day = menu_->addAction(QString::fromUtf16(kDayNames[d - 1]));
        day->setCheckable(true);
        day->setProperty(kKeepsOpen, true);
        plat::Connect(day, &QAction::triggered, this, [this, d] { ToggleDay(d); });
        days_[std::size_t(d - 1)] = day;
    }
    // The menu opens on the item of the current choice.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        QAction* current = kinds_[0];
        if (value_ == Repeat::Daily()) current = kinds_[1];
        if (value_ == Repeat::Workdays()) current = kinds_[2];
        if (value_.What() == Repeat::Kind::Weekdays)
            for (int d = 1; d <= 7; ++d)
                if (value_.OnWeekday(d)) {
                    current = days_[std::size_t(d - 1)];
                    break;
                }
        menu_->setActiveAction(current);
    });
    setMenu(menu_);
    ShowValue();
}

void RepeatPicker::SetValue(const Repeat& value)
{
    value_ = value;
    ShowValue();
}

void RepeatPicker::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    ShowValue();
}

void RepeatPicker::Choose(const Repeat& value)
{
    SetValue(value);
}

void RepeatPicker::ToggleDay(int isoWeekday)
{
    // A weekday ticked after 仅一次 or 工作日 starts a set of its own; after
    // 每天, every day but this one.
    std::uint8_t days = value_.What() == Repeat::Kind::Workdays ? 0 : value_.Days();
    days ^= std::uint8_t(1u << (isoWeekday - 1));
    SetValue(Repeat::OnWeekdays(days));
}

void RepeatPicker::ShowValue()
{
    const QString name = RepeatName(value_);
    // The whole name where it fits; otherwise cut short, and whole in the
    // hint and for screen readers.
    const int room = width() - 22;
    setText(room > 0 ? fontMetrics().elidedText(name, Qt::ElideRight, room) : name);
    setToolTip(name);
    setAccessibleDescription(name);
    kinds_[0]->setChecked(value_ == Repeat::Once());
    kinds_[1]->setChecked(value_ == Repeat::Daily());
    kinds_[2]->setChecked(value_ == Repeat::Workdays());
    for (int d = 1; d <= 7; ++d)
        days_[std::size_t(d - 1)]->setChecked(value_.What() != Repeat::Kind::Workdays && value_.OnWeekday(d));
}

}  // namespace sched
