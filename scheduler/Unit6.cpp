#include "scheduler/Unit6.h"

#include "scheduler/DialogParts.h"

TForm6* Form6 = nullptr;

TForm6::TForm6()
    : DialogWindow({QStringLiteral("消息提醒"), QStringLiteral("消息提醒"), QStringLiteral("Label7"), {229, 315},
                   sched::kDialogColor, 208, 17})
{
    setObjectName(QStringLiteral("Form6"));
    Panel2 = sched::MakeBody(this);

    Image1 = new plat::ImageBox(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(184, 8, 33, 33);
    Image1->LoadPicture(QStringLiteral(":/assets/warning.png"));

    Label1 = sched::MakeLabel(Panel2, "Label1", {9, 16, 70, 13}, QStringLiteral("提醒内容："), kBlack, true);

    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 48, 212, 185);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(13);
    Memo1->setFont(f);
    // The user can read, select and copy the text, not change it.
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    Button1 = sched::MakeButton(Panel2, "Button1", {160, 248, 60, 25}, QStringLiteral("关 闭"), 12);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);

    RunModal = [this] { ShowModal(); };
}

void TForm6::Button1Click()
{
    Close();
}

void TForm6::SpeedButton1Click()
{
    Close();
}

void TForm6::ShowReminder()
{
    if (reminderOpen_) {
        // The open window keeps its text; the tick goes on.
        raise();
        activateWindow();
        return;
    }
    reminderOpen_ = true;
    RunModal();
    reminderOpen_ = false;
}
