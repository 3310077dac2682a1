#pragma once
// Actions of fired jobs that only note what was asked of them, in order, in
// the fakes' journal: "alarm", "reminder sound", "reminder [text]", "shutdown",
// "launch <command line>", "stop alarm", "power off", "cancel shutdown". An
// action can be made to fail, and a test can act while the reminder "is
// shown".
#include <QStringList>
#include <functional>
#include <set>
#include <stdexcept>
#include <utility>

#include "scheduler/JobActions.h"

class RecordingActions : public sched::JobActions {
public:
    explicit RecordingActions(QStringList& journal) : journal_(journal) {}

    // Names of actions that throw instead of running: "alarm", "reminder sound", "shutdown", "launch".
    std::set<QString> failing;
    std::function<void()> whileReminderShown;
    // Called as a launch starts, before it is noted.
    std::function<void()> onLaunch;

    void PlayAlarm(const sched::Job&) override { Note(QStringLiteral("alarm")); }
    void PlayReminderSound() override { Note(QStringLiteral("reminder sound")); }
    void Shutdown() override { Note(QStringLiteral("shutdown")); }
    void Launch(const QString& commandLine) override
    {
        if (onLaunch) onLaunch();
        Note(QStringLiteral("launch"), commandLine);
    }
    // Noted with the reminder's text when it has one.
    void ShowReminder(const sched::Job& job) override
    {
        journal_ << (job.text.isEmpty() ? QStringLiteral("reminder") : QStringLiteral("reminder ") + job.text);
        if (whileReminderShown) whileReminderShown();
    }
    void StopAlarmSound() override { journal_ << QStringLiteral("stop alarm"); }
    void PowerOff() override { journal_ << QStringLiteral("power off"); }
    // Whether a shutdown "is in its last minute": what CancelShutdown answers.
    bool shutdownCounting = false;
    // Noted only when it cancelled one.
    bool CancelShutdown() override
    {
        if (shutdownCounting) journal_ << QStringLiteral("cancel shutdown");
        return std::exchange(shutdownCounting, false);
    }

private:
    void Note(const QString& what, const QString& detail = {})
    {
        if (failing.count(what)) throw std::runtime_error((what + QStringLiteral(" failed")).toStdString());
        journal_ << (detail.isNull() ? what : what + QLatin1Char(' ') + detail);
    }

    QStringList& journal_;
};
