#pragma once
// The shutdown and alarm dialogs: one countdown in minutes or one time of
// day, armed in both schedule banks on OK.
#include "scheduler/DialogParts.h"

namespace sched {

struct JobDialogWords {
    plat::DialogLook look;
    JobKind kind;
    QString countdownCaption;  // RadioButton1
    QString fixedTimeCaption;  // RadioButton2
    QString armedMessage;
    // Object names of the labels "时", "分", "秒" and the left edge of "秒".
    const char* hourLabel;
    const char* minuteLabel;
    const char* secondLabel;
    int secondLabelLeft;
};

class TJobDialog : public plat::DialogWindow {
    Q_OBJECT
public:
    explicit TJobDialog(const JobDialogWords& words);

    plat::Panel* Panel2;
    QRadioButton* RadioButton1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QRadioButton* RadioButton2;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QPushButton* Button1;
    QPushButton* Button2;

    // OK: arms the chosen job in both banks, says so and closes; after a
    // complaint the dialog stays open and nothing changes.
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();

protected:
    QLabel* hourLabel_;
    QLabel* minuteLabel_;
    QLabel* secondLabel_;

private:
    JobKind kind_;
    QString armedMessage_;
};

}  // namespace sched
