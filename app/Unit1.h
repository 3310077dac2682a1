#pragma once
// The square clock window, the program's main window. It owns the popup menu
// that every window shares, the tray icon and the two sound players.
#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <memory>

#include "app/ClockWindow.h"
#include "platform/Services.h"

class TForm1 : public app::TClockWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    plat::Panel* Panel1;
    plat::Panel* Panel2;
    plat::Panel* Panel3;
    plat::Panel* Panel4;
    plat::Panel* Panel5;

    QMenu* PopupMenu1;
    QAction *N8, *N19, *N28, *N29, *N30, *N1, *N3, *N4, *N20, *N10, *N11, *N12, *N13, *N14, *N16, *N15, *N17,
        *N18, *N21, *N26, *N27, *N25, *N9, *N24, *N2;

    QSystemTrayIcon* RzTrayIcon1;
    std::unique_ptr<plat::ISoundPlayer> MediaPlayer1;  // alarm sound
    std::unique_ptr<plat::ISoundPlayer> MediaPlayer2;  // reminder sound

    void N2Click();
    void N3Click();
    void N4Click();
    void N29Click();
    void N30Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void N11Click();
    void N12Click();
    void N13Click();
    void N15Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N26Click();
    void N27Click();

    // Gives both players their files in the program's folder.
    void SetSoundFiles();

protected:
    TClockWindow* Other() const override;

private:
    void BuildMenu();
};

extern TForm1* Form1;

// Addresses of the two web pages.
QString WeatherPageUrl();
QString StockPageUrl();

// The program's icon for the clock windows and the tray: the application's
// icon when it has one, so that its pictures are decoded only once.
QIcon ProgramIcon();
