#pragma once
// 定时提醒 window: arms the timed reminder and sets its text.
#include <QPlainTextEdit>

#include "scheduler/DialogParts.h"

class TForm5 : public plat::DialogWindow {
    Q_OBJECT
public:
    TForm5();

    plat::Panel* Panel2;
    QRadioButton* RadioButton1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QRadioButton* RadioButton2;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QLabel* Label1;  // 时
    QLabel* Label4;  // 分
    QLabel* Label5;  // 秒
    QLabel* Label3;  // 提醒内容：
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;

    // OK: arms the reminder in both banks with this dialog's text, empties the
    // text field, says so and closes; after a complaint nothing changes.
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
};

extern TForm5* Form5;
