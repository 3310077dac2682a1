#include "scheduler/Unit7.h"

#include "platform/Services.h"

TForm7* Form7 = nullptr;

using namespace sched;

TForm7::TForm7()
    : DialogWindow({QStringLiteral("定时开启"), QStringLiteral("定时开启"), QStringLiteral("Label8"), {229, 296},
                   kDialogColor, 203, 22})
{
    setObjectName(QStringLiteral("Form7"));
    Panel2 = MakeBody(this);
    Label4 = MakeLabel(Panel2, "Label4", {23, 16, 182, 13}, QStringLiteral("此功能将按照所设定的时间自动"), kBlue);
    Label5 = MakeLabel(Panel2, "Label5", {23, 32, 182, 13}, QStringLiteral("运行所选择的硬盘上的一个程序"), kBlue);
    RadioButton1 = MakeRadio(Panel2, "RadioButton1", {16, 56, 113, 17}, QStringLiteral("开启倒计时"));
    ComboBox1 = MakeMinutesBox(Panel2, "ComboBox1", {16, 80, 145, 21});
    Label2 = MakeLabel(Panel2, "Label2", {168, 85, 39, 13}, QStringLiteral("分钟后"));
    RadioButton2 = MakeRadio(Panel2, "RadioButton2", {16, 112, 113, 17}, QStringLiteral("定时开启"));
    ComboBox2 = MakeClockBox(Panel2, "ComboBox2", {16, 136, 36, 21}, 23);
    ComboBox3 = MakeClockBox(Panel2, "ComboBox3", {88, 136, 36, 21}, 59);
    ComboBox4 = MakeClockBox(Panel2, "ComboBox4", {152, 136, 36, 21}, 59);
    Label1 = MakeLabel(Panel2, "Label1", {56, 141, 13, 13}, QStringLiteral("时"));
    Label6 = MakeLabel(Panel2, "Label6", {128, 141, 13, 13}, QStringLiteral("分"));
    Label7 = MakeLabel(Panel2, "Label7", {192, 141, 13, 13}, QStringLiteral("秒"));
    Label3 = MakeLabel(Panel2, "Label3", {16, 176, 52, 13}, QStringLiteral("程序路径"));

    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(16, 192, 145, 21);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(13);
    Edit1->setFont(f);

    Button1 = MakeButton(Panel2, "Button1", {168, 192, 47, 21}, QStringLiteral("选择"));
    Button2 = MakeButton(Panel2, "Button2", {40, 232, 60, 25}, QStringLiteral("确 定"));
    Button3 = MakeButton(Panel2, "Button3", {128, 232, 60, 25}, QStringLiteral("关 闭"));
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
}

QString TForm7::FilterName()
{
    return QStringLiteral("应用程序");
}

QString TForm7::FilterPattern()
{
#ifdef Q_OS_WIN
    return QStringLiteral("*.exe");
#else
    // Programs here carry no extension: list every file.
    return QStringLiteral("*");
#endif
}

void TForm7::Button1Click()
{
    const QString chosen = plat::Svc().fileDialog->GetOpenFileName(FilterName(), FilterPattern());
    if (!chosen.isEmpty()) Edit1->setText(chosen);
}

void TForm7::Button2Click()
{
    const QString path = Edit1->text();
    if (path.isEmpty()) Complain(QStringLiteral("请选择一个exe程序！"));
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) {
        Complain(QStringLiteral("请选择一种定时方式！"));
        return;
    }
    if (path.isEmpty()) return;
    // Everything is checked before anything is armed.
    const auto job = ReadChoice({RadioButton1, RadioButton2, ComboBox1, ComboBox2, ComboBox3, ComboBox4});
    if (!job) return;
    ArmBoth(JobKind::Launch, *job, &path);
    Inform(QStringLiteral("定时打开程序已开始！"));
    Close();
}

void TForm7::Button3Click()
{
    Close();
}

void TForm7::SpeedButton1Click()
{
    Close();
}
