#pragma once
// 定时任务: the window that lists every armed job, soonest first, one row
// each (kind, next moment with date and weekday, repeat, time left, and the
// reminder's text or the launch's program), where each job can be changed
// (修改: its kind's dialog, filled in with the job, changes it in place) or
// stopped (停止, for good when it repeats; no box asks first). It follows the
// jobs while it is shown: every change of them (armed in a dialog or from the
// command line, fired, stopped elsewhere), and the time left once a second;
// hidden, nothing of it ticks.
// From the keyboard: the arrows move between the rows, Delete or 停止 stops
// the chosen job, Enter or 修改 changes it, Escape closes. A screen reader
// gets a table named 定时任务 whose cells are named with the texts shown,
// under the column names.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <vector>

#include "platform/widgets/DialogWindow.h"
#include "platform/widgets/Timer.h"
#include "scheduler/Scheduler.h"

namespace sched {

class JobDialog;

// One row of the list, as shown.
struct JobListRow {
    JobId id = 0;
    QString kind;  // 定时闹钟
    QString next;  // 2027-01-04 星期一 7:00:00
    // 每天, 周六、周日; 倒计时; 稍后提醒 for a job put off; a 工作日 job whose
    // next run falls in a year without a schedule with the note after it:
    // 工作日（2027 年调休安排未公布，按法定节日和周一至周五计算）
    QString repeat;
    QString left;     // 2 小时 5 分
    QString payload;  // the reminder's text or the launch's program, on one line

    bool operator==(const JobListRow&) const = default;
};

// The next moment as the list shows it: "2027-01-04 星期一 7:00:00".
QString NextMomentText(QDate date, TimeOfDay at);

// The armed jobs of `scheduler` at `now`, soonest first (jobs due at the same
// moment in the order they were armed).
std::vector<JobListRow> JobListRows(const Scheduler& scheduler, WallMoment now);

class JobListWindow : public plat::DialogWindow {
    Q_OBJECT
public:
    // The columns of the table, in order.
    enum Column { KindColumn, NextColumn, RepeatColumn, LeftColumn, PayloadColumn, kColumns };

    // `dialogOf` gives the scheduling dialog of a kind (made when first asked).
    JobListWindow(Scheduler& scheduler, std::function<JobDialog&(JobKind)> dialogOf);

    // The job of the chosen row; 0 when none is chosen.
    JobId SelectedJob() const;
    // Chooses the row of job `id`; false when it is not listed.
    bool Select(JobId id);
    // 修改: opens the chosen job's dialog filled in with it, to change it.
    void ChangeChosen();
    // 停止: stops the chosen job and says so in the window's status line.
    void StopChosen();

    // Shows the jobs as they stand now.
    void Refresh();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SetCell(int row, int column, const QString& text);

    Scheduler& scheduler_;
    std::function<JobDialog&(JobKind)> dialogOf_;
    QTableWidget* table_;
    QLabel* empty_;
    QLabel* status_;
    QPushButton* change_;
    QPushButton* stop_;
    QPushButton* close_;
    plat::Timer* timer_;
};

}  // namespace sched
