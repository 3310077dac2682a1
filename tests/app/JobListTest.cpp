// The window 定时任务, opened from the popup menu: a row per armed job,
// soonest first, with the texts shown and read by a screen reader; stopping
// a job from the keyboard, changing one in its dialog; the rows following
// the jobs (armed from the command line, fired, stopped elsewhere) while the
// window is shown, and nothing ticking while it is hidden; the text shown
// when nothing is armed.
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/CommandRequests.h"
#include "calendar/workdays/WorkingDays.h"
#include "scheduler/JobListWindow.h"
#include "scheduler/RepeatPicker.h"
#include "tests/app/SchedulingFixture.h"

namespace {

using sched::JobKind;

class JobList : public SchedulingTest {
protected:
    // Opens the window with the menu's item, as the user does.
    sched::JobListWindow& Open()
    {
        Choose("JobListItem");
        sched::JobListWindow& window = program->JobListWindow();
        EXPECT_TRUE(window.isVisible());
        return window;
    }
    QTableWidget* Table() { return Find<QTableWidget>(&program->JobListWindow(), "JobTable"); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(&program->JobListWindow(), name); }

    // The rows as shown, the cells of a row separated by " | ".
    QStringList Rows()
    {
        QStringList rows;
        QTableWidget* table = Table();
        if (!table->isVisible()) return rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column) cells << table->item(row, column)->text();
            rows << cells.join(QStringLiteral(" | "));
        }
        return rows;
    }
    // The rows as a screen reader gets them: the table's cells by name.
    QStringList AccessibleRows()
    {
        QStringList rows;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
        if (!table || !table->tableInterface()) return {QStringLiteral("no accessible table")};
        QAccessibleTableInterface* cells = table->tableInterface();
        for (int row = 0; row < cells->rowCount(); ++row) {
            QStringList names;
            for (int column = 0; column < cells->columnCount(); ++column)
                names << cells->cellAt(row, column)->text(QAccessible::Name);
            rows << names.join(QStringLiteral(" | "));
        }
        return rows;
    }
    // The id of the job listed in `row`.
    int IdInRow(int row) { return Table()->item(row, 0)->data(Qt::UserRole).toInt(); }

    sched::Scheduler& Scheduler() { return program->Scheduler(); }
};

// The clock stands at 2010-05-01 9:30:45, a Saturday.
TEST_F(JobList, RowsAsArmedSoonestFirstWithTheirTexts)
{
    ArmAt(JobKind::Alarm, {7, 0, 0}, {}, sched::Repeat::Daily());
    ArmCountdown(JobKind::Reminder, 600, QStringLiteral("开会\n带电脑"));
    ArmAt(JobKind::Launch, {12, 0, 0}, QStringLiteral("/usr/bin/xclock -digital"), sched::Repeat::OnWeekdays(0x60));
    ArmAt(JobKind::Shutdown, {23, 30, 0});
    // 稍后提醒 of the alarm: a countdown of 5 minutes, marked as put off.
    Scheduler().PutOff(Scheduler().Jobs().All()[0], 5);

    sched::JobListWindow& window = Open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("定时任务"));
    EXPECT_EQ(window.objectName(), QStringLiteral("JobListWindow"));
    QStringList headers;
    for (int column = 0; column < Table()->columnCount(); ++column)
        headers << Table()->horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers.join(' '), QStringLiteral("任务 下次时间 重复 剩余时间 内容"));
    const QStringList expected{
        QStringLiteral("定时闹钟 | 2010-05-01 星期六 9:35:45 | 稍后提醒 | 5 分 0 秒 | "),
        QStringLiteral("定时提醒 | 2010-05-01 星期六 9:40:45 | 倒计时 | 10 分 0 秒 | 开会 带电脑"),
        QStringLiteral("定时开启 | 2010-05-01 星期六 12:00:00 | 周六、周日 | 2 小时 29 分 | /usr/bin/xclock -digital"),
        QStringLiteral("定时关机 | 2010-05-01 星期六 23:30:00 | 仅一次 | 13 小时 59 分 | "),
        QStringLiteral("定时闹钟 | 2010-05-02 星期日 7:00:00 | 每天 | 21 小时 29 分 | "),
    };
    EXPECT_EQ(Rows(), expected);
    // Each row is that job.
    const std::vector<sched::Job>& jobs = Scheduler().Jobs().All();
    EXPECT_EQ(IdInRow(0), jobs[4].id);
    EXPECT_EQ(IdInRow(4), jobs[0].id);
    EXPECT_EQ(IdInRow(1), jobs[1].id);

    // A screen reader reads a table named 定时任务 whose cells are the texts shown.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("定时任务"));
    EXPECT_EQ(AccessibleRows(), expected);
    QAccessibleTableInterface* cells = table->tableInterface();
    EXPECT_EQ(cells->columnDescription(1), QStringLiteral("下次时间"));
    // The first row is chosen, and the keyboard is in the table.
    EXPECT_EQ(window.SelectedJob(), IdInRow(0));
    EXPECT_EQ(window.focusWidget(), Table());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(JobList, TheTimeLeftTicksWhileShownAndNothingTicksWhileHidden)
{
    ArmCountdown(JobKind::Alarm, 90);
    plat::Timer* timer = TimerOf(program->JobListWindow(), "JobListTimer");
    EXPECT_FALSE(timer->Enabled()) << "made hidden";
    sched::JobListWindow& window = Open();
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(Table()->item(0, sched::JobListWindow::LeftColumn)->text(), QStringLiteral("1 分 30 秒"));
    fakes.clock.AddSeconds(1);
    timer->Fire();
    EXPECT_EQ(Table()->item(0, sched::JobListWindow::LeftColumn)->text(), QStringLiteral("1 分 29 秒"));
    EXPECT_EQ(Table()->item(0, sched::JobListWindow::NextColumn)->text(), QStringLiteral("2010-05-01 星期六 9:32:15"));
    QTest::keyClick(Table(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape closes it";
    EXPECT_FALSE(timer->Enabled());
    // Hidden, it follows nothing; shown again, it reads the jobs as they are.
    fakes.clock.AddSeconds(10);
    ArmCountdown(JobKind::Reminder, 60, QStringLiteral("喝水"));
    EXPECT_FALSE(timer->Enabled());
    Open();
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("定时提醒 | 2010-05-01 星期六 9:31:56 | 倒计时 | 1 分 0 秒 | 喝水"),
                                   QStringLiteral("定时闹钟 | 2010-05-01 星期六 9:32:15 | 倒计时 | 1 分 19 秒 | ")}));
}

