#pragma once
// The About window.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/DialogWindow.h"

class TForm4 : public plat::DialogWindow {
    Q_OBJECT
public:
    TForm4();

    plat::Panel* Panel2;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Button1;
};

extern TForm4* Form4;
