#pragma once
// 万年历表: the perpetual calendar window. One Gregorian month at a time in a
// grid of seven columns (Sunday first) with the lunar date, solar term,
// festival or observance of every day; a header with the shown year and
// month and their context menus; an information strip that describes the
// shown or selected day.
#include <QAction>
#include <QMenu>
#include <array>
#include <cstdint>

#include "calendar_view/CalendarControls.h"
#include "calendar_view/CalendarTexts.h"
#include "calendar_view/MonthDates.h"
#include "platform/DialogWindow.h"
#include "platform/Widgets.h"

// The calendar's current year, month and day: CurYear and CurMonth name the
// month on view; CurDay is the day last chosen and may exceed the length of
// that month (ClampedDate limits it when a date is built).
extern std::uint16_t CurYear;
extern std::uint16_t CurMonth;
extern std::uint16_t CurDay;

namespace calview {

class CalendarWindow : public plat::DialogWindow {
    Q_OBJECT
public:
    static constexpr int kCells = 37;

    CalendarWindow();

    // The month view, in drawing order (later above earlier).
    plat::Panel* Panel2;
    plat::RectShape* Shape1;
    Label* Label20;  // shown year, pale figure behind the grid
    Label* Label16;  // shown month, pale figure behind the grid
    plat::RectShape* shp1;        // background of the information strip
    plat::RectShape* Shape2;      // marker of the shown or selected day
    Label* day1;     // template of the day-number labels
    ClickArea* image_month;
    ClickArea* image_year;
    BottomLine* Bevel2;
    Label* Label1;  // shown year
    std::array<Label*, 7> WeekdayLabels;  // Sunday first
    Label* Cnday;    // template of the lunar labels
    Label* Label17;  // shown month
    Label* Label18;  // "月"
    Label* Label19;  // "年"
    Label* Label21;  // stem, branch and animal of the lunar year
    Label* Label22;  // western sign of the day
    Label* lbl1;     // date line
    Label* lbl2;     // lunar date line
    Label* lbl3;     // festival line
    Label* lbl4;     // "今天"
    ClickArea* image_today;

    // Grid cells 1 to 37 (index 0 unused); a filled cell's Tag is its day.
    std::array<Label*, kCells + 1> DayLabels{};
    std::array<Label*, kCells + 1> LunarLabels{};

    QMenu* MenuMonth;
    std::array<QAction*, 13> MenuMonthItems{};  // MenuMonth_1 ... MenuMonth_12 at 1 ... 12
    QMenu* MenuYear;                            // decade submenus of year items

    // The engine calls behind the view.
    CalendarEngine Engine;

    void FormCreate();
    void FormShow();
    void CreateDayCells();
    // Fills the view for the month of x and marks x's day.
    void ShowMonth(DateTime x);

    void image_todayClick();
    void lbl4Click();
    void MenuMonth_1Click(QAction* item);
    void MenuYearItemClick(QAction* item);
    void CnDayMouseDown(Label* sender);
    void ChnDateMouseDown(Label* sender);
    void CnDayClick(Label* sender);
    void CHnDayClick(Label* sender);
    void FormDeactivate();

    // True while the month or year menu (or a decade of it) is open.
    bool MenuOpen() const;
    // True for the month or year menu and their decades.
    bool IsOwnMenu(const QWidget* w) const;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void BuildView();
    void ShowToday();
    void ShowInfoStrip(DateTime d, const QString& prefix);
    void SelectDay(Label* sender, QPoint marker);
    void OpenMenuOn(QWidget* area, QMenu* menu);
};

}  // namespace calview
