#pragma once
// 万年历表: the perpetual calendar window. One Gregorian month at a time in a
// grid of seven columns (Sunday first) with the lunar date, solar term,
// festival or observance of every day; a header with the shown year and
// month and their context menus; an information strip that describes the
// shown or selected day and names its timed jobs. The days that carry jobs
// are marked; a day's context menu arms a reminder or an alarm on it, or
// lists its jobs (DayJobs).
#include <QDate>
#include <QPoint>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>

#include "calendar_view/CalendarControls.h"
#include "calendar_view/CalendarTexts.h"
#include "calendar_view/DayJobs.h"
#include "calendar_view/MonthView.h"
#include "platform/widgets/DialogWindow.h"
#include "platform/widgets/Widgets.h"

class QMenu;

namespace calview {

// Where the calendar stands. Year and month name the month on view; day is
// the day last chosen and may exceed the length of that month: it is held
// within the month only when a date is built (ClampedDate) and keeps its own
// value, so that moving on to a longer month marks it again.
struct CalendarChoice {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
};

// Created once with the program's other windows and shown modally by the
// clock's menu. Every showing starts on today's date. Controls keep their
// object names (Form3, Label1, lbl1, Shape2, MenuMonth_1, ...) for findChild.
class CalendarWindow : public plat::DialogWindow {
    Q_OBJECT
public:
    // Grid cells: a 31-day month that begins on a Saturday reaches cell 37.
    static constexpr int kDayCells = 37;

    CalendarWindow();

    // Fills the month view for the month of `date` and marks the date's day;
    // the time of day plays no part, and the calendar's choice stays as it
    // is. A day the engine cannot describe (one of its calls throws a
    // std::exception) ends the filling quietly: the days before it are
    // shown, it and the rest stay hidden. The captions and the information
    // strip need the engine too: a failure there is the caller's to handle
    // (the commands' guard names it), and the grid is then left as it was.
    void ShowMonth(DateTime date);

    // What the calendar shows of the timed jobs and what its day menu does;
    // without it no day carries a mark and the day menu offers nothing.
    void SetDayJobs(DayJobs jobs);
    // The jobs changed: the marks, the job line and the cells' names follow.
    void RefreshJobs();

    const CalendarChoice& Choice() const { return choice_; }
    // The engine calls behind the view, to swap one in a test.
    CalendarEngine& Engine() { return engine_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The context-menu key (and Shift+F10) opens the day menu of the marked day.
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Where the month of a date lies in the grid.
    struct MonthPlace {
        int year = 0, month = 0;
        int shownDay = 0;   // the day of the date
        int firstCell = 0;  // the cell of the first day: 1 (Sunday) to 7
        int days = 0;       // the month's length
    };
    static MonthPlace PlaceOf(DateTime date);

    void BuildView();
    QMenu* BuildMonthMenu();
    QMenu* BuildYearMenu();
    QMenu* BuildDayMenu();
    void CreateDayCells();
    void OpenMenuOnRightClick(QWidget* target, QMenu* menu);

    // The user's commands.
    void ShowToday();
    void ChooseMonth(int month);
    void ChooseYear(int year);
    // A press on a cell: marks it and describes its day in the information
    // strip, leaving the grid as it is.
    void SelectDay(const Label* cellLabel, QPoint markerPos);
    // A click on a cell chooses its day once more after the press did.
    void ChooseDay(int day);
    void ShowInfoStrip(DateTime date, const QString& prefix);

    // The day menu of `day` of the month on view, at `globalPos`: nothing
    // when no day commands are installed or the day is not shown.
    void OpenDayMenu(int day, QPoint globalPos);
    // Runs a day command of the menu; the calendar stays open while the
    // window it opened is shown, and takes the activation back when it goes.
    void RunDayCommand(const std::function<QWidget*(QDate)>& command);
    // The jobs of the month on view, asked anew.
    void FetchJobs();
    // Each filled cell's job mark shown or hidden, and every cell's name
    // for screen readers, after the jobs of the month were fetched.
    void ShowJobMarks();
    // The job line of the information strip for `date`.
    void ShowJobLine(QDate date);
    // What a screen reader hears of `day` of the month on view.
    QString DayName(int day) const;

    // The parts of ShowMonth. The headings, pale figures, lunar year and
    // information strip of `date`, in `place`.
    void ShowCaptions(const MonthPlace& place, DateTime date);
    // Every cell in its column's colours: red at the weekend, else black
    // numbers over dark green lunar texts.
    void ColourColumns();
    // Fills the month's cells from its first day on; returns how many days
    // were filled, fewer than the month's when the engine failed on one.
    int FillCells(const MonthPlace& place, DateTime shownDate);
    // Fills `cell` with `day` of the month, with its 休 or 班, and marks it
    // when it is the shown day. False, the cell left as it was, when the engine cannot describe
    // the day.
    bool FillCell(int cell, int day, const MonthPlace& place, DateTime shownDate);

    // Activation: the window closes when the user turns to another window,
    // but not when its own menus borrow the activation.
    void TakeBackActivation();
    void CloseUnlessMenuTookActivation(bool activationWentToMenu);
    bool MenuOpen() const;
    // Whether the window the last day command opened is shown.
    bool HandedOver() const;
    bool IsOwnMenu(const QWidget* w) const;
    // Runs `handler` under the error guard once the events now pending are
    // handled, when the activation has settled.
    void RunWhenSettled(std::function<void()> handler);

    CalendarChoice choice_;
    CalendarEngine engine_;

    MonthView* monthView_ = nullptr;
    // Pale figures of the shown year and month behind the grid.
    Label* yearFigure_ = nullptr;
    Label* monthFigure_ = nullptr;
    plat::RectShape* dayMarker_ = nullptr;
    // Hidden templates whose size, alignment and font the grid cells copy.
    Label* dayNumberTemplate_ = nullptr;
    Label* lunarTextTemplate_ = nullptr;
    Label* yearHeading_ = nullptr;
    Label* monthHeading_ = nullptr;
    // The information strip: stem, branch and animal of the lunar year, the
    // western sign of the day, and the lines that describe the day.
    Label* lunarYear_ = nullptr;
    Label* starSign_ = nullptr;
    Label* dateLine_ = nullptr;
    Label* lunarDateLine_ = nullptr;
    Label* festivalLine_ = nullptr;
    // The fourth line of the strip: the timed jobs of the day it describes.
    Label* jobLine_ = nullptr;
    QMenu* monthMenu_ = nullptr;
    QMenu* yearMenu_ = nullptr;
    QMenu* dayMenu_ = nullptr;
    QAction* remindOnDay_ = nullptr;
    QAction* alarmOnDay_ = nullptr;
    QAction* jobsOfDay_ = nullptr;
    // The day the day menu was opened for.
    QDate menuDay_;

    DayJobs dayJobs_;
    // The month on view and how many of its days the grid shows.
    MonthPlace shown_;
    int filledDays_ = 0;
    // The jobs of the month on view, by day.
    JobLinesByDay monthJobs_;
    // The window the last day command opened.
    QPointer<QWidget> handedTo_;

    // Cells 1 to 37 (index 0 unused): a day number above a lunar text.
    std::array<Label*, kDayCells + 1> dayNumbers_{};
    std::array<Label*, kDayCells + 1> lunarTexts_{};
    // A small 休 or 班 at each cell's top right corner, shown on the days off
    // and the adjusted working days of China's schedules.
    std::array<Label*, kDayCells + 1> workdayMarks_{};
    // A small triangle at each cell's top left corner on a day with jobs.
    std::array<CornerMark*, kDayCells + 1> jobMarks_{};
};

}  // namespace calview