TEST_F(JobList, DeleteStopsTheChosenJobAndLeavesTheOthers)
{
    ArmCountdown(JobKind::Reminder, 600, QStringLiteral("A"));
    ArmAt(JobKind::Alarm, {7, 0, 0}, {}, sched::Repeat::Workdays());
    ArmCountdown(JobKind::Reminder, 1200, QStringLiteral("B"));
    sched::JobListWindow& window = Open();
    const QStringList before = Rows();
    ASSERT_EQ(before.size(), 3);
    // The arrows move between the rows; Delete stops the one chosen, a
    // repeating one for good, without a box to answer.
    QTest::keyClick(Table(), Qt::Key_Down);
    QTest::keyClick(Table(), Qt::Key_Down);
    QTest::keyClick(Table(), Qt::Key_Up);
    const int stopped = IdInRow(1);
    EXPECT_EQ(window.SelectedJob(), stopped);
    QTest::keyClick(Table(), Qt::Key_Delete);
    EXPECT_EQ(Scheduler().Jobs().Find(stopped), nullptr);
    EXPECT_EQ(Scheduler().Jobs().Size(), 2);
    EXPECT_EQ(Rows(), (QStringList{before[0], before[2]}));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(Find<QLabel>(&window, "JobListStatus")->text(),
              QStringLiteral("已停止定时任务 %1（定时提醒）：倒计时已取消。").arg(stopped));
    // The row now in its place is chosen: Delete again stops the next one.
    EXPECT_EQ(window.SelectedJob(), IdInRow(1));
    QTest::keyClick(Table(), Qt::Key_Delete);
    EXPECT_EQ(Rows(), (QStringList{before[0]}));
    EXPECT_TRUE(Scheduler().Jobs().Find(IdInRow(0)));
    // 停止 does the same; the repeating alarm is gone for good.
    ASSERT_TRUE(Button("StopJob")->isEnabled());
    Button("StopJob")->click();
    EXPECT_TRUE(Scheduler().Jobs().Empty());
    EXPECT_TRUE(Rows().isEmpty());
    Tick(24 * 3600);
    EXPECT_FALSE(AlarmRang());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(JobList, TheRowsFollowJobsArmedFiredAndStoppedElsewhere)
{
    ArmCountdown(JobKind::Reminder, 600, QStringLiteral("A"));
    sched::JobListWindow& window = Open();
    ASSERT_EQ(Rows().size(), 1);
    const int first = window.SelectedJob();
    // Armed from the command line (qingchuan-clock --arm alarm --in 1).
    const plat::InstanceReply reply =
        app::AnswerRequest(Scheduler(), R"({"v":1,"command":"arm","kind":"alarm","in":"1"})");
    ASSERT_EQ(reply.status, 0) << reply.error.toStdString();
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("定时闹钟 | 2010-05-01 星期六 9:31:45 | 倒计时 | 1 分 0 秒 | "),
                                   QStringLiteral("定时提醒 | 2010-05-01 星期六 9:40:45 | 倒计时 | 10 分 0 秒 | A")}));
    EXPECT_EQ(window.SelectedJob(), first) << "the chosen job stays chosen where it moved";
    // The alarm rings: its row goes.
    Tick(60);
    EXPECT_TRUE(AlarmRang());
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("定时提醒 | 2010-05-01 星期六 9:40:45 | 倒计时 | 9 分 0 秒 | A")}));
    // A repeating job that fires stays, on its next day.
    ArmAt(JobKind::Launch, {9, 33, 0}, QStringLiteral("/bin/true"), sched::Repeat::Daily());
    EXPECT_EQ(Rows().at(0), QStringLiteral("定时开启 | 2010-05-01 星期六 9:33:00 | 每天 | 1 分 15 秒 | /bin/true"));
    Tick(75);
    const QString launch = QStringLiteral("定时开启 | 2010-05-02 星期日 9:33:00 | 每天 | 1 天 0 小时 | /bin/true");
    EXPECT_EQ(Rows(),
              (QStringList{QStringLiteral("定时提醒 | 2010-05-01 星期六 9:40:45 | 倒计时 | 7 分 45 秒 | A"), launch}));
    // Stopped from the menu's 停止操作.
    Choose("N16");
    EXPECT_EQ(Rows(), QStringList{launch});
}

