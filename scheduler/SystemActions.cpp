#include "scheduler/SystemActions.h"

#include <QScopedValueRollback>
#include <stdexcept>

#include "platform/desktop/CommandLine.h"
#include "platform/desktop/ProgramFiles.h"
#include "platform/services/PowerOff.h"
#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/Messages.h"

namespace sched {
namespace {

[[noreturn]] void Fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

}  // namespace

QString ScriptFailure(const QString& path, DateTime due, int status, const QString& errors)
{
    // sh's word for a command it cannot find: a Windows batch file's
    // commands ("@echo off") or a misspelt one.
    const bool commandsUnknown = errors.contains(QStringLiteral("not found"));
    if (status == 0 && !commandsUnknown) return {};
    QString text = QStringLiteral("定时关机（预定 %1）的关机脚本“%2”").arg(DateTimeText(due), path);
    if (status < 0)
        text += QStringLiteral("被终止，没有正常结束。");
    else if (status > 0)
        text += QStringLiteral("出错，退出状态 %1。").arg(status);
    else
        text += QStringLiteral("中有无法执行的命令。");
    if (commandsUnknown)
        text += QStringLiteral("它要由 /bin/sh 执行，须是 shell 脚本（Windows 的批处理命令在这里不能用）。");
    if (!errors.isEmpty()) text += QStringLiteral("\n错误输出：\n") + errors;
    return text;
}

QString ShutdownScriptPath()
{
    return plat::ProgramDir() + QStringLiteral("/down.bat");
}

SystemActions::SystemActions(plat::SoundPlayer& alarmSound, plat::SoundPlayer& reminderSound, Reminder& reminder,
                             plat::LaterWindow<ShutdownWarning>& shutdownWarning)
    : alarmSound_(alarmSound), reminderSound_(reminderSound), reminder_(reminder), shutdownWarning_(shutdownWarning)
{
    shutdownWarning_.WhenMade([this](ShutdownWarning& warning) {
        powerOffDue_ = plat::Connect(&warning, &ShutdownWarning::PowerOffDue, &warning, [this] { PowerOff(); });
        // The login manager's request for the password cannot be withdrawn:
        // the user is told where it stands.
        passwordWaitCancelled_ = plat::Connect(&warning, &ShutdownWarning::PasswordWaitCancelled, &warning, [] {
            plat::PostMessage(QStringLiteral("提示"),
                              QStringLiteral("定时关机已不再等待密码。系统的密码窗口如果还在，请在其中点“取消”："
                                             "在那里输入密码仍会关机。"),
                              plat::MsgIcon::Information);
        });
    });
}

SystemActions::~SystemActions()
{
    QObject::disconnect(powerOffDue_);
    QObject::disconnect(passwordWaitCancelled_);
}

void SystemActions::PlayAlarm(const Job& job)
{
    try {
        alarmSound_.OpenAndPlay();
    } catch (...) {
        if (alarmWindow_) alarmWindow_->Get().Ring(job);
        throw;
    }
    if (alarmWindow_) alarmWindow_->Get().Ring(job);
}

void SystemActions::PlayReminderSound()
{
    reminderSound_.OpenAndPlay();
}

void SystemActions::Shutdown()
{
    // In the program's folder or else the user's folder, as the shell sees them.
    plat::IShell& shell = *plat::InstalledServices().shell;
    const plat::FileLookup script =
        plat::FindInFolders(QStringLiteral("down.bat"), plat::LookupFolders(plat::ProgramFileKind::Script),
                            [&shell](const QString& path) { return shell.FileExists(path); });
    if (!script.Found()) {
        shutdownWarning_->Begin();
        return;
    }
    // Two shutdown jobs due at the same moment (a countdown and a time of
    // day) run the script once.
    const std::int64_t now = plat::BootMs();
    if (lastScriptMs_ && now - *lastScriptMs_ < kSameMomentMs) return;
    lastScriptMs_ = now;
    const DateTime due = plat::Now();
    const QString path = script.path;
    const bool started = shell.RunScript(path, [path, due](int status, const QString& errors) {
        const QString failure = ScriptFailure(path, due, status, errors);
        if (!failure.isEmpty()) plat::PostMessage(QStringLiteral("提示"), failure, plat::MsgIcon::Error);
    });
    if (!started) Fail(QStringLiteral("定时关机无法执行：关机脚本“%1”未能运行。").arg(path));
}

void SystemActions::PowerOff()
{
    const DateTime due = shutdownWarning_->DueAt();
    plat::InstalledServices().powerOff->PowerOff(
        [this, due](const QString& refusal) {
            const bool askedForPassword = shutdownWarning_->WaitingForPassword();
            shutdownWarning_->PasswordWaitEnded();
            if (refusal.isEmpty()) return;
            // Named by the moment the user set, when a last minute ran.
            const QString job =
                due > 0 ? QStringLiteral("定时关机（预定 %1）").arg(DateTimeText(due)) : QStringLiteral("定时关机");
            // Given up while the system still asks: its password window may remain.
            const QString still =
                askedForPassword ? QStringLiteral("系统的密码窗口如果还在，在那里输入密码仍会关机。") : QString();
            plat::PostMessage(QStringLiteral("提示"), QStringLiteral("%1无法执行：%2。%3").arg(job, refusal, still),
                              plat::MsgIcon::Error);
        },
        [this] { shutdownWarning_->WaitForPassword(); });
}

bool SystemActions::CancelShutdown()
{
    // No last minute has ever counted when its window was never made.
    ShutdownWarning* warning = shutdownWarning_.IfMade();
    return warning && warning->Cancel();
}

void SystemActions::Launch(const QString& commandLine)
{
    plat::IShell& shell = *plat::InstalledServices().shell;
    QString program;
    QStringList args;
    if (shell.FileExists(commandLine)) {
        program = commandLine;
    } else {
        args = plat::SplitCommandLine(commandLine);
        if (!args.isEmpty()) program = args.takeFirst();
    }
    const QString why = program.isEmpty() ? plat::WhyNotStartable(program) : shell.StartProgram(program, args);
    if (!why.isEmpty()) Fail(QStringLiteral("定时开启无法执行：程序“%1”未能启动（%2）。").arg(commandLine, why));
}

void SystemActions::ShowReminder(const Job& job)
{
    reminder_.Show(job);
}

void SystemActions::StopAlarmSound()
{
    // The window's closing asks for the silence again: it is given once.
    if (silencing_) return;
    const QScopedValueRollback silencing(silencing_, true);
    if (alarmSound_.IsOpen()) alarmSound_.Stop();
    if (AlarmRingingWindow* window = alarmWindow_ ? alarmWindow_->IfMade() : nullptr) window->Silence();
}

}  // namespace sched
