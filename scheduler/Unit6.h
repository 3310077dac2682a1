#pragma once
// 消息提醒 window: shows the reminder text when a reminder job fires.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "platform/DialogWindow.h"
#include "platform/Widgets.h"

class TForm6 : public plat::DialogWindow {
    Q_OBJECT
public:
    TForm6();

    plat::Panel* Panel2;
    plat::ImageBox* Image1;
    QLabel* Label1;
    QPlainTextEdit* Memo1;  // the reminder text, read-only
    QPushButton* Button1;

    void Button1Click();
    void SpeedButton1Click();

    // Shows the window modally with its text and returns when the user closes
    // it. When it is already open (a second reminder fired meanwhile) it is
    // brought to the front with its text and the call returns at once.
    void ShowReminder();
    bool ReminderOpen() const { return reminderOpen_; }

    // Runs the modal showing; ShowModal unless replaced (tests act here while
    // the window counts as open).
    std::function<void()> RunModal;

private:
    bool reminderOpen_ = false;
};

extern TForm6* Form6;
