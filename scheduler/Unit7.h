#pragma once
// 定时开启 window: arms the timed start of a program.
#include <QLineEdit>

#include "scheduler/DialogParts.h"

class TForm7 : public plat::DialogWindow {
    Q_OBJECT
public:
    TForm7();

    plat::Panel* Panel2;
    QLabel* Label4;
    QLabel* Label5;
    QRadioButton* RadioButton1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QRadioButton* RadioButton2;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QLabel* Label1;  // 时
    QLabel* Label6;  // 分
    QLabel* Label7;  // 秒
    QLabel* Label3;  // 程序路径
    QLineEdit* Edit1;
    QPushButton* Button1;  // 选择
    QPushButton* Button2;  // 确 定
    QPushButton* Button3;  // 关 闭

    // The open-file dialog's one filter.
    static QString FilterName();
    static QString FilterPattern();

    // "选择": lets the user pick the program; a cancel keeps the path field.
    void Button1Click();
    // OK: arms the launch of Edit1's command line in both banks.
    void Button2Click();
    void Button3Click();
    void SpeedButton1Click();
};

extern TForm7* Form7;
