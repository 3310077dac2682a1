#include "scheduler/StopCommands.h"

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "scheduler/DialogParts.h"

namespace sched {
namespace {

// Both banks, the square window's first.
std::array<ScheduleBank*, 2> Banks()
{
    return {&Form1->Bank, &Form2->Bank};
}

}  // namespace

QString StopMessage(JobKind kind)
{
    switch (kind) {
    case JobKind::Reminder: return QStringLiteral("定时提醒功能已关闭！");
    case JobKind::Shutdown: return QStringLiteral("定时关机功能已关闭！");
    case JobKind::Alarm: return QStringLiteral("闹钟定时已关闭！");
    case JobKind::Launch: return QStringLiteral("定时打开功能已关闭！");
    }
    return {};
}

void StopJobs(JobKind kind)
{
    for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
        bool stopped = false;
        for (ScheduleBank* bank : Banks()) {
            JobSlot& slot = bank->Slot(kind, mode);
            if (slot.state != Armed) continue;
            slot.state = Spent;
            stopped = true;
        }
        // The slots are stopped before the box opens: ticks go on meanwhile.
        if (stopped) Inform(StopMessage(kind));
    }
}

void StopAlarm()
{
    StopJobs(JobKind::Alarm);
    bool rang = false;
    for (ScheduleBank* bank : Banks()) rang = rang || bank->AlarmRinging == 1;
    // A player whose last opening failed has nothing to stop.
    if (rang && Form1->MediaPlayer1->IsOpen()) Form1->MediaPlayer1->Stop();
}

}  // namespace sched
