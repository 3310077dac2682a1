#pragma once
// A calendar window on fake services, with helpers that read the grid the way
// a user sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "calendar_view/CalendarWindow.h"
#include "platform/fakes/FakeServices.h"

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

    calview::Label* Day(int cell) const { return form->DayLabels[cell]; }
    calview::Label* Lunar(int cell) const { return form->LunarLabels[cell]; }

    // Cells whose labels are shown, in order.
    std::vector<int> ShownCells() const
    {
        std::vector<int> cells;
        for (int i = 1; i <= calview::CalendarWindow::kCells; ++i) {
            EXPECT_EQ(Day(i)->isHidden(), Lunar(i)->isHidden()) << "cell " << i;
            if (!Day(i)->isHidden()) cells.push_back(i);
        }
        return cells;
    }

    // The shown cell of day q of the month on view, or 0.
    int CellOf(int q) const
    {
        for (int i = 1; i <= calview::CalendarWindow::kCells; ++i)
            if (!Day(i)->isHidden() && Day(i)->Day() == q) return i;
        return 0;
    }

    // Where the marker stands when it marks a cell.
    QPoint MarkerAt(int cell) const { return Day(cell)->pos() + QPoint(-1, 1); }

    static PackedColor TextColor(const QWidget* w) { return FromQColor(w->palette().color(QPalette::WindowText)); }
};

inline std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}
