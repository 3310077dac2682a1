#include "scheduler/RepeatPicker.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <vector>

#include "platform/core/Weekdays.h"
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
        default: break;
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

QString DayName(int isoWeekday)
{
    return QString::fromUtf16(plat::ShortWeekdayName(isoWeekday));
}

// "一" … "日": the day without the word 周.
QString DayDigit(int isoWeekday)
{
    return DayName(isoWeekday).mid(1);
}

// The runs of consecutive days of a weekday set, Monday first: first and
// last day of each.
std::vector<std::pair<int, int>> Runs(const Repeat& repeat)
{
    std::vector<std::pair<int, int>> runs;
    for (int d = 1; d <= 7; ++d) {
        if (!repeat.OnWeekday(d)) continue;
        if (!runs.empty() && runs.back().second == d - 1)
            runs.back().second = d;
        else
            runs.push_back({d, d});
    }
    return runs;
}

// The set with runs of three days or more as ranges ("周一至周五", "一至五"
// with `word` false) and the other days one by one, after the word 周 once
// (or each time, with `word`).
QString WithRanges(const std::vector<std::pair<int, int>>& runs, bool word)
{
    const auto name = [word](int d) { return word ? DayName(d) : DayDigit(d); };
    QStringList parts;
    for (const auto& [first, last] : runs) {
        if (last - first >= 2) {
            parts << name(first) + QStringLiteral("至") + name(last);
            continue;
        }
        for (int d = first; d <= last; ++d) parts << name(d);
    }
    QString text = parts.join(QStringLiteral("、"));
    return word ? text : QStringLiteral("周") + text;
}

// ---- screen readers ---------------------------------------------------------
//
// Qt lists a popup menu under no window (the application's children are its
// windows less the popups) and gives a menu that is a window of its own the
// application as its parent, so the repeat menu stood outside the tree: a
// screen reader heard its items as the keyboard moved, and could read
// nothing back. Here the button holds the menu as its one child and the menu
// names the button as its parent; the items are checkable menu items with
// their ticks.

bool IsRepeatMenu(const QObject* object)
{
    const auto* menu = qobject_cast<const QMenu*>(object);
    return menu && qobject_cast<const RepeatPicker*>(menu->parentWidget());
}

