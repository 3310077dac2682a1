// The white panel of the month view and what it tells screen readers of the
// shown month; its accessible interfaces are in MonthViewAccessible.cpp.
#include "calendar_view/MonthView.h"

#include "calendar_view/MonthViewAccessible.h"

namespace calview {

MonthView::MonthView(QWidget* parent) : plat::Panel(parent)
{
    static const bool accessible = (QAccessible::installFactory(MakeMonthViewAccessible), true);
    (void)accessible;
}

void MonthView::SetGridLabels(std::vector<GridCell> cells)
{
    cells_ = std::move(cells);
}

QRect MonthView::DayRect(int day) const
{
    const int cell = firstColumn_ + day;
    if (day < 1 || cell >= int(cells_.size())) return {};
    return cells_[cell].dayNumber->geometry() | cells_[cell].lunarText->geometry();
}

bool MonthView::IsGridLabel(const QObject* o) const
{
    if (!o) return false;
    for (const GridCell& cell : cells_)
        if (o == cell.dayNumber || o == cell.lunarText || o == cell.workdayMark || o == cell.jobMark) return true;
    return false;
}

QAccessibleInterface* MonthView::Table() const
{
    return tableId_ ? QAccessible::accessibleInterface(tableId_) : nullptr;
}

void MonthView::NotifyCell(int day, QAccessible::Event what) const
{
    auto* table = Table();
    if (!table || day < 1 || day > days_) return;
    QAccessibleEvent event(table->child(day - 1), what);
    QAccessible::updateAccessibility(&event);
}

void MonthView::SetMonth(int firstColumn, int days, std::function<QString(int)> dayName)
{
    const int daysBefore = days_;
    firstColumn_ = firstColumn;
    days_ = days;
    dayName_ = std::move(dayName);
    // Nothing to tell until a reader has asked for the table.
    QAccessibleInterface* table = Table();
    if (!table) return;
    QAccessibleTableModelChangeEvent reset(table, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    if (days != daysBefore) {
        QAccessibleEvent reorder(table, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    for (int day = 1; day <= days; ++day) NotifyCell(day, QAccessible::NameChanged);
}

void MonthView::SetMarkedDay(int day)
{
    if (day == markedDay_) return;
    NotifyCell(markedDay_, QAccessible::SelectionRemove);
    markedDay_ = day;
    NotifyCell(markedDay_, QAccessible::SelectionAdd);
}

}  // namespace calview
