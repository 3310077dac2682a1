// The calendar window on the program's jobs: the days each armed job comes
// on in a month, the line that names it, and the day menu worked as the
// user does: "在这天提醒…" opens the reminder dialog, the job armed there
// marks its day and is named in the information strip and to a reader, and
// "查看这天的定时任务…" opens the job list on it.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/CalendarJobs.h"
#include "calendar_view/CalendarControls.h"
#include "calendar_view/CalendarWindow.h"
#include "scheduler/JobListWindow.h"
#include "tests/app/SchedulingFixture.h"

namespace {

using sched::JobKind;
using sched::Repeat;

// The clock stands at 2010-05-01 9:30:45, a Saturday.
class CalendarJobs : public SchedulingTest {
protected:
    sched::Scheduler& Scheduler() { return program->Scheduler(); }
    const sched::Job& Last() { return Scheduler().Jobs().All().back(); }

    QStringList DatesOf(const sched::Job& job, QDate from, QDate to)
    {
        QStringList dates;
        for (const QDate& d : app::DatesOfJob(job, from, to, Scheduler())) dates << d.toString(QStringLiteral("M-d"));
        return dates;
    }

    calview::CalendarWindow& Calendar() { return program->Calendar(); }
    // The grid's day-number label of `day` of the month on view.
    calview::Label* DayNumber(int day)
    {
        for (auto* label : Calendar().findChildren<calview::Label*>())
            if (label->objectName().startsWith(QLatin1String("DayLabel")) && label->isVisible() && label->Day() == day)
                return label;
        ADD_FAILURE() << "no cell of day " << day;
        return nullptr;
    }
    QWidget* JobMarkOf(int day)
    {
        const QString cell = DayNumber(day)->objectName().mid(int(qstrlen("DayLabel")));
        return Find(&Calendar(), ("JobMark" + cell.toLatin1()).constData());
    }
    QString JobLine() { return Find<QLabel>(&Calendar(), "JobLine")->text(); }
    QString CellName(int day)
    {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(Find(&Calendar(), "Panel2"));
        for (int i = 0; i < view->childCount(); ++i)
            if (view->child(i)->role() == QAccessible::Table)
                return view->child(i)->child(day - 1)->text(QAccessible::Name);
        return QStringLiteral("(no table)");
    }
    // A right click on the cell of `day`, then the day menu's item `item`.
    void ChooseOnDay(int day, const char* item)
    {
        QWidget* cell = DayNumber(day);
        QTest::mousePress(cell, Qt::RightButton, {}, QPoint(2, 2));
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), cell->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(cell, &e);
        QTest::mouseRelease(cell, Qt::RightButton, {}, QPoint(2, 2));
        auto* menu = Find<QMenu>(&Calendar(), "DayMenu");
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        QAction* action = Find<QAction>(menu, item);
        ASSERT_TRUE(action->isVisible()) << item;
        action->trigger();
        menu->close();
    }
};

