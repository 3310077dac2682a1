#pragma once
// A calendar window on fake services, with helpers that find its controls by
// object name and read the grid the way a user sees it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <memory>
#include <stdexcept>
#include <vector>

#include "calendar/workdays/WorkingDays.h"
#include "calendar_view/CalendarWindow.h"
#include "platform/services/fakes/FakeServices.h"

// China's holiday schedules as the program ships them, installed for the
// life of the object, then none again.
class ShippedWorkdays {
public:
    ShippedWorkdays()
    {
        QFile file(QStringLiteral(CLOCK_WORKDAYS_FILE));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << CLOCK_WORKDAYS_FILE;
            return;
        }
        const auto parsed = workdays::WorkingDays::FromText(QString::fromUtf8(file.readAll()));
        EXPECT_TRUE(parsed.problems.isEmpty());
        workdays::WorkingDays::Install(parsed.days);
    }
    ~ShippedWorkdays() { workdays::WorkingDays::Install(workdays::WorkingDays{}); }
    ShippedWorkdays(const ShippedWorkdays&) = delete;
    ShippedWorkdays& operator=(const ShippedWorkdays&) = delete;
};

class CalendarFixture : public testing::Test {
protected:
    plat::FakeServices fakes;
    std::unique_ptr<calview::CalendarWindow> form = std::make_unique<calview::CalendarWindow>();

    ~CalendarFixture() override
    {
        form->hide();
        QApplication::processEvents();
    }

    // Opens the window on a day that the clock gives as today.
    void OpenOn(int y, int m, int d)
    {
        fakes.clock.Set(y, m, d, 9, 30, 0);
        form->show();
    }

    // A control of the window by its object name; a missing one fails the
    // test.
    template <class T = QWidget>
    T* Control(const QString& name) const
    {
        T* control = form->findChild<T*>(name);
        if (!control) throw std::runtime_error("no control named " + name.toStdString());
        return control;
    }
    QString TextOf(const QString& name) const { return Control<QLabel>(name)->text(); }

    // What the header, the pale figures and the information strip show.
    QString YearHeading() const { return TextOf(QStringLiteral("Label1")); }
    QString MonthHeading() const { return TextOf(QStringLiteral("Label17")); }
    QString YearFigure() const { return TextOf(QStringLiteral("Label20")); }
    QString MonthFigure() const { return TextOf(QStringLiteral("Label16")); }
    QString LunarYear() const { return TextOf(QStringLiteral("Label21")); }
    QString StarSign() const { return TextOf(QStringLiteral("Label22")); }
    QString DateLine() const { return TextOf(QStringLiteral("lbl1")); }
    QString LunarDateLine() const { return TextOf(QStringLiteral("lbl2")); }
    QString FestivalLine() const { return TextOf(QStringLiteral("lbl3")); }
    // The marker of the shown or selected day.
    QWidget* Marker() const { return Control(QStringLiteral("Shape2")); }

    QMenu* MonthMenu() const { return Control<QMenu>(QStringLiteral("MenuMonth")); }
    QMenu* YearMenu() const { return Control<QMenu>(QStringLiteral("MenuYear")); }
    QAction* MonthItem(int month) const { return Control<QAction>(QStringLiteral("MenuMonth_%1").arg(month)); }
    QAction* YearItem(int year) const { return Control<QAction>(QStringLiteral("MenuYear_%1").arg(year)); }

    // The two labels of grid cell 1 to 37.
    calview::Label* DayNumber(int cell) const
    {
        return Control<calview::Label>(QStringLiteral("DayLabel%1").arg(cell));
    }
    calview::Label* LunarText(int cell) const
    {
        return Control<calview::Label>(QStringLiteral("LunarLabel%1").arg(cell));
    }

    // Cells whose labels are shown, in order.
    std::vector<int> ShownCells() const
    {
        std::vector<int> cells;
        for (int i = 1; i <= calview::CalendarWindow::kDayCells; ++i) {
            EXPECT_EQ(DayNumber(i)->isHidden(), LunarText(i)->isHidden()) << "cell " << i;
            if (!DayNumber(i)->isHidden()) cells.push_back(i);
        }
        return cells;
    }

    // The shown cell of day q of the month on view, or 0.
    int CellOf(int q) const
    {
        for (int i = 1; i <= calview::CalendarWindow::kDayCells; ++i)
            if (!DayNumber(i)->isHidden() && DayNumber(i)->Day() == q) return i;
        return 0;
    }

    // Where the marker stands when it marks a cell.
    QPoint MarkerAt(int cell) const { return DayNumber(cell)->pos() + QPoint(-1, 1); }

    static PackedColor TextColor(const QWidget* w) { return FromQColor(w->palette().color(QPalette::WindowText)); }
};

inline std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}
