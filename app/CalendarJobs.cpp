// The calendar window's days of the timed jobs, their lines, and the day
// menu's commands.
#include "app/CalendarJobs.h"

#include <algorithm>

#include "app/Program.h"
#include "scheduler/JobDialog.h"
#include "scheduler/JobListWindow.h"
#include "scheduler/model/WallClock.h"

namespace app {
namespace {

// The time of day at which `job` comes on its days.
sched::TimeOfDay TimeOnItsDays(const sched::Job& job, const sched::Scheduler& scheduler)
{
    // A FixedTime job carries its time of day. Any other job has only a due moment, which is
    // turned into local time in the scheduler's zone, with the milliseconds dropped.
    if (job.mode == sched::JobMode::FixedTime) return job.at;
    int h = 0, mi = 0, s = 0, ms = 0;
    DecodeTime(sched::LocalTimeOf(scheduler.DueOf(job), scheduler.Zone()), h, mi, s, ms);
    return {h, mi, s};
}

QString OneLine(QString text)
{
    // A line break in a reminder would split the job's single line in the calendar. simplified()
    // then also trims the ends and folds runs of spaces, so a text of blanks alone comes back
    // empty and CalendarJobLine leaves out its "：" part.
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    return text.simplified();
}

// A job with the time it comes at on its days.
struct TimedJob {
    // Points at the job in the scheduler's own list, so a TimedJob is good only while that list
    // stands unchanged.
    const sched::Job* job;
    int second;
};

}  // namespace

std::vector<QDate> DatesOfJob(const sched::Job& job, QDate from, QDate to, const sched::Scheduler& scheduler)
{
    // Only a FixedTime job can come on several dates; the other branch gives one date or none.
    if (job.mode == sched::JobMode::FixedTime) return sched::JobDates(job, from, to, scheduler.Facts());
    // A countdown comes on the local date of its deadline.
    const QDate due = sched::LocalDateOf(scheduler.DueOf(job), scheduler.Zone());
    // Both ends count, so a range with from equal to to asks about a single day, as JobsOn does.
    if (due >= from && due <= to) return {due};
    return {};
}

QString CalendarJobLine(const sched::Job& job, const sched::Scheduler& scheduler)
{
    const sched::TimeOfDay at = TimeOnItsDays(job, scheduler);
    // The hour is not padded but the minute is: 9, 5, 0 gives "9:05".
    QString line = at.second ? at.Text() : QStringLiteral("%1:%2").arg(at.hour).arg(at.minute, 2, 10, QLatin1Char('0'));
    line += QLatin1Char(' ') + sched::JobName(job.kind);
    const QString payload = job.kind == sched::JobKind::Reminder ? OneLine(job.text)
                            : job.kind == sched::JobKind::Launch ? OneLine(job.programPath)
                                                                 : QString();
    if (!payload.isEmpty()) line += QStringLiteral("：") + payload;
    QString how;
    // The order decides which note wins: a job that was put off reads 稍后提醒 even when it also
    // repeats. A fixed-time job that neither repeats nor was put off leaves this empty and gets no
    // brackets.
    if (job.putOff)
        how = QStringLiteral("稍后提醒");
    else if (job.mode == sched::JobMode::Countdown)
        how = sched::ModeName(sched::JobMode::Countdown);
    else if (job.repeat.Repeats())
        how = sched::RepeatName(job.repeat);
    if (!how.isEmpty()) line += QStringLiteral("（%1）").arg(how);
    return line;
}

calview::JobLinesByDay JobLinesIn(const sched::Scheduler& scheduler, QDate from, QDate to)
{
    std::map<QDate, std::vector<TimedJob>> days;
    for (const sched::Job& job : scheduler.Jobs().All()) {
        const int second = TimeOnItsDays(job, scheduler).SecondOfDay();
        // A day enters the map with its first job, so days without jobs are absent from the result
        // instead of holding empty lists.
        for (const QDate& date : DatesOfJob(job, from, to, scheduler)) days[date].push_back({&job, second});
    }
    calview::JobLinesByDay lines;
    for (auto& [date, jobs] : days) {
        // Jobs at the same second keep the order they have in the scheduler's list; JobsOn sorts
        // the same way, so its ids match these lines.
        std::stable_sort(jobs.begin(), jobs.end(),
                         [](const TimedJob& a, const TimedJob& b) { return a.second < b.second; });
        QStringList& day = lines[date];
        for (const TimedJob& timed : jobs) day << CalendarJobLine(*timed.job, scheduler);
    }
    return lines;
}

std::vector<sched::JobId> JobsOn(const sched::Scheduler& scheduler, QDate date)
{
    std::vector<TimedJob> jobs;
    for (const sched::Job& job : scheduler.Jobs().All())
        if (!DatesOfJob(job, date, date, scheduler).empty())
            jobs.push_back({&job, TimeOnItsDays(job, scheduler).SecondOfDay()});
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const TimedJob& a, const TimedJob& b) { return a.second < b.second; });
    std::vector<sched::JobId> ids;
    for (const TimedJob& timed : jobs) ids.push_back(timed.job->id);
    return ids;
}

plat::DialogWindow& OpenDialogOnDate(Program& program, sched::JobKind kind, QDate date)
{
    sched::JobDialog& dialog = program.DialogOf(kind);
    // The time of day on that date; the repeat menu names the date's own
    // 每月, 每年 and lunar repeats.
    dialog.ChooseDate(date);
    dialog.ShowInFront();
    return dialog;
}

plat::DialogWindow& ShowJobsOnDate(Program& program, QDate date)
{
    sched::JobListWindow& list = program.JobListWindow();
    // Shown first: the showing reads the jobs as they stand.
    list.ShowInFront();
    // The first id belongs to the earliest job of the day. On a day without jobs nothing is
    // selected and the list is merely shown.
    const std::vector<sched::JobId> ids = JobsOn(program.Scheduler(), date);
    if (!ids.empty()) list.Select(ids.front());
    return list;
}

calview::DayJobs CalendarDayJobs(Program& program)
{
    const sched::Scheduler& scheduler = program.Scheduler();
    // The functions hold references to the program and its scheduler, so the result must not
    // outlive them. The jobs are read at each call, so nothing here goes stale when they change.
    return {
        .linesIn = [&scheduler](QDate from, QDate to) { return JobLinesIn(scheduler, from, to); },
        .remindOn = [&program](QDate day) -> QWidget* {
            return &OpenDialogOnDate(program, sched::JobKind::Reminder, day);
        },
        .alarmOn = [&program](QDate day) -> QWidget* { return &OpenDialogOnDate(program, sched::JobKind::Alarm, day); },
        .showJobsOn = [&program](QDate day) -> QWidget* { return &ShowJobsOnDate(program, day); },
    };
}

}  // namespace app
