#pragma once
// The one popup menu of the program ("PopupMenu1"): the context menu of both
// clock windows and the menu of the tray icon. Its commands open the
// calendar, the About window, the scheduling dialogs and the list of the
// armed jobs, stop jobs, switch and hide the clock face, open the two web
// pages and end the program.
#include <QAction>
#include <QMenu>
#include <functional>

#include "app/Face.h"
#include "platform/widgets/DialogWindow.h"
#include "scheduler/Scheduler.h"

namespace app {

class ClockWindow;

// A window the menu opens, made when it is first opened.
using OpenedWindow = std::function<plat::DialogWindow&()>;

// The windows and the scheduler the commands act on.
struct MenuTargets {
    ClockWindow& square;
    ClockWindow& round;
    OpenedWindow calendar;
    OpenedWindow about;
    OpenedWindow reminderDialog;
    OpenedWindow shutdownDialog;
    OpenedWindow alarmDialog;
    OpenedWindow launchDialog;
    OpenedWindow jobList;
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

    // The face in use and whether the clock is hidden, as the menu's marks say.
    Face ChosenFace() const;
    bool ClockHidden() const;
    // Starts the clock with `face` in use, shown or hidden. A clock started
    // hidden holds the timers all the same; without a tray it says how to
    // bring it back, once no tray has come up within the tray wait (a login
    // may start the clock before the panel).
    void StartAs(Face face, bool hidden);

    // Whether a tray shows the icon; when it does not, hiding the clock says
    // once how to bring it back. The tray's own answer unless set.
    void SetTrayCheck(std::function<bool()> available) { trayAvailable_ = std::move(available); }
    // How long a clock started hidden waits for a tray; 10 s unless set.
    void SetTrayWait(int ms) { trayWaitMs_ = ms; }

signals:
    // The face in use or the visibility was chosen anew.
    void ChoicesChanged();

private:
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler);
    QMenu* AddSubmenu(const char* name, const QString& caption);
    void AddSeparator(const char* name);
    void Build();
    bool TrayAvailable() const;
    // Says, once a run, how to bring the hidden clock back when no tray shows
    // the icon; waits up to `waitMs` for a tray to come up.
    void TellHowToComeBackWithoutTray(int waitMs);

    MenuTargets targets_;
    QMenu* menu_;
    QAction* squareFace_ = nullptr;
    QAction* roundFace_ = nullptr;
    QAction* showClock_ = nullptr;
    QAction* hideClock_ = nullptr;
    std::function<bool()> trayAvailable_;
    bool toldHowToComeBack_ = false;
    int trayWaitMs_ = 10000;
};

// Addresses of the two web pages.
QString WeatherPageUrl();
QString StockPageUrl();

}  // namespace app
