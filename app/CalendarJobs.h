#pragma once
// The timed jobs as the calendar window shows them, and its day menu's
// commands, on the program's scheduler and windows: which days of a month
// the armed jobs come on, the lines that name them ("9:00 定时提醒：妈妈生日
// （农历每年）"), and the reminder or alarm dialog or the job list opened
// for a day.
#include <QDate>
#include <QString>
#include <vector>

#include "calendar_view/DayJobs.h"
#include "scheduler/Scheduler.h"

namespace plat {
class DialogWindow;
}

namespace app {

class Program;

// The dates in [from, to] on which `job` comes: the date it is next due, and
// for a repeating time-of-day job every later date its repeat admits (by
// the scheduler's day facts), in order.
std::vector<QDate> DatesOfJob(const sched::Job& job, QDate from, QDate to, const sched::Scheduler& scheduler);

// The line that names `job` on a day of the calendar: the time of day (the
// seconds only when there are any), the job's name, the reminder's text or
// the launch's program, and how it repeats or is timed when it is not once:
// "9:00 定时提醒：妈妈生日（农历每年）", "7:00 定时闹钟（工作日）",
// "9:40:45 定时关机（倒计时）".
QString CalendarJobLine(const sched::Job& job, const sched::Scheduler& scheduler);

// The armed jobs of `scheduler` on the days of [from, to] that have any,
// each day's in the order of their times on it.
calview::JobLinesByDay JobLinesIn(const sched::Scheduler& scheduler, QDate from, QDate to);

// The ids of the jobs on `date`, in the order of their times on it.
std::vector<sched::JobId> JobsOn(const sched::Scheduler& scheduler, QDate date);

// Opens the scheduling dialog of `kind` (a reminder or an alarm) for a new
// job on `date`.
plat::DialogWindow& OpenDialogOnDate(Program& program, sched::JobKind kind, QDate date);

// Opens the job list with the first job of `date` chosen.
plat::DialogWindow& ShowJobsOnDate(Program& program, QDate date);

// What the calendar shows of the jobs of `program` and does on a day.
calview::DayJobs CalendarDayJobs(Program& program);

}  // namespace app
