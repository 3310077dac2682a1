#pragma once
// The one popup menu of the program ("PopupMenu1"): the context menu of both
// clock windows and the menu of the tray icon. Its commands open the
// calendar, the About window and the scheduling dialogs, stop jobs, switch
// and hide the clock face, open the two web pages and end the program.
#include <QAction>
#include <QMenu>
#include <functional>

#include "platform/widgets/DialogWindow.h"
#include "scheduler/Scheduler.h"

namespace app {

class ClockWindow;

// The windows and the scheduler the commands act on.
struct MenuTargets {
    ClockWindow& square;
    ClockWindow& round;
    plat::DialogWindow& calendar;
    plat::DialogWindow& about;
    plat::DialogWindow& reminderDialog;
    plat::DialogWindow& shutdownDialog;
    plat::DialogWindow& alarmDialog;
    plat::DialogWindow& launchDialog;
    sched::Scheduler& scheduler;
};

class PopupMenu : public QObject {
    Q_OBJECT
public:
    // The menu is a child of the square clock window, the main window.
    explicit PopupMenu(const MenuTargets& targets);

    QMenu* Menu() const { return menu_; }

    // "方形时钟" / "圆形时钟": shows the chosen face, hides the other.
    void UseSquareFace();
    void UseRoundFace();
    // "显示时钟" / "隐藏时钟": shows or hides the window of the chosen face.
    void ShowClock();
    void HideClock();
    // "退出软件": closes the main window, which ends the program.
    void Exit();
    // A second start of the program: shows the clock as "显示时钟" does, on
    // the face in use, in front.
    void BringClockBack();

    // Whether a tray shows the icon; when it does not, hiding the clock says
    // once how to bring it back. The tray's own answer unless set.
    void SetTrayCheck(std::function<bool()> available) { trayAvailable_ = std::move(available); }

private:
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler);
    QMenu* AddSubmenu(const char* name, const QString& caption);
    void AddSeparator(const char* name);
    void Build();

    MenuTargets targets_;
    QMenu* menu_;
    QAction* squareFace_ = nullptr;
    QAction* roundFace_ = nullptr;
    QAction* showClock_ = nullptr;
    QAction* hideClock_ = nullptr;
    std::function<bool()> trayAvailable_;
    bool toldHowToComeBack_ = false;
};

// Addresses of the two web pages.
QString WeatherPageUrl();
QString StockPageUrl();

}  // namespace app
