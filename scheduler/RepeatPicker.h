#pragma once
// The repeat of a time-of-day job as a dialog offers it: one button, named
// "重复" for screen readers, that shows the chosen repeat and opens a menu of
// them: 仅一次, 每天, 工作日, and the seven weekdays to tick in any
// combination. The menu works from the keyboard: Space or Enter opens it,
// the arrows move (Home and End to the first and last item), Space ticks or
// unticks a weekday and keeps the menu open, Enter closes it (on 仅一次, 每天
// or 工作日 choosing that item; on a weekday keeping the ticks as they
// stand), Escape closes.
#include <QMenu>
#include <QPushButton>
#include <array>

#include "scheduler/model/Repeat.h"

namespace sched {

class RepeatPicker : public QPushButton {
    Q_OBJECT
public:
    explicit RepeatPicker(QWidget* parent);

    Repeat Value() const { return value_; }
    void SetValue(const Repeat& value);

    // The menu, for tests.
    QMenu* Menu() const { return menu_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Choose(const Repeat& value);
    void ToggleDay(int isoWeekday);
    // The button's text, hint and description and the menu's ticks as the
    // value says.
    void ShowValue();

    Repeat value_;
    QMenu* menu_;
    std::array<QAction*, 3> kinds_{};  // 仅一次, 每天, 工作日
    std::array<QAction*, 7> days_{};   // 周一 … 周日
};

}  // namespace sched
