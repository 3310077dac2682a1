#pragma once
// What the calendar window knows of the timed jobs, and what it asks for on
// a day: it shows which days carry jobs and names them, and offers to arm a
// reminder or an alarm on a day or to list that day's jobs. The program
// installs the answers; the calendar itself knows nothing of the scheduler.
#include <QDate>
#include <QStringList>
#include <functional>
#include <map>

class QWidget;

namespace calview {

// A day's jobs as the calendar names them, in the order they come on the
// day: "9:00 定时提醒：妈妈生日（农历每年）".
using JobLinesByDay = std::map<QDate, QStringList>;

struct DayJobs {
    // The days of [from, to] on which an armed job is next due or a repeating
    // job falls, each with the lines that name its jobs; days without any
    // are left out.
    std::function<JobLinesByDay(QDate from, QDate to)> linesIn;
    // "在这天提醒…", "在这天闹钟…", "查看这天的定时任务…": each opens its window
    // for `day` and returns it, so that the calendar stays open while that
    // window has the activation (null when none opened).
    std::function<QWidget*(QDate day)> remindOn;
    std::function<QWidget*(QDate day)> alarmOn;
    std::function<QWidget*(QDate day)> showJobsOn;
};

}  // namespace calview
