/*
 * Ties the alarm and reminder windows, their notifications and the scheduler together, so that an
 * answer given in a window or in a notification has the same effect. A window's signal that it
 * shows a job posts a notification, whose key is kept in alarmKey_ or reminderKey_; the signal
 * that it ended withdraws it. The notification's actions go through the window while it still
 * shows their job, and otherwise only withdraw the notification.
 */
#include "scheduler/CameJobAnswers.h"

#include "platform/services/Notifications.h"
#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/PutOffChoice.h"

namespace sched {
namespace {

plat::INotifications* Notifications()
{
    return plat::InstalledServices().notifications;
}

QString LaterLabel()
{
    return QStringLiteral("稍后提醒（%1 分钟）").arg(CameJobAnswers::kNotificationMinutes);
}

}  // namespace

CameJobAnswers::CameJobAnswers(Scheduler& scheduler, plat::LaterWindow<ReminderWindow>& reminder,
                               plat::LaterWindow<AlarmRingingWindow>& alarm)
    : scheduler_(scheduler), reminder_(reminder), alarm_(alarm)
{
    // The window is also the context of its connections, so they end with it. The lambdas hold a
    // bare `this`, so this object has to live as long as the windows can signal.
    alarm_.WhenMade([this](AlarmRingingWindow& window) {
        plat::Connect(&window, &AlarmRingingWindow::Rang, &window, [this](const Job& job) { AlarmRang(job); });
        plat::Connect(&window, &AlarmRingingWindow::PutOffChosen, &window,
                      [this](const Job& job, int minutes) { PutOff(job, minutes); });
        plat::Connect(&window, &AlarmRingingWindow::Silenced, &window, [this](const Job&) {
            Withdraw(alarmKey_);
            scheduler_.SilenceAlarm();
        });
    });
    reminder_.WhenMade([this](ReminderWindow& window) {
        plat::Connect(&window, &ReminderWindow::ReminderShown, &window,
                      [this, &window](const QString&) { ReminderShown(window.ShownJob()); });
        plat::Connect(&window, &ReminderWindow::PutOffChosen, &window,
                      [this](const Job& job, int minutes) { PutOff(job, minutes); });
        plat::Connect(&window, &ReminderWindow::Closed, &window, [this] { Withdraw(reminderKey_); });
    });
}

QString CameJobAnswers::NotificationKey(const Job& job)
{
    return KindArgument(job.kind) + QLatin1Char('-') + QString::number(job.id);
}

void CameJobAnswers::AlarmRang(const Job& job)
{
    // A second alarm rang over the first: the window shows the second only.
    Withdraw(alarmKey_);
    plat::INotifications* notifications = Notifications();
    // Without a notification service the key stays empty, and the window alone takes the answer.
    if (!notifications) return;
    alarmKey_ = NotificationKey(job);
    notifications->Notify(alarmKey_,
                          {JobName(job.kind),
                           CameJobText(job),
                           true,
                           QStringLiteral("alarm-symbolic"),
                           {{QStringLiteral("stop"), QStringLiteral("停止"), [this, job] { StopRinging(job); }},
                            {QStringLiteral("later"), LaterLabel(), [this, job] {
                                 // The fixed delay is armed here, not through the window's PutOff,
                                 // which would use the delay chosen in its box. StopRinging then
                                 // calls Silence, which emits no PutOffChosen, so the job is put
                                 // off only once.
                                 PutOff(job, kNotificationMinutes);
                                 StopRinging(job);
                             }}}});
}

void CameJobAnswers::ReminderShown(const Job& job)
{
    const QString key = NotificationKey(job);
    if (key == reminderKey_) return;  // the same reminder brought to the front
    Withdraw(reminderKey_);
    plat::INotifications* notifications = Notifications();
    if (!notifications) return;
    // Remembered so that showing the same reminder again returns at the comparison above and posts
    // no second notification.
    reminderKey_ = key;
    notifications->Notify(reminderKey_,
                          {JobName(job.kind),
                           job.text,
                           true,
                           QStringLiteral("dialog-information"),
                           {{QStringLiteral("close"), QStringLiteral("关闭"), [this, job] { CloseReminder(job); }},
                            {QStringLiteral("later"), LaterLabel(), [this, job] {
                                 PutOff(job, kNotificationMinutes);
                                 CloseReminder(job);
                             }}}});
}

void CameJobAnswers::PutOff(const Job& job, int minutes)
{
    if (!scheduler_.PutOff(job, minutes).Armed())
        plat::PostMessage(QStringLiteral("提示"), RefusalMessage(scheduler_), plat::MsgIcon::Warning);
}

void CameJobAnswers::StopRinging(const Job& job)
{
    AlarmRingingWindow* window = alarm_.IfMade();
    // The window may have moved on to another alarm. If alarm 3's notification is answered while
    // alarm 4 rings, the ids differ and alarm 4 goes on ringing.
    if (window && window->IsRinging() && window->RingingJob().id == job.id) {
        window->Silence();  // silences the sound and takes the notification away
        return;
    }
    // Withdraws only the key of this job: with alarmK_ey at "alarm-4", an answer for job 3 leaves
    // it standing.
    if (alarmKey_ == NotificationKey(job)) Withdraw(alarmKey_);
}

void CameJobAnswers::CloseReminder(const Job& job)
{
    ReminderWindow* window = reminder_.IfMade();
    if (window && window->IsShowing() && window->ShownJob().id == job.id) {
        window->Close();  // takes the notification away
        return;
    }
    if (reminderKey_ == NotificationKey(job)) Withdraw(reminderKey_);
}

void CameJobAnswers::Withdraw(QString& key)
{
    if (key.isEmpty()) return;
    if (plat::INotifications* notifications = Notifications()) notifications->Withdraw(key);
    // `key` refers to the member itself, so the notification is forgotten even when the service
    // has gone, and a repeated call returns at the first check.
    key.clear();
}

}  // namespace sched
