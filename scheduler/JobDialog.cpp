#include "scheduler/JobDialog.h"

namespace sched {

TJobDialog::TJobDialog(const JobDialogWords& words)
    : DialogWindow(words.look), kind_(words.kind), armedMessage_(words.armedMessage)
{
    Panel2 = MakeBody(this);
    RadioButton1 = MakeRadio(Panel2, "RadioButton1", {16, 24, 113, 17}, words.countdownCaption);
    ComboBox1 = MakeMinutesBox(Panel2, "ComboBox1", {16, 56, 145, 21});
    Label2 = MakeLabel(Panel2, "Label2", {165, 62, 39, 13}, QStringLiteral("分钟后"));
    RadioButton2 = MakeRadio(Panel2, "RadioButton2", {16, 88, 113, 17}, words.fixedTimeCaption);
    ComboBox2 = MakeClockBox(Panel2, "ComboBox2", {16, 112, 37, 21}, 23);
    ComboBox3 = MakeClockBox(Panel2, "ComboBox3", {72, 112, 37, 21}, 59);
    ComboBox4 = MakeClockBox(Panel2, "ComboBox4", {124, 112, 37, 21}, 59);
    hourLabel_ = MakeLabel(Panel2, words.hourLabel, {56, 117, 13, 13}, QStringLiteral("时"));
    minuteLabel_ = MakeLabel(Panel2, words.minuteLabel, {112, 117, 13, 13}, QStringLiteral("分"));
    secondLabel_ = MakeLabel(Panel2, words.secondLabel, {words.secondLabelLeft, 117, 13, 13}, QStringLiteral("秒"));
    Button1 = MakeButton(Panel2, "Button1", {40, 152, 60, 25}, QStringLiteral("确 定"));
    Button2 = MakeButton(Panel2, "Button2", {128, 152, 60, 25}, QStringLiteral("关 闭"));
    connect(Button1, &QPushButton::clicked, this, &TJobDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TJobDialog::Button2Click);
}

void TJobDialog::Button1Click()
{
    const auto job = ReadChoice({RadioButton1, RadioButton2, ComboBox1, ComboBox2, ComboBox3, ComboBox4});
    if (!job) return;
    ArmBoth(kind_, *job);
    Inform(armedMessage_);
    Close();
}

void TJobDialog::Button2Click()
{
    Close();
}

void TJobDialog::SpeedButton1Click()
{
    Close();
}

}  // namespace sched
