#include "scheduler/ReminderWindow.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/PutOffChoice.h"

namespace sched {

ReminderWindow::ReminderWindow()
    : DialogWindow({QStringLiteral("消息提醒"),
                    QStringLiteral("消息提醒"),
                    QStringLiteral("Label7"),
                    {229, 315},
                    plat::kDialogColor,
                    208,
                    17})
{
    setObjectName(QStringLiteral("Form6"));
    plat::Panel* body = plat::MakeBody(this);

    auto* icon = plat::Place(new plat::ImageBox(body), "Image1", {184, 8, 33, 33});
    icon->LoadPicture(QStringLiteral(":/assets/warning.png"));

    plat::MakeLabel(body, "Label1", {9, 16, 70, 13}, QStringLiteral("提醒内容："), kBlack, true);

    text_ = plat::Place(new QPlainTextEdit(body), "Memo1", {8, 48, 212, 185});
    text_->setFont(plat::BodyFont());
    // The user can read, select and copy the text, not change it.
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    QPushButton* close = plat::MakeButton(body, "Button1", {160, 248, 60, 25}, QStringLiteral("关 闭"), 12);
    plat::Connect(close, &QPushButton::clicked, this, [this] { Close(); });
    // 稍后提醒 and its delays on the row of 关 闭.
    delays_ = MakePutOffDelays(body, {8, 248, 66, 25});
    QPushButton* later = plat::MakeButton(body, "PutOffReminder", {78, 248, 76, 25}, QStringLiteral("稍后提醒"), 12);
    later->setAccessibleName(QStringLiteral("稍后提醒"));
    plat::Connect(later, &QPushButton::clicked, this, [this] { PutOff(); });
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void ReminderWindow::SetText(const QString& text)
{
    text_->setPlainText(text);
}

QString ReminderWindow::Text() const
{
    return text_->toPlainText();
}

void ReminderWindow::SetJob(const Job& job)
{
    job_ = job;
    SetText(job.text);
}

void ReminderWindow::PutOff()
{
    emit PutOffChosen(job_, ChosenMinutes());
    Close();
}

int ReminderWindow::ChosenMinutes() const
{
    return ChosenPutOffMinutes(*delays_);
}

void ReminderWindow::hideEvent(QHideEvent* e)
{
    DialogWindow::hideEvent(e);
    emit Closed();
}

void ReminderWindow::ShowReminder()
{
    // Shown without a loop of its own: nothing waits for the user to close it.
    if (!isVisible()) show();
    raise();
    activateWindow();
    emit ReminderShown(Text());
}

}  // namespace sched
