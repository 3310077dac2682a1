/*
 * Lists the scheduler's jobs, soonest due first, and lets the user change or stop the chosen one.
 * JobListRows turns the jobs into rows of text, and Refresh writes them into the table and settles
 * the selection, the buttons and the timer. Refresh runs on showing, on timer ticks, on job
 * changes while the window is visible and after a stop. Each row carries its job's id under
 * Qt::UserRole in KindColumn, so actions find the job by id and not by its place.
 */
#include "scheduler/JobListWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>

#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"
#include "scheduler/JobDialog.h"
#include "scheduler/SystemZone.h"
#include "scheduler/model/JobCommand.h"

namespace sched {
namespace {

constexpr int kWidth = 680;
constexpr int kHeight = 300;

// One line: line breaks and tabs become blanks.
QString OneLine(QString text)
{
    // Works on the by-value copy and replaces one character with one, so "\r\n" becomes two
    // blanks.
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    return text;
}

// The local date and time of day that `moment` shows.
std::pair<QDate, TimeOfDay> LocalOf(WallMoment moment, const ZoneRules& zone)
{
    // `ms` is there only because DecodeTime fills it; TimeOfDay is given whole seconds.
    int y, mo, d, h, mi, s, ms;
    const DateTime local = LocalTimeOf(moment, zone);
    DecodeDate(local, y, mo, d);
    DecodeTime(local, h, mi, s, ms);
    return {QDate(y, mo, d), TimeOfDay{h, mi, s}};
}

// A fixed-time job shows its own date and time, while a countdown shows the local date and time on
// which its due moment falls. The time left is counted from `due` in both cases.
JobListRow RowOf(const Job& job, WallMoment due, WallMoment now, const ZoneRules& zone,
                 const WorkingDayRule& workingDays)
{
    JobListRow row;
    row.id = job.id;
    row.kind = JobName(job.kind);
    if (job.mode == JobMode::FixedTime) {
        row.next = NextMomentText(job.date, job.at);
    } else {
        const auto [date, at] = LocalOf(due, zone);
        row.next = NextMomentText(date, at);
    }
    // Asked before the mode, so a job that was put off is shown as such whatever its mode is.
    if (job.putOff)
        row.repeat = QStringLiteral("稍后提醒");
    else if (job.mode == JobMode::Countdown)
        row.repeat = ModeName(JobMode::Countdown);
    else
        row.repeat = RepeatName(job.repeat);
    // Added to whichever text was chosen above, so a put-off job with a fixed time can carry a
    // note too.
    if (job.mode == JobMode::FixedTime)
        if (const QString note = JobDateNote(job.repeat, job.date, workingDays); !note.isEmpty())
            row.repeat += QStringLiteral("（%1）").arg(note);
    row.left = TimeLeftText(now, due);
    if (job.kind == JobKind::Reminder) row.payload = OneLine(job.text);
    if (job.kind == JobKind::Launch) row.payload = OneLine(job.programPath);
    return row;
}

}  // namespace

QString NextMomentText(QDate date, TimeOfDay at)
{
    return QStringLiteral("%1 %2 %3").arg(date.toString(Qt::ISODate), WeekdayName(date), at.Text());
}

std::vector<JobListRow> JobListRows(const Scheduler& scheduler, WallMoment now)
{
    // Keeps the due moment beside the job, so that sorting does not work it out again at each
    // comparison. The pointers lead to the scheduler's jobs, so its list must not change before
    // the rows are built.
    struct Due {
        const Job* job;
        WallMoment due;
    };
    std::vector<Due> jobs;
    for (const Job& job : scheduler.Jobs().All()) jobs.push_back({&job, scheduler.DueOf(job)});
    // Stable, so jobs due at the same moment keep the scheduler's order and do not swap places
    // between refreshes.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Due& a, const Due& b) { return a.due < b.due; });
    std::vector<JobListRow> rows;
    rows.reserve(jobs.size());
    for (const Due& due : jobs)
        rows.push_back(RowOf(*due.job, due.due, now, scheduler.Zone(), scheduler.WorkingDays()));
    return rows;
}

JobListWindow::JobListWindow(Scheduler& scheduler, std::function<JobDialog&(JobKind)> dialogOf)
    : DialogWindow({QStringLiteral("定时任务"),
                    QStringLiteral("定时任务"),
                    QStringLiteral("Label7"),
                    {kWidth, kHeight},
                    plat::kDialogColor,
                    kWidth - 25,
                    22}),
      scheduler_(scheduler),
      dialogOf_(std::move(dialogOf))
{
    setObjectName(QStringLiteral("JobListWindow"));
    setAccessibleName(QStringLiteral("定时任务"));
    plat::Panel* body = plat::MakeBody(this);
    // The title strip takes 26 of the 300 pixels and leaves 274. The table then runs from 8 to 226
    // (274 - 56 = 218 high), and the buttons start at 274 - 34 = 240.
    const int bodyHeight = kHeight - 26;

    table_ = plat::Place(new QTableWidget(0, kColumns, body), "JobTable", {8, 8, kWidth - 16, bodyHeight - 56});
    table_->setFont(plat::BodyFont());
    table_->setAccessibleName(QStringLiteral("定时任务"));
    table_->setHorizontalHeaderLabels({QStringLiteral("任务"), QStringLiteral("下次时间"), QStringLiteral("重复"),
                                       QStringLiteral("剩余时间"), QStringLiteral("内容")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the buttons; the arrows move within it.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->setCornerButtonEnabled(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* header = table_->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    // One width for each column before PayloadColumn; a column added there needs a width here, or
    // the loop reads past the array. They sum to 476 of the table's 664 pixels, and the last
    // column stretches over the rest.
    const int widths[] = {72, 212, 96, 96};
    for (int column = 0; column < PayloadColumn; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, widths[column]);
    }
    header->setStretchLastSection(true);

    // Lies exactly where the table is, since Refresh shows one or the other.
    empty_ = plat::MakeLabel(body, "NoJobs", table_->geometry(), QStringLiteral("没有设定的定时任务。"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->hide();

    const int buttonTop = bodyHeight - 34;
    // Each button takes 82 pixels, 74 and a gap of 8, so the three start at 434, 516 and 598 and
    // end at 672, level with the table. The status text is 410 wide and ends at 418, clear of the
    // first.
    status_ = plat::MakeLabel(body, "JobListStatus", {8, buttonTop - 5, kWidth - 16 - 3 * 82 - 8, 36}, QString());
    status_->setWordWrap(true);
    change_ = plat::MakeButton(body, "ChangeJob", {kWidth - 8 - 3 * 82 + 8, buttonTop, 74, 25}, QStringLiteral("修改"));
    stop_ = plat::MakeButton(body, "StopJob", {kWidth - 8 - 2 * 82 + 8, buttonTop, 74, 25}, QStringLiteral("停止"));
    close_ = plat::MakeButton(body, "CloseJobList", {kWidth - 8 - 82 + 8, buttonTop, 74, 25}, QStringLiteral("关 闭"));
    change_->setToolTip(QStringLiteral("在选中任务的设定窗口中修改它（Enter）"));
    stop_->setToolTip(QStringLiteral("停止选中的任务；重复的任务以后也不再执行（Delete）"));
    plat::Connect(change_, &QPushButton::clicked, this, [this] { ChangeChosen(); });
    plat::Connect(stop_, &QPushButton::clicked, this, [this] { StopChosen(); });
    plat::Connect(close_, &QPushButton::clicked, this, [this] { Close(); });
    plat::Connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { ChangeChosen(); });
    SetOkButton(change_);
    // A function and not a fixed widget, because the answer depends on the rows at that time: an
    // empty table is hidden and cannot take the keyboard.
    SetFirstField([this]() -> QWidget* { return table_->rowCount() > 0 ? static_cast<QWidget*>(table_) : close_; });

    timer_ = new plat::Timer(this);
    timer_->setObjectName(QStringLiteral("JobListTimer"));
    plat::Connect(timer_, &plat::Timer::Ticked, this, [this] { Refresh(); });

    // Every change of the jobs, while the window is shown; a hidden window
    // reads them when it is next shown.
    scheduler_.OnJobsChanged([window = QPointer<JobListWindow>(this)] {
        if (window && window->isVisible()) plat::Guarded([&] { window->Refresh(); });
    });
    Refresh();
}

JobId JobListWindow::SelectedJob() const
{
    const int row = table_->currentRow();
    // A cell can be current without its row being selected, so both are checked. 0 stands for no
    // job, and callers test for it.
    if (row < 0 || !table_->selectionModel()->isRowSelected(row, {})) return 0;
    const QTableWidgetItem* item = table_->item(row, KindColumn);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

bool JobListWindow::Select(JobId id)
{
    for (int row = 0; row < table_->rowCount(); ++row)
        if (table_->item(row, KindColumn)->data(Qt::UserRole).toInt() == id) {
            // Keeps the current column, so following a job to another row does not move the user
            // sideways; currentColumn is -1 when no cell is current, hence the max.
            table_->setCurrentCell(row, std::max(0, table_->currentColumn()));
            return true;
        }
    return false;
}

void JobListWindow::SetCell(int row, int column, const QString& text)
{
    QTableWidgetItem* item = table_->item(row, column);
    if (!item) {
        // Items are made on first use and then reused. The flags leave out editing, and the table
        // takes ownership in setItem.
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(row, column, item);
    }
    // Most cells stay the same from one tick to the next, and this spares them a needless update.
    if (item->text() == text) return;
    item->setText(text);
    // What does not fit shows whole when the pointer rests on it.
    if (column == RepeatColumn || column == PayloadColumn) item->setToolTip(text);
}

void JobListWindow::Refresh()
{
    const std::vector<JobListRow> rows = JobListRows(scheduler_, WallNow());
    // The selection is read before setRowCount, which may remove the very row it stands on.
    const JobId selected = SelectedJob();
    const int selectedRow = table_->currentRow();
    const int rowCount = int(rows.size());
    // Rows that remain keep their items and selection, so until the check below the selection
    // belongs to a row number, not to a job.
    table_->setRowCount(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        const JobListRow& shown = rows[row];
        SetCell(row, KindColumn, shown.kind);
        SetCell(row, NextColumn, shown.next);
        SetCell(row, RepeatColumn, shown.repeat);
        SetCell(row, LeftColumn, shown.left);
        SetCell(row, PayloadColumn, shown.payload);
        table_->item(row, KindColumn)->setData(Qt::UserRole, shown.id);
    }
    // The chosen job stays chosen wherever it moved; when it went, the row
    // now in its place is chosen, so that Delete pressed again stops the next.
    if (rowCount > 0 && !(selected && SelectedJob() == selected)) {
        // With jobs 5, 7 and 9 and job 7 chosen in row 1, stopping 7 leaves two rows and clamp(1,
        // 0, 1) picks row 1, now job 9. Had 9 been stopped from row 2, the clamp gives row 1, job
        // 7. With no current row, -1 becomes 0, the first row.
        if (!(selected && Select(selected)))
            table_->setCurrentCell(std::clamp(selectedRow, 0, rowCount - 1), std::max(0, table_->currentColumn()));
    }
    const bool any = rowCount > 0;
    // Asked before the table is hidden, since hiding a widget takes the focus from it.
    const bool hadFocus = table_->hasFocus();
    table_->setVisible(any);
    empty_->setVisible(!any);
    change_->setEnabled(any);
    stop_->setEnabled(any);
    if (!any && hadFocus) close_->setFocus();
    // The time left changes every second; nothing ticks while hidden.
    timer_->SetEnabled(any && isVisible());
}

void JobListWindow::ChangeChosen()
{
    const Job* job = scheduler_.Jobs().Find(SelectedJob());
    if (!job) return;
    // Copied, so that making and filling the dialog does not depend on a pointer into the
    // scheduler's list.
    const Job chosen = *job;
    JobDialog& dialog = dialogOf_(chosen.kind);
    // Filled before it is brought up, so the dialog appears with this job's values and its OK
    // changes this job.
    dialog.ChangeJob(chosen);
    dialog.ShowInFront();
}

void JobListWindow::StopChosen()
{
    const JobId id = SelectedJob();
    if (!id) return;
    // The rows follow at once (OnJobsChanged); what was stopped is said here,
    // without a box to answer.
    const QString said = scheduler_.StopJob(id);
    status_->setText(said);
    Refresh();
}

void JobListWindow::showEvent(QShowEvent* e)
{
    // What was said about an earlier stop does not greet the user at the next opening.
    status_->clear();
    Refresh();
    DialogWindow::showEvent(e);
    // Set from the row count alone, since the window is being shown whatever isVisible() told
    // Refresh.
    timer_->SetEnabled(table_->rowCount() > 0);
}

void JobListWindow::hideEvent(QHideEvent* e)
{
    timer_->SetEnabled(false);
    DialogWindow::hideEvent(e);
}

void JobListWindow::keyPressEvent(QKeyEvent* e)
{
    // Delete, wherever the keyboard is in the window (the table and the
    // buttons do not take it).
    if (e->key() == Qt::Key_Delete && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The keypad's Delete arrives with KeypadModifier, which is masked out above so that it
        // works too; with Shift, Ctrl or Alt held the key goes on to DialogWindow.
        plat::Guarded([this] { StopChosen(); });
        return;
    }
    DialogWindow::keyPressEvent(e);
}

}  // namespace sched