TEST_F(CalendarJobs, EachJobComesOnItsNextDateAndTheDaysItsRepeatAdmits)
{
    const QDate may1(2010, 5, 1), may31(2010, 5, 31);
    const struct {
        const char* what;
        std::function<void()> arm;
        QDate from, to;
        QStringList dates;
    } cases[] = {
        {"once, later today",
         [this] {
             ArmAt(JobKind::Alarm, {10, 0, 0});
         },
         may1,
         may31,
         {"5-1"}},
        {"once, tomorrow",
         [this] {
             ArmAt(JobKind::Alarm, {8, 0, 0});
         },
         may1,
         may31,
         {"5-2"}},
        {"once, outside the days asked",
         [this] {
             ArmAt(JobKind::Alarm, {8, 0, 0});
         },
         QDate(2010, 6, 1),
         QDate(2010, 6, 30),
         {}},
        {"every day, from tomorrow",
         [this] {
             ArmAt(JobKind::Alarm, {7, 0, 0}, {}, Repeat::Daily());
         },
         QDate(2010, 5, 28),
         may31,
         {"5-28", "5-29", "5-30", "5-31"}},
        {"weekends, in a month ahead",
         [this] {
             ArmAt(JobKind::Launch, {12, 0, 0}, QStringLiteral("/bin/true"), Repeat::OnWeekdays(0x60));
         },
         QDate(2010, 6, 1),
         QDate(2010, 6, 14),
         {"6-5", "6-6", "6-12", "6-13"}},
        // Monday to Friday, as no schedule is installed: today is a Saturday.
        {"working days",
         [this] {
             ArmAt(JobKind::Alarm, {7, 0, 0}, {}, Repeat::Workdays());
         },
         may1,
         QDate(2010, 5, 9),
         {"5-3", "5-4", "5-5", "5-6", "5-7"}},
        // A countdown of a day and a half: due 2010-05-02 21:30:45.
        {"a countdown", [this] { ArmCountdown(JobKind::Shutdown, 36 * 3600); }, may1, may31, {"5-2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arm();
        ASSERT_FALSE(Scheduler().Jobs().Empty());
        EXPECT_EQ(DatesOf(Last(), c.from, c.to), c.dates);
        Scheduler().StopJob(Last().id);
    }
}

TEST_F(CalendarJobs, ALineNamesTheTimeTheJobAndHowItRepeats)
{
    const struct {
        std::function<void()> arm;
        const char* line;
    } cases[] = {
        {[this] {
             ArmAt(JobKind::Reminder, {9, 0, 0}, QStringLiteral("妈妈生日"));
         },
         "9:00 定时提醒：妈妈生日"},
        {[this] {
             ArmAt(JobKind::Alarm, {7, 5, 0}, {}, Repeat::Workdays());
         },
         "7:05 定时闹钟（工作日）"},
        {[this] {
             ArmAt(JobKind::Launch, {12, 0, 30}, QStringLiteral("/usr/bin/xclock\n-digital"), Repeat::OnWeekdays(0x60));
         },
         "12:00:30 定时开启：/usr/bin/xclock -digital（周六、周日）"},
        {[this] { ArmCountdown(JobKind::Shutdown, 600); }, "9:40:45 定时关机（倒计时）"},
        {[this] {
             ArmAt(JobKind::Reminder, {9, 0, 0}, QStringLiteral("开会"));
             Scheduler().PutOff(Last(), 5);
         },
         "9:35:45 定时提醒：开会（稍后提醒）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        c.arm();
        EXPECT_EQ(app::CalendarJobLine(Last(), Scheduler()).toStdString(), c.line);
    }
    // Each day's jobs in the order of their times on it, whatever the order
    // they were armed in: the reminders at 9:00 come tomorrow, the launch on
    // both days of the weekend.
    const calview::JobLinesByDay days = app::JobLinesIn(Scheduler(), QDate(2010, 5, 1), QDate(2010, 5, 2));
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(
        days.at(QDate(2010, 5, 1)),
        (QStringList{QStringLiteral("9:35:45 定时提醒：开会（稍后提醒）"), QStringLiteral("9:40:45 定时关机（倒计时）"),
                     QStringLiteral("12:00:30 定时开启：/usr/bin/xclock -digital（周六、周日）")}));
    EXPECT_EQ(days.at(QDate(2010, 5, 2)),
              (QStringList{QStringLiteral("9:00 定时提醒：妈妈生日"), QStringLiteral("9:00 定时提醒：开会"),
                           QStringLiteral("12:00:30 定时开启：/usr/bin/xclock -digital（周六、周日）")}));
}

TEST_F(CalendarJobs, RemindOnADayFromTheCalendarThenTheDayCarriesTheJob)
{
    Choose("N8");
    ASSERT_TRUE(Calendar().isVisible());
    EXPECT_FALSE(JobMarkOf(20)->isVisible());

    // 在这天提醒… on Thursday the 20th: the reminder dialog opens on that
    // date, in front of the calendar, which stays open behind it.
    ChooseOnDay(20, "RemindOnDay");
    sched::ReminderDialog& dialog = program->ReminderDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Changing(), 0) << "a new job";
    EXPECT_EQ(dialog.ChosenDate(), QDate(2010, 5, 20));
    // At 8:00 on the 20th, as its OK arms it: the time keeps the date.
    dialog.SetFields({sched::JobMode::FixedTime,
                      {},
                      QStringLiteral("8"),
                      QStringLiteral("0"),
                      QStringLiteral("0"),
                      Repeat::Once(),
                      {}});
    Find<QPlainTextEdit>(&dialog, "Memo1")->setPlainText(QStringLiteral("妈妈生日"));
    Find<QPushButton>(&dialog, "Button1")->click();
    ASSERT_EQ(Scheduler().Jobs().Size(), 1);
    ASSERT_EQ(Last().date, QDate(2010, 5, 20));
    EXPECT_TRUE(Calendar().isVisible());

    // The calendar followed: the 20th carries the mark, its information line
    // and its name name the job; other days carry nothing.
    const QString line = QStringLiteral("8:00 定时提醒：妈妈生日");
    EXPECT_TRUE(JobMarkOf(20)->isVisible());
    EXPECT_FALSE(JobMarkOf(19)->isVisible());
    EXPECT_FALSE(JobMarkOf(21)->isVisible());
    EXPECT_EQ(JobLine(), line) << "the 20th is selected";
    EXPECT_TRUE(CellName(20).endsWith(QLatin1Char(' ') + line)) << CellName(20).toStdString();
    EXPECT_FALSE(CellName(21).contains(QStringLiteral("定时"))) << CellName(21).toStdString();

    // 查看这天的定时任务… opens the job list on it.
    ArmAt(JobKind::Alarm, {7, 0, 0}, {}, Repeat::Daily());
    ChooseOnDay(20, "JobsOfDay");
    sched::JobListWindow& list = program->JobListWindow();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.SelectedJob(), Scheduler().Jobs().All()[1].id) << "the day's first job, the alarm at 7:00";
    EXPECT_EQ(JobLine(), QStringLiteral("7:00 定时闹钟（每天） 等 2 项"));

    // Stopped there, the jobs leave the calendar too.
    Scheduler().StopJob(Scheduler().Jobs().All()[0].id);
    EXPECT_EQ(JobLine(), QStringLiteral("7:00 定时闹钟（每天）"));
    Scheduler().StopJob(Scheduler().Jobs().All()[0].id);
    EXPECT_FALSE(JobMarkOf(20)->isVisible());
    EXPECT_EQ(JobLine(), QString());
}

}  // namespace
