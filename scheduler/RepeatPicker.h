#pragma once
// The repeat of a time-of-day job as a dialog offers it: one button, named
// "重复" for screen readers, that shows the chosen repeat and opens a menu of
// them, the kinds of the repeats' table (RepeatKinds): 仅一次, 每天, 工作日,
// the seven weekdays to tick in any combination, then 每月, 每年, 农历每月 and
// 农历每年, each named with the day it takes from the dialog's date. The menu
// works from the keyboard: Space or Enter opens it, the arrows move (Home
// and End to the first and last item), Space ticks or unticks a weekday and
// keeps the menu open, Enter closes it (on another kind choosing that item;
// on a weekday keeping the ticks as they stand), Escape closes.
//
// Screen readers find the menu under the button, and its items under it,
// each a checkable menu item that says whether it is ticked (Qt lists a
// popup menu under no window, so that a reader could not read it back).
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <array>

#include <utility>
#include <vector>

#include "scheduler/model/DayFacts.h"

namespace sched {

// The texts the button can show for `repeat`, longest first, each naming
// every day of a weekday set: the name ("周一、周三、周五"), then runs of
// three days or more as one range ("周一至周五", "周一至周三、周六"), the
// weekday word once ("周一、三、五", "周一至三、六"), the days run together
// as people write them ("周一三五", for sets without a range), and the
// first day with the count ("周一等 3 天"). Once, every day and working
// days have their name alone.
QStringList RepeatShortForms(const Repeat& repeat);

class RepeatPicker : public QPushButton {
    Q_OBJECT
public:
    explicit RepeatPicker(QWidget* parent);

    Repeat Value() const { return value_; }
    void SetValue(const Repeat& value);
    // The date the repeats that take their day from it take it from: the
    // menu's items name that day, and a chosen one takes it.
    void SetDay(QDate date, const DayFacts& facts);

    // The menu, for tests.
    QMenu* Menu() const { return menu_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Choose(const Repeat& value);
    void ToggleDay(int isoWeekday);
    // The button's text (the longest of RepeatShortForms that fits), hint
    // and description (the whole name) and the menu's ticks as the value
    // says.
    void ShowValue();
    // The width the button's text gets: inside its frame, beside the menu's
    // arrow.
    int TextRoom() const;

    Repeat value_;
    QMenu* menu_;
    // The items of the kinds other than the weekdays, with their repeat.
    std::vector<std::pair<QAction*, Repeat>> kinds_;
    std::array<QAction*, 7> days_{};  // 周一 … 周日
    QDate day_;
    DayFacts facts_;
};

}  // namespace sched
