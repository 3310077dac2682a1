#pragma once
// The round clock window: an elliptic window with a white ring around the dial.
#include "app/ClockWindow.h"

class TForm2 : public app::TClockWindow {
    Q_OBJECT
public:
    TForm2();

    plat::Panel* Panel1;

protected:
    TClockWindow* Other() const override;
};

extern TForm2* Form2;