TEST_F(JobList, ChangeOpensTheJobsDialogFilledInAndOkChangesThatJob)
{
    ArmCountdown(JobKind::Reminder, 600, QStringLiteral("开会"));
    ArmAt(JobKind::Alarm, {7, 0, 0}, {}, sched::Repeat::Daily());
    ArmCountdown(JobKind::Alarm, 1800);
    sched::JobListWindow& window = Open();
    // Enter on the alarm at 7:00 (the last row) opens the alarm dialog with it.
    QTest::keyClick(Table(), Qt::Key_Down);
    QTest::keyClick(Table(), Qt::Key_Down);
    const int alarm = IdInRow(2);
    ASSERT_EQ(window.SelectedJob(), alarm);
    QTest::keyClick(Table(), Qt::Key_Return);
    sched::AlarmDialog& alarmDialog = program->AlarmDialog();
    ASSERT_TRUE(alarmDialog.isVisible());
    EXPECT_FALSE(program->ReminderDialog().isVisible());
    EXPECT_EQ(alarmDialog.Changing(), alarm);
    EXPECT_TRUE(Find<QRadioButton>(&alarmDialog, "RadioButton2")->isChecked());
    EXPECT_EQ(Find<QComboBox>(&alarmDialog, "ComboBox2")->currentText(), QStringLiteral("7"));
    EXPECT_EQ(Find<sched::RepeatPicker>(&alarmDialog, "CheckBox1")->Value(), sched::Repeat::Daily());
    Find<QComboBox>(&alarmDialog, "ComboBox2")->setEditText(QStringLiteral("8"));
    Find<QPushButton>(&alarmDialog, "Button1")->click();
    EXPECT_FALSE(alarmDialog.isVisible());
    ASSERT_EQ(Scheduler().Jobs().Size(), 3) << "changed, not added";
    const sched::Job* changed = Scheduler().Jobs().Find(alarm);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->at, (sched::TimeOfDay{8, 0, 0}));
    EXPECT_EQ(changed->repeat, sched::Repeat::Daily());
    EXPECT_EQ(Rows().at(2), QStringLiteral("定时闹钟 | 2010-05-02 星期日 8:00:00 | 每天 | 22 小时 29 分 | "));
    EXPECT_EQ(IdInRow(2), alarm);

    // 修改 on the reminder opens the reminder dialog with its minutes and text.
    ASSERT_TRUE(window.Select(Scheduler().Jobs().All()[0].id));
    const int reminder = window.SelectedJob();
    Button("ChangeJob")->click();
    sched::ReminderDialog& reminderDialog = program->ReminderDialog();
    ASSERT_TRUE(reminderDialog.isVisible());
    EXPECT_EQ(reminderDialog.Changing(), reminder);
    EXPECT_TRUE(Find<QRadioButton>(&reminderDialog, "RadioButton1")->isChecked());
    EXPECT_EQ(Find<QComboBox>(&reminderDialog, "ComboBox1")->currentText(), QStringLiteral("10"));
    auto* text = Find<QPlainTextEdit>(&reminderDialog, "Memo1");
    EXPECT_EQ(text->toPlainText(), QStringLiteral("开会"));
    Find<QComboBox>(&reminderDialog, "ComboBox1")->setEditText(QStringLiteral("15"));
    text->setPlainText(QStringLiteral("开会，带电脑"));
    Find<QPushButton>(&reminderDialog, "Button1")->click();
    ASSERT_EQ(Scheduler().Jobs().Size(), 3);
    ASSERT_NE(Scheduler().Jobs().Find(reminder), nullptr);
    EXPECT_EQ(Scheduler().Jobs().Find(reminder)->text, QStringLiteral("开会，带电脑"));
    EXPECT_EQ(Rows().at(0),
              QStringLiteral("定时提醒 | 2010-05-01 星期六 9:45:45 | 倒计时 | 15 分 0 秒 | 开会，带电脑"));
    EXPECT_EQ(IdInRow(0), reminder);
}

