#pragma once
// The scheduling dialogs and the reminder window on recording fakes of the
// services, with a scheduler of their own and no clock window; controls are
// reached by their object names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QStringList>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/services/fakes/FakeServices.h"
#include "scheduler/AlarmDialog.h"
#include "scheduler/JobActions.h"
#include "scheduler/LaunchDialog.h"
#include "scheduler/ReminderDialog.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/Scheduler.h"
#include "scheduler/ShutdownDialog.h"
#include "tests/scheduler/RecordingActions.h"
#include "tests/support/HeldJobs.h"

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The control of `window` called `name`; a missing one fails the test and
// ends it.
template <class T>
T* Find(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        const std::string where = window->objectName().toStdString() + "/" + name;
        ADD_FAILURE() << "no control " << where;
        throw std::logic_error("no control " + where);
    }
    return found;
}

// Clicks the button of `window` called `name`.
inline void Click(QWidget* window, const char* name)
{
    Find<QAbstractButton>(window, name)->click();
}

// The four dialogs and the reminder window, built on fresh fakes for each
// test case.
class DialogTest : public ::testing::Test {
protected:
    plat::FakeServices fakes;
    sched::Scheduler scheduler;
    plat::WindowSet windows;
    plat::LaterWindow<sched::ReminderWindow> reminderWindow{windows,
                                                            [] { return std::make_unique<sched::ReminderWindow>(); }};
    sched::Reminder reminder{reminderWindow};
    sched::ReminderDialog reminderDialog{scheduler};
    sched::ShutdownDialog shutdownDialog{scheduler};
    sched::AlarmDialog alarmDialog{scheduler};
    sched::LaunchDialog launchDialog{scheduler};
};
