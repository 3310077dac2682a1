#include "scheduler/ShutdownWarning.h"

#include <QApplication>
#include <vector>

#include "platform/desktop/Monitors.h"

#include "platform/desktop/WindowSystem.h"
#include "platform/services/Notifications.h"
#include "platform/services/Services.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/model/Ticks.h"

namespace sched {
namespace {

// The last minute's notification among the program's others.
const QString kNotificationKey = QStringLiteral("shutdown");

}  // namespace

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
    hint_ = plat::MakeLabel(body, "ShutdownHint", {56, 34, 186, 16}, QStringLiteral("请先保存未保存的工作。"));

    QPushButton* now = powerOffNow_ =
        plat::MakeButton(body, "PowerOffNow", {36, 66, 80, 25}, QStringLiteral("立即关机"));
    QPushButton* cancel = plat::MakeButton(body, "CancelPowerOff", {134, 66, 80, 25}, QStringLiteral("取消关机"));
    now->setAccessibleName(QStringLiteral("立即关机"));
    cancel->setAccessibleName(QStringLiteral("取消关机"));
    plat::Connect(now, &QPushButton::clicked, this, [this] { PowerOffNow(); });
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
    // Kept above stays below a focused fullscreen window in KWin.
    plat::ShowAsCriticalMessage(this);

    // Another window of the program shown, moved or resized: the warning
    // steps clear of it once Qt has placed it.
    standClear_ = new QTimer(this);
    standClear_->setSingleShot(true);
    standClear_->setInterval(0);
    plat::Connect(standClear_, &QTimer::timeout, this, [this] { StandClear(); });
    qApp->installEventFilter(this);
}

bool ShutdownWarning::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched != this && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() && isVisible())
            standClear_->start();
        break;
    default: break;
    }
    return DialogWindow::eventFilter(watched, event);
}

void ShutdownWarning::StandClear()
{
    if (!isVisible()) return;
    std::vector<QRect> taken;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible()) continue;
        // A menu or a tooltip closes by itself; the rest stay until the user closes them.
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        taken.push_back(w->frameGeometry());
    }
    const QRect area = plat::InstalledServices().desktop->MonitorAt(frameGeometry().center());
    const QPoint at = plat::ClearPlace(area, frameGeometry().size(), pos(), taken);
    if (at != pos()) move(at);
}

void ShutdownWarning::Begin()
{
    if (!deadline_) {
        waitingForPassword_ = false;
        hint_->setText(QStringLiteral("请先保存未保存的工作。"));
        powerOffNow_->show();
        deadline_ = plat::BootMs() + std::int64_t(kSeconds) * 1000;
        foundLateMs_.reset();
        dueAt_ = plat::Now();
        emit MinuteBegan();
        Notify(kSeconds);
    }
    Count();
    if (!deadline_) return;
    show();
    StandClear();
    KeepInFront();
}

void ShutdownWarning::PowerOffNow()
{
    End();
    Close();
    emit PowerOffDue();
}

void ShutdownWarning::Notify(int seconds)
{
    plat::INotifications* n = plat::InstalledServices().notifications;
    if (!n) return;
    n->Notify(kNotificationKey,
              {QStringLiteral("即将关机"),
               QStringLiteral("定时关机：计算机将在 %1 秒后关机。请先保存未保存的工作；"
                              "要取消，请点“取消关机”（在本通知或“即将关机”窗口中），或在时钟的菜单中选“停止关机”。")
                   .arg(seconds),
               true,
               QStringLiteral("system-shutdown"),
               // The warning's own buttons; 取消关机 first, for services
               // that show one action only.
               {{QStringLiteral("cancel"), QStringLiteral("取消关机"), [this] { Cancel(); }},
                {QStringLiteral("power-off"), QStringLiteral("立即关机"), [this] { PowerOffNow(); }}},
               // A service that keeps notifications a few seconds only
               // (UKUI's) shows it again while the minute counts.
               [this] {
                   if (deadline_) Notify(secondsShown_);
               }});
}

void ShutdownWarning::KeepInFront()
{
    if (!isVisible()) return;
    raise();
    // The window manager's urgency: the task bar and pagers flash it, and
    // window managers that allow it bring it above a fullscreen program.
    QApplication::alert(this);
}

void ShutdownWarning::WaitForPassword()
{
    End();
    waitingForPassword_ = true;
    countdown_->setText(QStringLiteral("正在等待输入密码以关机。"));
    hint_->setText(QStringLiteral("系统要求输入密码才能关机。"));
    powerOffNow_->hide();
    show();
    KeepInFront();
}

void ShutdownWarning::PasswordWaitEnded()
{
    if (!waitingForPassword_) return;
    waitingForPassword_ = false;
    Close();
}

bool ShutdownWarning::Cancel()
{
    if (waitingForPassword_) {
        waitingForPassword_ = false;
        Close();
        emit PasswordWaitCancelled();
        return true;
    }
    if (!deadline_) return false;
    End();
    Close();
    return true;
}

void ShutdownWarning::End()
{
    const bool wasCounting = deadline_.has_value();
    deadline_.reset();
    foundLateMs_.reset();
    timer_->stop();
    if (plat::INotifications* n = plat::InstalledServices().notifications) n->Withdraw(kNotificationKey);
    if (wasCounting) emit MinuteEnded();
}

void ShutdownWarning::Count()
{
    if (!deadline_) return;
    const std::int64_t left = *deadline_ - plat::BootMs();
    if (left > 0) {
        secondsShown_ = int((left + 999) / 1000);
        countdown_->setText(ShutdownWarningText(secondsShown_));
        StandClear();
        KeepInFront();
        // Wakes when the shown second has run out.
        timer_->start(int(left - std::int64_t(secondsShown_ - 1) * 1000));
        return;
    }
    secondsShown_ = 0;
    countdown_->setText(ShutdownWarningText(0));
    if (!foundLateMs_ && -left > kStallMs) {
        // Woken late: the clicks and menu choices made meanwhile are queued
        // behind this timer. They go first; a cancel among them ends the
        // minute before the decision.
        foundLateMs_ = -left;
        timer_->start(kInputGraceMs);
        return;
    }
    const std::int64_t lateMs = foundLateMs_.value_or(-left);
    End();
    Close();
    if (lateMs > std::int64_t(kMaxLateSeconds) * 1000) {
        plat::PostMessage(QStringLiteral("提示"), MissedJobText(JobKind::Shutdown, dueAt_), plat::MsgIcon::Warning);
        return;
    }
    emit PowerOffDue();
}

void ShutdownWarning::hideEvent(QHideEvent* e)
{
    // Closed by the title strip's button or Escape: cancelled.
    if (waitingForPassword_) {
        waitingForPassword_ = false;
        emit PasswordWaitCancelled();
    }
    End();
    DialogWindow::hideEvent(e);
}

}  // namespace sched
