#include "scheduler/Unit5.h"

#include "scheduler/Unit6.h"

TForm5* Form5 = nullptr;

using namespace sched;

TForm5::TForm5()
    : DialogWindow({QStringLiteral("定时提醒"), QStringLiteral("定时提醒"), QStringLiteral("Label7"), {229, 366},
                   kDialogColor, 203, 22})
{
    setObjectName(QStringLiteral("Form5"));
    Panel2 = MakeBody(this);
    RadioButton1 = MakeRadio(Panel2, "RadioButton1", {16, 24, 113, 17}, QStringLiteral("消息提醒倒计时"));
    ComboBox1 = MakeMinutesBox(Panel2, "ComboBox1", {16, 56, 137, 21});
    Label2 = MakeLabel(Panel2, "Label2", {159, 62, 39, 13}, QStringLiteral("分钟后"));
    RadioButton2 = MakeRadio(Panel2, "RadioButton2", {16, 88, 113, 17}, QStringLiteral("定时消息提醒"));
    ComboBox2 = MakeClockBox(Panel2, "ComboBox2", {16, 112, 37, 21}, 23);
    ComboBox3 = MakeClockBox(Panel2, "ComboBox3", {72, 112, 37, 21}, 59);
    ComboBox4 = MakeClockBox(Panel2, "ComboBox4", {128, 112, 37, 21}, 59);
    Label1 = MakeLabel(Panel2, "Label1", {56, 117, 13, 13}, QStringLiteral("时"));
    Label4 = MakeLabel(Panel2, "Label4", {112, 117, 13, 13}, QStringLiteral("分"));
    Label5 = MakeLabel(Panel2, "Label5", {168, 117, 13, 13}, QStringLiteral("秒"));
    Label3 = MakeLabel(Panel2, "Label3", {17, 145, 65, 13}, QStringLiteral("提醒内容："));

    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 163, 212, 129);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(13);
    Memo1->setFont(f);

    Button1 = MakeButton(Panel2, "Button1", {40, 304, 60, 25}, QStringLiteral("确 定"));
    Button2 = MakeButton(Panel2, "Button2", {133, 304, 60, 25}, QStringLiteral("关 闭"));
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
}

void TForm5::Button1Click()
{
    const auto job = ReadChoice({RadioButton1, RadioButton2, ComboBox1, ComboBox2, ComboBox3, ComboBox4});
    if (!job) return;
    // One text serves every reminder slot: the latest arming's.
    Form6->Memo1->setPlainText(Memo1->toPlainText());
    ArmBoth(JobKind::Reminder, *job);
    Memo1->clear();
    Inform(QStringLiteral("定时消息提醒已开始！"));
    Close();
}

void TForm5::Button2Click()
{
    Close();
}

void TForm5::SpeedButton1Click()
{
    Close();
}
