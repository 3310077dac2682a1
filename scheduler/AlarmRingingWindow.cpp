/*
 * Shows an alarm that has rung and turns the user's answer into signals; it does not touch the
 * sound itself. Ring stores the job and sets ringing_. Both buttons and the hiding of the window
 * lead to Silence, which clears the flag, closes the window and emits Silenced. PutOff emits its
 * own signal first and then takes the same path.
 */
#include "scheduler/AlarmRingingWindow.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/PutOffChoice.h"

namespace sched {

AlarmRingingWindow::AlarmRingingWindow()
    : DialogWindow({QStringLiteral("定时闹钟"),
                    QStringLiteral("定时闹钟"),
                    QStringLiteral("Label7"),
                    {250, 130},
                    plat::kDialogColor,
                    224,
                    22})
{
    setObjectName(QStringLiteral("AlarmRinging"));
    setAccessibleName(QStringLiteral("定时闹钟"));
    plat::Panel* body = plat::MakeBody(this);

    auto* icon = plat::Place(new plat::ImageBox(body), "Image1", {12, 12, 33, 33});
    icon->LoadPicture(QStringLiteral(":/assets/warning.png"));
    what_ = plat::MakeLabel(body, "AlarmWhat", {56, 12, 186, 16}, QString(), kBlack, true);
    plat::MakeLabel(body, "AlarmHint", {56, 34, 186, 16}, QStringLiteral("闹钟正在响。"));

    QPushButton* stop = plat::MakeButton(body, "StopRinging", {12, 66, 60, 25}, QStringLiteral("停止"));
    delays_ = MakePutOffDelays(body, {86, 66, 66, 25});
    QPushButton* later = plat::MakeButton(body, "PutOffAlarm", {158, 66, 80, 25}, QStringLiteral("稍后提醒"));
    stop->setAccessibleName(QStringLiteral("停止"));
    later->setAccessibleName(QStringLiteral("稍后提醒"));
    plat::Connect(stop, &QPushButton::clicked, this, [this] { Silence(); });
    plat::Connect(later, &QPushButton::clicked, this, [this] { PutOff(); });
    SetFirstField([stop] { return stop; });
    SetOkButton(stop);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void AlarmRingingWindow::Ring(const Job& job)
{
    // Kept as a copy, so the signals still carry the whole job after the scheduler's list has
    // changed.
    job_ = job;
    ringing_ = true;
    what_->setText(CameJobText(job));
    // Shown without a loop of its own: the ticks go on while it stands.
    if (!isVisible()) show();
    raise();
    activateWindow();
    emit Rang(job_);
}

void AlarmRingingWindow::Silence()
{
    if (!ringing_) return;
    // Cleared before Close, because hiding the window calls Silence again through hideEvent; that
    // second call returns at the check above, so Silenced goes out once for a ringing.
    ringing_ = false;
    Close();
    emit Silenced(job_);
}

void AlarmRingingWindow::PutOff()
{
    if (!ringing_) return;
    // Told before Silence, so that the delayed job is armed before the handling of Silenced ends
    // this ringing.
    emit PutOffChosen(job_, ChosenMinutes());
    Silence();
}

int AlarmRingingWindow::ChosenMinutes() const
{
    return ChosenPutOffMinutes(*delays_);
}

void AlarmRingingWindow::hideEvent(QHideEvent* e)
{
    // Closed by the title strip's button or Escape: silenced.
    Silence();
    DialogWindow::hideEvent(e);
}

}  // namespace sched
