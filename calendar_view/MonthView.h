#pragma once
// The white panel of the calendar's month view. The panel draws its grid of
// days with two labels a day; towards screen readers it stands them for one
// table of days (a cell for each day of the month, in weekday columns,
// named with the day's full date, lunar date and festivals, the marked day
// selected) and leaves the grid's labels out.
#include <QAccessible>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/widgets/Widgets.h"

namespace calview {

class MonthView : public plat::Panel {
    Q_OBJECT
public:
    explicit MonthView(QWidget* parent);

    // The labels of one grid cell, which the table stands for.
    struct GridCell {
        QWidget* dayNumber = nullptr;
        QWidget* lunarText = nullptr;
        QWidget* workdayMark = nullptr;  // 休 or 班 at the corner, hidden on other days
        QWidget* jobMark = nullptr;      // the mark of a day with jobs, hidden on other days
    };
    // The grid's cells (index 0 unused).
    void SetGridLabels(std::vector<GridCell> cells);
    // The weekdays heading the columns, Sunday first.
    void SetColumnNames(QStringList names) { columnNames_ = std::move(names); }
    const QStringList& ColumnNames() const { return columnNames_; }
    // The month in the grid: `days` days from column `firstColumn` (0 =
    // Sunday); `dayName` names a day when a reader asks. A reader that holds
    // the table hears that the cells changed.
    void SetMonth(int firstColumn, int days, std::function<QString(int day)> dayName);
    // The day the marker stands on, 0 for none: a reader hears it selected.
    void SetMarkedDay(int day);

    int FirstColumn() const { return firstColumn_; }
    int Days() const { return days_; }
    int MarkedDay() const { return markedDay_; }
    QString DayName(int day) const { return dayName_ ? dayName_(day) : QString(); }
    // The rectangle of a day's number and lunar text, in the panel's
    // coordinates.
    QRect DayRect(int day) const;
    bool IsGridLabel(const QObject* o) const;

    // The accessible table, once a reader asked for it (0 before).
    void SetTableId(QAccessible::Id id) { tableId_ = id; }

private:
    // The accessible table, null until a reader asked for it.
    QAccessibleInterface* Table() const;
    // Tells a reader that holds the table that day `day`'s cell changed.
    void NotifyCell(int day, QAccessible::Event what) const;

    std::vector<GridCell> cells_;
    QStringList columnNames_;
    int firstColumn_ = 0;
    int days_ = 0;
    int markedDay_ = 0;
    std::function<QString(int)> dayName_;
    QAccessible::Id tableId_ = 0;
};

}  // namespace calview