TEST_F(JobList, SaysSoWhenNothingIsArmed)
{
    sched::JobListWindow& window = Open();
    auto* empty = Find<QLabel>(&window, "NoJobs");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("没有设定的定时任务。"));
    EXPECT_FALSE(Table()->isVisible());
    EXPECT_FALSE(Button("ChangeJob")->isEnabled());
    EXPECT_FALSE(Button("StopJob")->isEnabled());
    EXPECT_FALSE(TimerOf(window, "JobListTimer")->Enabled()) << "nothing to count down";
    EXPECT_EQ(window.focusWidget(), Button("CloseJobList"));
    // Delete does nothing then.
    QTest::keyClick(&window, Qt::Key_Delete);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    // A job armed: the table comes; stopped: the text comes back.
    ArmCountdown(JobKind::Shutdown, 60);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(Rows().size(), 1);
    EXPECT_TRUE(TimerOf(window, "JobListTimer")->Enabled());
    window.Select(IdInRow(0));
    Button("StopJob")->click();
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(Table()->isVisible());
    EXPECT_FALSE(TimerOf(window, "JobListTimer")->Enabled());
    Button("CloseJobList")->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(JobList, NextMomentsWithTheirDateAndWeekday)
{
    EXPECT_EQ(sched::NextMomentText(QDate(2027, 1, 4), {7, 0, 0}), QStringLiteral("2027-01-04 星期一 7:00:00"));
    EXPECT_EQ(sched::NextMomentText(QDate(2026, 12, 20), {23, 5, 9}), QStringLiteral("2026-12-20 星期日 23:05:09"));
}

// On the last day of the last year the program has a schedule for, a 工作日
// alarm armed for 7:00 runs next on the first working day of 2027 (New
// Year's Day is a day off by law, then a weekend): the list window, --list
// and the face's tooltip say how that year counts; the reminder due this
// evening, in the scheduled year, says nothing of it.
TEST_F(JobList, AWorkingDaysJobIntoAYearWithoutAScheduleSaysHowThatYearCounts)
{
    QFile file(QStringLiteral(CLOCK_WORKDAYS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    workdays::WorkingDays::Install(workdays::WorkingDays::FromText(QString::fromUtf8(file.readAll())).days);
    fakes.clock.Set(2026, 12, 31, 9, 0, 0);
    ArmAt(JobKind::Alarm, {7, 0, 0}, {}, sched::Repeat::Workdays());
    ArmAt(JobKind::Reminder, {17, 0, 0}, QStringLiteral("下班"), sched::Repeat::Workdays());
    const QString note = QStringLiteral("2027 年调休安排未公布，按法定节日和周一至周五计算");

    Open();
    const QString repeat = QStringLiteral("工作日（%1）").arg(note);
    const QStringList rows{QStringLiteral("定时提醒 | 2026-12-31 星期四 17:00:00 | 工作日 | 8 小时 0 分 | 下班"),
                           QStringLiteral("定时闹钟 | 2027-01-04 星期一 7:00:00 | %1 | 3 天 22 小时 | ").arg(repeat)};
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(AccessibleRows(), rows);
    // The cell is narrower than the note: its tooltip holds the whole text.
    EXPECT_EQ(Table()->item(1, sched::JobListWindow::RepeatColumn)->toolTip(), repeat);

    const QStringList listed =
        app::AnswerRequest(Scheduler(), R"({"v":1,"command":"list"})").out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].split(QLatin1Char('\t')).size(), 6) << listed[0].toStdString();
    EXPECT_EQ(listed[1].split(QLatin1Char('\t')).mid(3),
              (QStringList{QStringLiteral("2027-01-04 07:00:00"), QStringLiteral("工作日"), QString(), note}));

    EXPECT_EQ(Square().ArmedJobs(),
              (QStringList{QStringLiteral("定时提醒 工作日 17:00:00（还有 8 小时 0 分）"),
                           QStringLiteral("定时闹钟 工作日 2027-01-04 7:00:00（还有 3 天 22 小时），") + note}));
    workdays::WorkingDays::Install(workdays::WorkingDays{});
}

}  // namespace