// One item of the menu.
class RepeatItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit RepeatItemAccessible(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && Menu(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return Menu() ? Menu()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Menu()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? action_->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect r = Menu()->actionGeometry(action_);
        return QRect(Menu()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (!Menu()->isVisible() || !action_->isVisible()) s.invisible = true;
        if (action_->isSeparator() || !action_->isEnabled()) s.disabled = true;
        if (!action_->isSeparator()) {
            s.focusable = true;
            s.focused = Menu()->activeAction() == action_;
            s.checkable = action_->isCheckable();
            s.checked = action_->isChecked();
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || action_->isSeparator()) return {};
        return {action_->isCheckable() ? toggleAction() : pressAction()};
    }
    // As Space does: a weekday is ticked or unticked and the menu stays
    // open; 仅一次, 每天 or 工作日 is chosen and the menu closes.
    void doAction(const QString& name) override
    {
        if (!isValid() || !action_->isEnabled() || !actionNames().contains(name)) return;
        const bool keepsOpen = action_->property(kKeepsOpen).toBool();
        action_->trigger();
        if (!keepsOpen && Menu()) Menu()->hide();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenu* Menu() const { return action_ ? qobject_cast<QMenu*>(action_->parent()) : nullptr; }

    QPointer<QAction> action_;
};

// The menu, under the button.
class RepeatMenuAccessible : public QAccessibleWidget {
public:
    explicit RepeatMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
    int childCount() const override { return int(Items().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> items = Items();
        return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(Items().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const auto* menu = static_cast<const QMenu*>(widget());
        QAction* item = menu->actionAt(menu->mapFromGlobal(QPoint(x, y)));
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

private:
    QList<QAction*> Items() const { return widget()->actions(); }
};

// The button: a menu button with the menu as its child, expanded while the
// menu is open; its action opens the menu.
class RepeatButtonAccessible : public QAccessibleWidget {
public:
    explicit RepeatButtonAccessible(RepeatPicker* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expandable = true;
        s.expanded = Button()->Menu()->isVisible();
        s.collapsed = !s.expanded;
        s.pressed = Button()->isDown();
        return s;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Button()->Menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Button()->Menu() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) names << showMenuAction();
        return names << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name != showMenuAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Later, so that the reader's call returns before the menu's loop
        // runs.
        if (widget()->isEnabled()) QMetaObject::invokeMethod(Button(), &QPushButton::showMenu, Qt::QueuedConnection);
    }

private:
    RepeatPicker* Button() const { return static_cast<RepeatPicker*>(widget()); }
};

QAccessibleInterface* MakeRepeatAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(RepeatPicker::staticMetaObject.className()))
        return new RepeatButtonAccessible(static_cast<RepeatPicker*>(object));
    if (className == QLatin1String("QMenu") && IsRepeatMenu(object))
        return new RepeatMenuAccessible(static_cast<QMenu*>(object));
    if (className == QLatin1String("QAction") && IsRepeatMenu(object->parent()))
        return new RepeatItemAccessible(static_cast<QAction*>(object));
    return nullptr;
}

// Tells screen readers that `item` was ticked or unticked.
void TellTick(QAction* item)
{
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

QStringList RepeatShortForms(const Repeat& repeat)
{
    QStringList forms{RepeatName(repeat)};
    const auto add = [&forms](const QString& form) {
        if (!forms.contains(form)) forms << form;
    };
    if (repeat.TakesDayFromDate() && repeat.HasDay()) {
        // Without the blanks, then the lunar date without 每年, then the
        // kind alone.
        add(QString(forms.first()).remove(QLatin1Char(' ')));
        if (repeat.What() == Repeat::Kind::LunarYearly)
            add(QStringLiteral("农历") + LunarMonthName(repeat.Month()) + LunarDayName(repeat.Day()));
        add(RepeatName(Repeat::OfKind(repeat.What())));
        return forms;
    }
    if (repeat.What() != Repeat::Kind::Weekdays) return forms;
    const std::vector<std::pair<int, int>> runs = Runs(repeat);
    const bool ranges = std::any_of(runs.begin(), runs.end(), [](const auto& r) { return r.second - r.first >= 2; });
    add(WithRanges(runs, true));
    add(WithRanges(runs, false));
    int count = 0;
    QString together = QStringLiteral("周");
    for (int d = 1; d <= 7; ++d)
        if (repeat.OnWeekday(d)) {
            ++count;
            together += DayDigit(d);
        }
    if (!ranges) add(together);
    if (count > 1) add(QStringLiteral("%1等 %2 天").arg(DayName(runs.front().first)).arg(count));
    return forms;
}

RepeatPicker::RepeatPicker(QWidget* parent) : QPushButton(parent)
{
    static const bool accessible = (QAccessible::installFactory(MakeRepeatAccessible), true);
    (void)accessible;
    setFont(plat::BodyFont());
    setAccessibleName(QStringLiteral("重复"));
    menu_ = new DaysMenu(this);
    menu_->setObjectName(QStringLiteral("RepeatMenu"));
    menu_->setAccessibleName(QStringLiteral("重复"));
    menu_->setFont(plat::BodyFont());
    for (const RepeatKindRow& row : RepeatKinds()) {
        if (row.kind == Repeat::Kind::Weekdays) {
            menu_->addSeparator();
            for (int d = 1; d <= 7; ++d) {
                QAction* day = menu_->addAction(DayName(d));
                day->setCheckable(true);
                day->setProperty(kKeepsOpen, true);
                plat::Connect(day, &QAction::triggered, this, [this, d] { ToggleDay(d); });
                days_[std::size_t(d - 1)] = day;
            }
            menu_->addSeparator();
            continue;
        }
        const Repeat kind = row.kind == Repeat::Kind::Daily      ? Repeat::Daily()
                            : row.kind == Repeat::Kind::Workdays ? Repeat::Workdays()
                                                                 : Repeat::OfKind(row.kind);
        QAction* item = menu_->addAction(RepeatName(kind));
        item->setCheckable(true);
        plat::Connect(item, &QAction::triggered, this, [this, kind] { Choose(kind); });
        kinds_.emplace_back(item, kind);
    }
    // The menu opens on the item of the current choice.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        QAction* current = kinds_.front().first;
        for (const auto& [item, kind] : kinds_)
            if (kind.What() == value_.What()) current = item;
        if (value_.What() == Repeat::Kind::Weekdays)
            for (int d = 1; d <= 7; ++d)
                if (value_.OnWeekday(d)) {
                    current = days_[std::size_t(d - 1)];
                    break;
                }
        menu_->setActiveAction(current);
    });
    // Every tick that changes (the item's own, as it is triggered, and the
    // others' as the value follows) is told to screen readers.
    for (QAction* item : menu_->actions())
        if (item->isCheckable()) connect(item, &QAction::toggled, this, [item] { TellTick(item); });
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

void RepeatPicker::SetDay(QDate date, const DayFacts& facts)
{
    day_ = date;
    facts_ = facts;
    for (const auto& [item, kind] : kinds_)
        if (kind.TakesDayFromDate()) item->setText(RepeatName(kind.WithDayOf(date, facts_).value_or(kind)));
    if (value_.TakesDayFromDate()) SetValue(Repeat::OfKind(value_.What()).WithDayOf(date, facts_).value_or(value_));
}

void RepeatPicker::Choose(const Repeat& value)
{
    SetValue(day_.isValid() ? value.WithDayOf(day_, facts_).value_or(value) : value);
}

void RepeatPicker::ToggleDay(int isoWeekday)
{
    // A weekday ticked after 仅一次 or 工作日 starts a set of its own; after
    // 每天, every day but this one.
    std::uint8_t days = value_.What() == Repeat::Kind::Workdays ? 0 : value_.Days();
    days ^= std::uint8_t(1u << (isoWeekday - 1));
    SetValue(Repeat::OnWeekdays(days));
}

int RepeatPicker::TextRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    return room - style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
}

void RepeatPicker::ShowValue()
{
    const QStringList forms = RepeatShortForms(value_);
    // The longest form that fits; the last one cut short if none does. The
    // whole name in the hint and for screen readers.
    const int room = TextRoom();
    QString shown = forms.last();
    for (const QString& form : forms)
        if (fontMetrics().horizontalAdvance(form) <= room) {
            shown = form;
            break;
        }
    if (fontMetrics().horizontalAdvance(shown) > room && room > 0)
        shown = fontMetrics().elidedText(shown, Qt::ElideRight, room);
    setText(shown);
    setToolTip(forms.first());
    setAccessibleDescription(forms.first());
    for (const auto& [item, kind] : kinds_) item->setChecked(kind.What() == value_.What());
    for (int d = 1; d <= 7; ++d)
        days_[std::size_t(d - 1)]->setChecked(value_.What() != Repeat::Kind::Workdays && value_.OnWeekday(d));
}

}  // namespace sched
