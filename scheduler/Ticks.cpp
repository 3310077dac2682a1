#include "scheduler/Ticks.h"

#include <cmath>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Errors.h"
#include "platform/HandlerGuard.h"
#include "platform/Hot.h"
#include "platform/Services.h"
#include "scheduler/Unit6.h"

namespace sched {
namespace {

// Seconds since the date value's origin, the fraction of a second dropped.
PLAT_EVERY_SECOND std::int64_t SecondOf(DateTime t)
{
    return std::llround(t * 86400000.0) / 1000;
}

TimeKey KeyOfSecond(std::int64_t second)
{
    const int ofDay = static_cast<int>(second % 86400);
    return MakeTimeKey(ofDay / 3600, ofDay / 60 % 60, ofDay % 60);
}

[[noreturn]] void Fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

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

void OpenAndPlay(plat::ISoundPlayer& player)
{
    player.Open();
    player.Play();
}

void RunShutdownScript()
{
    const QString path = ShutdownScriptPath();
    plat::IShell& shell = *plat::Svc().shell;
    if (!shell.FileExists(path)) Fail(QStringLiteral("定时关机无法执行：找不到关机脚本“%1”。").arg(path));
    if (!shell.RunScript(path)) Fail(QStringLiteral("定时关机无法执行：关机脚本“%1”未能运行。").arg(path));
}

// The command line names one existing file: start that file. Otherwise the
// text is split into program and arguments as a shell splits words (quotes
// respected) and started without a shell.
void StartCommandLine(const QString& commandLine)
{
    plat::IShell& shell = *plat::Svc().shell;
    QString program;
    QStringList args;
    if (shell.FileExists(commandLine)) {
        program = commandLine;
    } else {
        args = plat::SplitCommandLine(commandLine);
        if (!args.isEmpty()) program = args.takeFirst();
    }
    if (program.isEmpty() || !shell.StartProgram(program, args))
        Fail(QStringLiteral("定时开启无法执行：程序“%1”未能启动。").arg(commandLine));
}

}  // namespace

QString ShutdownScriptPath()
{
    return plat::ProgramDir() + QStringLiteral("/down.bat");
}

void RunAction(JobKind kind, ScheduleBank& bank, QString programPath)
{
    switch (kind) {
    case JobKind::Alarm:
        if (Attempt([] { OpenAndPlay(*Form1->MediaPlayer1); })) bank.AlarmRinging = 1;
        break;
    case JobKind::Shutdown:
        Attempt(RunShutdownScript);
        break;
    case JobKind::Reminder:
        // A reminder sound that cannot be played is reported, and the
        // reminder is still shown.
        Attempt([] { OpenAndPlay(*Form1->MediaPlayer2); });
        if (Form6) Form6->ShowReminder();
        break;
    case JobKind::Launch:
        Attempt([&] { StartCommandLine(programPath); });
        break;
    }
}

PLAT_EVERY_SECOND void CountdownTick(ScheduleBank& bank, const StillActive& stillActive)
{
    for (JobKind kind : kTickOrder) {
        if (stillActive && !stillActive()) return;
        JobSlot& slot = bank.Slot(kind, JobMode::Countdown);
        if (slot.state != Armed) continue;
        if (--slot.value > 0) continue;
        // Spent before the action: a tick nested in the action's modal loop
        // must not fire it again.
        slot.state = Spent;
        RunAction(kind, bank, slot.programPath);
    }
}

PLAT_EVERY_SECOND void FixedTimeTick(ScheduleBank& bank, const StillActive& stillActive)
{
    const std::int64_t previous = bank.LastCheckedSecond;
    for (JobKind kind : kTickOrder) {
        if (stillActive && !stillActive()) return;
        JobSlot& slot = bank.Slot(kind, JobMode::FixedTime);
        if (slot.state != Armed) continue;
        // The clock is read anew for every armed slot: an earlier action may
        // have waited in a modal window.
        const std::int64_t now = SecondOf(plat::Now());
        bank.LastCheckedSecond = now;
        const std::int64_t gap = now - previous;
        const std::int64_t first = gap >= 1 && gap <= kCatchUpSeconds ? previous + 1 : now;
        bool due = false;
        for (std::int64_t s = first; s <= now && !due; ++s) due = KeyOfSecond(s) == slot.value;
        if (!due) continue;
        slot.state = Spent;
        RunAction(kind, bank, slot.programPath);
    }
}

}  // namespace sched
