#pragma once
// Actions of fired jobs that only note what was asked of them, in order, in
// the fakes' journal: "alarm", "reminder sound", "reminder", "script",
// "launch <command line>", "stop alarm". An action can be made to fail, and a
// test can act while the reminder "is shown".
#include <QStringList>
#include <functional>
#include <set>
#include <stdexcept>

#include "scheduler/JobActions.h"

class RecordingActions : public sched::JobActions {
public:
    explicit RecordingActions(QStringList& journal) : journal_(journal) {}

    // Names of actions that throw instead of running: "alarm", "reminder sound", "script", "launch".
    std::set<QString> failing;
    std::function<void()> whileReminderShown;
    // Called as a launch starts, before it is noted.
    std::function<void()> onLaunch;

    void PlayAlarm() override { Note(QStringLiteral("alarm")); }
    void PlayReminderSound() override { Note(QStringLiteral("reminder sound")); }
    void RunShutdownScript() override { Note(QStringLiteral("script")); }
    void Launch(const QString& commandLine) override
    {
        if (onLaunch) onLaunch();
        Note(QStringLiteral("launch"), commandLine);
    }
    void ShowReminder() override
    {
        journal_ << QStringLiteral("reminder");
        if (whileReminderShown) whileReminderShown();
    }
    void StopAlarmSound() override { journal_ << QStringLiteral("stop alarm"); }

private:
    void Note(const QString& what, const QString& detail = {})
    {
        if (failing.count(what)) throw std::runtime_error((what + QStringLiteral(" failed")).toStdString());
        journal_ << (detail.isNull() ? what : what + QLatin1Char(' ') + detail);
    }

    QStringList& journal_;
};
