#include "scheduler/ShutdownWarning.h"

#include "platform/services/Services.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/model/Ticks.h"

namespace sched {

QString ShutdownWarningText(int seconds)
{
    return QStringLiteral("计算机将在 %1 秒后关机。").arg(seconds);
}

ShutdownWarning::ShutdownWarning()
    : DialogWindow({QStringLiteral("即将关机"),
                    QStringLiteral("定时关机"),
                    QStringLiteral("Label7"),
                    {250, 130},
                    plat::kDialogColor,
                    224,
                    22})
{
    setObjectName(QStringLiteral("ShutdownWarning"));
    setAccessibleName(QStringLiteral("即将关机"));
    plat::Panel* body = plat::MakeBody(this);

    auto* icon = plat::Place(new plat::ImageBox(body), "Image1", {12, 12, 33, 33});
    icon->LoadPicture(QStringLiteral(":/assets/warning.png"));
    countdown_ =
        plat::MakeLabel(body, "ShutdownCountdown", {56, 12, 186, 16}, ShutdownWarningText(kSeconds), kBlack, true);
    plat::MakeLabel(body, "ShutdownHint", {56, 34, 186, 16}, QStringLiteral("请先保存未保存的工作。"));

    QPushButton* now = plat::MakeButton(body, "PowerOffNow", {36, 66, 80, 25}, QStringLiteral("立即关机"));
    QPushButton* cancel = plat::MakeButton(body, "CancelPowerOff", {134, 66, 80, 25}, QStringLiteral("取消关机"));
    now->setAccessibleName(QStringLiteral("立即关机"));
    cancel->setAccessibleName(QStringLiteral("取消关机"));
    plat::Connect(now, &QPushButton::clicked, this, [this] {
        End();
        Close();
        emit PowerOffDue();
    });
    plat::Connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    // Enter and the keyboard's first stop are on 取消关机, never on 立即关机.
    SetFirstField([cancel] { return cancel; });
    SetOkButton(cancel);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("ShutdownCountdownTimer"));
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    plat::Connect(timer_, &QTimer::timeout, this, [this] { Count(); });

    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
}

void ShutdownWarning::Begin()
{
    if (!deadline_) deadline_ = plat::BootMs() + std::int64_t(kSeconds) * 1000;
    Count();
    if (!deadline_) return;
    show();
    raise();
}

bool ShutdownWarning::Cancel()
{
    if (!deadline_) return false;
    End();
    Close();
    return true;
}

void ShutdownWarning::End()
{
    deadline_.reset();
    timer_->stop();
}

void ShutdownWarning::Count()
{
    if (!deadline_) return;
    const std::int64_t left = *deadline_ - plat::BootMs();
    if (left > 0) {
        secondsShown_ = int((left + 999) / 1000);
        countdown_->setText(ShutdownWarningText(secondsShown_));
        // Wakes when the shown second has run out.
        timer_->start(int(left - std::int64_t(secondsShown_ - 1) * 1000));
        return;
    }
    secondsShown_ = 0;
    End();
    Close();
    if (-left > std::int64_t(kMaxLateSeconds) * 1000) {
        const DateTime due = plat::Now() - double(-left) / 86400000.0;
        plat::PostMessage(QStringLiteral("提示"), MissedMessage(JobKind::Shutdown, due), plat::MsgIcon::Warning);
        return;
    }
    emit PowerOffDue();
}

void ShutdownWarning::hideEvent(QHideEvent* e)
{
    // Closed by the title strip's button or Escape: cancelled.
    End();
    DialogWindow::hideEvent(e);
}

}  // namespace sched
