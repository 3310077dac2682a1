#include "scheduler/Ticks.h"

#include <QDateTime>
#include <functional>

#include "platform/widgets/HandlerGuard.h"
#include "platform/core/Hot.h"
#include "platform/services/Services.h"

namespace sched {
namespace {

// Runs `fn`; an error it throws is shown in the error box. True when it
// finished without one.
bool Attempt(const std::function<void()>& fn)
{
    bool done = false;
    plat::Guarded([&] {
        fn();
        done = true;
    });
    return done;
}

QString JobName(JobKind kind)
{
    switch (kind) {
    case JobKind::Reminder: return QStringLiteral("定时提醒");
    case JobKind::Shutdown: return QStringLiteral("定时关机");
    case JobKind::Alarm: return QStringLiteral("定时闹钟");
    case JobKind::Launch: return QStringLiteral("定时开启");
    }
    return {};
}

// Runs a job found due `lateMs` after its moment, or reports it missed.
void Fire(JobKind kind, ScheduleBank& bank, JobSlot& slot, JobActions& actions, std::int64_t lateMs)
{
    slot.state = Spent;
    if (lateMs <= std::int64_t(kMaxLateSeconds) * 1000) {
        RunJob(kind, bank, actions, slot.programPath);
        return;
    }
    const DateTime due = plat::Now() - double(lateMs) / 86400000.0;
    plat::PostMessage(QStringLiteral("提示"), MissedMessage(kind, due), plat::MsgIcon::Warning);
}

}  // namespace

QString MissedMessage(JobKind kind, DateTime due)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(due, y, mo, d);
    DecodeTime(due, h, mi, s, ms);
    const QDateTime when(QDate(y, mo, d), QTime(h, mi, s));
    return QStringLiteral("%1错过了预定时刻 %2，没有执行。")
        .arg(JobName(kind), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void RunJob(JobKind kind, ScheduleBank& bank, JobActions& actions, const QString& programPath)
{
    switch (kind) {
    case JobKind::Alarm:
        if (Attempt([&] { actions.PlayAlarm(); })) bank.alarmRinging = 1;
        break;
    case JobKind::Shutdown: Attempt([&] { actions.Shutdown(); }); break;
    case JobKind::Reminder:
        // A reminder sound that cannot be played is reported, and the
        // reminder is still shown.
        Attempt([&] { actions.PlayReminderSound(); });
        Attempt([&] { actions.ShowReminder(); });
        break;
    case JobKind::Launch: Attempt([&] { actions.Launch(programPath); }); break;
    }
}

PLAT_EVERY_SECOND void TickCountdowns(ScheduleBank& bank, JobActions& actions)
{
    const std::int64_t now = plat::BootMs();
    for (JobKind kind : kTickOrder) {
        JobSlot& slot = bank.Slot(kind, JobMode::Countdown);
        if (slot.state != Armed || now < slot.due) continue;
        Fire(kind, bank, slot, actions, now - slot.due);
    }
}

PLAT_EVERY_SECOND void TickFixedTimes(ScheduleBank& bank, JobActions& actions)
{
    const std::int64_t now = WallSecond(plat::Now());
    for (JobKind kind : kTickOrder) {
        JobSlot& slot = bank.Slot(kind, JobMode::FixedTime);
        if (slot.state != Armed || now < slot.due) continue;
        Fire(kind, bank, slot, actions, (now - slot.due) * 1000);
    }
}

}  // namespace sched
