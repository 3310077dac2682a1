#include "scheduler/SystemActions.h"

#include <stdexcept>

#include "platform/desktop/CommandLine.h"
#include "platform/desktop/ProgramFiles.h"
#include "platform/services/PowerOff.h"
#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"

namespace sched {
namespace {

[[noreturn]] void Fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

}  // namespace

QString ShutdownScriptPath()
{
    return plat::ProgramDir() + QStringLiteral("/down.bat");
}

SystemActions::SystemActions(plat::SoundPlayer& alarmSound, plat::SoundPlayer& reminderSound,
                             ReminderWindow& reminderWindow, ShutdownWarning& shutdownWarning)
    : alarmSound_(alarmSound),
      reminderSound_(reminderSound),
      reminderWindow_(reminderWindow),
      shutdownWarning_(shutdownWarning)
{
    powerOffDue_ =
        plat::Connect(&shutdownWarning_, &ShutdownWarning::PowerOffDue, &shutdownWarning_, [this] { PowerOff(); });
}

SystemActions::~SystemActions()
{
    QObject::disconnect(powerOffDue_);
}

void SystemActions::PlayAlarm()
{
    alarmSound_.OpenAndPlay();
}

void SystemActions::PlayReminderSound()
{
    reminderSound_.OpenAndPlay();
}

void SystemActions::Shutdown()
{
    // In the program's folder or else the user's folder, as the shell sees them.
    plat::IShell& shell = *plat::Svc().shell;
    const plat::FileLookup script =
        plat::FindInFolders(QStringLiteral("down.bat"), plat::LookupFolders(plat::ProgramFileKind::Script),
                            [&shell](const QString& path) { return shell.FileExists(path); });
    if (!script.Found()) {
        shutdownWarning_.Begin();
        return;
    }
    if (!shell.RunScript(script.path))
        Fail(QStringLiteral("定时关机无法执行：关机脚本“%1”未能运行。").arg(script.path));
}

void SystemActions::PowerOff()
{
    plat::Svc().powerOff->PowerOff([](const QString& refusal) {
        if (refusal.isEmpty()) return;
        plat::PostMessage(QStringLiteral("提示"), QStringLiteral("定时关机无法执行：%1。").arg(refusal),
                          plat::MsgIcon::Error);
    });
}

bool SystemActions::CancelShutdown()
{
    return shutdownWarning_.Cancel();
}

void SystemActions::Launch(const QString& commandLine)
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

void SystemActions::ShowReminder()
{
    reminderWindow_.ShowReminder();
}

void SystemActions::StopAlarmSound()
{
    if (alarmSound_.IsOpen()) alarmSound_.Stop();
}

}  // namespace sched
