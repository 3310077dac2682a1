// The month view towards screen readers: a table of the shown month's days
// in weekday columns, each cell named with its full date, the marked day
// selected; the panel itself with the grid's labels left out and the table
// last.
#include "calendar_view/MonthViewAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <array>

#include "calendar_view/MonthView.h"

namespace calview {
namespace {

constexpr int kColumns = 7;
constexpr int kMaxDays = 31;

QAccessibleInterface* TableOf(QAccessible::Id id)
{
    return id ? QAccessible::accessibleInterface(id) : nullptr;
}

class MonthTableAccessible;

// One day of the shown month.
class DayCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    DayCellAccessible(MonthView* view, MonthTableAccessible* table, int day) : view_(view), table_(table), day_(day) {}

    bool isValid() const override { return view_ && day_ <= view_->Days(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? view_->DayName(day_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect r = view_->DayRect(day_);
        return QRect(view_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.selected = isSelected();
        if (!view_ || !view_->isVisible()) s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && view_->MarkedDay() == day_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return view_ ? (view_->FirstColumn() + day_ - 1) % kColumns : -1; }
    int rowIndex() const override { return view_ ? (view_->FirstColumn() + day_ - 1) / kColumns : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    QPointer<MonthView> view_;
    MonthTableAccessible* table_;
    int day_;
};

// The month grid: as many rows as the month spans, seven weekday columns,
// a cell for each day; the places before the first and after the last day
// hold none.
class MonthTableAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    explicit MonthTableAccessible(MonthView* view) : view_(view) {}
    ~MonthTableAccessible() override
    {
        for (QAccessible::Id id : cellIds_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    // The cell of `day` (1 to 31), made the first time it is asked for.
    QAccessibleInterface* Cell(int day) const
    {
        if (day < 1 || day > kMaxDays) return nullptr;
        QAccessible::Id& id = cellIds_[day - 1];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new DayCellAccessible(view_, const_cast<MonthTableAccessible*>(this), day));
        return QAccessible::accessibleInterface(id);
    }

    bool isValid() const override { return !view_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int day = 1; day <= childCount(); ++day)
            if (Cell(day)->rect().contains(x, y)) return Cell(day);
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? Cell(index + 1) : nullptr;
    }
    int childCount() const override { return view_ ? view_->Days() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int day = 1; day <= childCount(); ++day)
            if (cellIds_[day - 1] && QAccessible::accessibleInterface(cellIds_[day - 1]) == child) return day - 1;
        return -1;
    }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        QRect r;
        for (int day = 1; day <= childCount(); ++day) r |= Cell(day)->rect();
        return r;
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!view_ || !view_->isVisible()) s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (!view_ || column < 0 || column >= kColumns) return nullptr;
        const int day = row * kColumns + column - view_->FirstColumn() + 1;
        return day >= 1 && day <= view_->Days() ? Cell(day) : nullptr;
    }
    int selectedCellCount() const override { return MarkedCell() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (QAccessibleInterface* cell = MarkedCell()) return {cell};
        return {};
    }
    QString columnDescription(int column) const override
    {
        return view_ ? view_->ColumnNames().value(column) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kColumns; }
    int rowCount() const override
    {
        return view_ ? (view_->FirstColumn() + view_->Days() + kColumns - 1) / kColumns : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells are read from the view when asked: nothing is kept to update.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QAccessibleInterface* MarkedCell() const
    {
        const int day = view_ ? view_->MarkedDay() : 0;
        return day >= 1 && day <= view_->Days() ? Cell(day) : nullptr;
    }

    QPointer<MonthView> view_;
    mutable std::array<QAccessible::Id, kMaxDays> cellIds_{};
};

QAccessibleInterface* DayCellAccessible::parent() const
{
    return table_;
}

QAccessibleInterface* DayCellAccessible::table() const
{
    return table_;
}

// The panel with the grid's labels left out and the table of days last.
class MonthViewAccessible : public QAccessibleWidget {
public:
    explicit MonthViewAccessible(MonthView* view) : QAccessibleWidget(view)
    {
        tableId_ = QAccessible::registerAccessibleInterface(new MonthTableAccessible(view));
        view->SetTableId(tableId_);
    }
    ~MonthViewAccessible() override
    {
        if (auto* view = static_cast<MonthView*>(widget())) view->SetTableId(0);
        QAccessible::deleteAccessibleInterface(tableId_);
    }

    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto children = Children();
        return index >= 0 && index < int(children.size()) ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto children = Children();
        for (int i = 0; i < int(children.size()); ++i)
            if (children[i] == child) return i;
        return -1;
    }

private:
    std::vector<QAccessibleInterface*> Children() const
    {
        const auto* view = static_cast<const MonthView*>(widget());
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            if (c && !view->IsGridLabel(c->object())) children.push_back(c);
        }
        children.push_back(TableOf(tableId_));
        return children;
    }

    QAccessible::Id tableId_;
};

}  // namespace

QAccessibleInterface* MakeMonthViewAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(MonthView::staticMetaObject.className()) && object->isWidgetType())
        return new MonthViewAccessible(static_cast<MonthView*>(object));
    return nullptr;
}

}  // namespace calview
