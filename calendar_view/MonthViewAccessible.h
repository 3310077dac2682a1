#pragma once
// The accessible interfaces of the month view (MonthView): the factory Qt
// asks for the panel's interface, which stands the grid's labels for one
// table of days.
#include <QAccessible>
#include <QString>

class QObject;

namespace calview {

// A factory for QAccessible::installFactory: the interface of a MonthView,
// null for any other object.
QAccessibleInterface* MakeMonthViewAccessible(const QString& className, QObject* object);

}  // namespace calview
