// The timed jobs in the calendar window, on a recording stand-in for the
// program's answers: the day menu of a right click or of the context-menu
// key and what its commands are given, the mark of a day with jobs and where
// it lies, the job line of the information strip, and the cells' names for
// screen readers; all following a change of the jobs.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontMetrics>
#include <QTest>
#include <map>
#include <vector>

#include "CalendarFixture.h"
#include "calendar/workdays/WorkingDays.h"

namespace {

// The program's side of the calendar: the jobs it names, by day, and every
// question and command the calendar sent it, in order.
struct RecordedJobs {
    calview::JobLinesByDay jobs;
    QStringList journal;
    QWidget opened;           // the window a command opens
    bool showOpened = false;  // whether a command shows it, in front

    calview::DayJobs Answers()
    {
        const auto command = [this](const char* what) {
            return [this, what](QDate day) -> QWidget* {
                journal << QStringLiteral("%1 %2").arg(QLatin1String(what), day.toString(Qt::ISODate));
                if (showOpened) {
                    opened.show();
                    opened.activateWindow();
                }
                return &opened;
            };
        };
        return {
            .linesIn =
                [this](QDate from, QDate to) {
                    journal << QStringLiteral("lines %1 %2").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate));
                    calview::JobLinesByDay shown;
                    for (const auto& [day, lines] : jobs)
                        if (day >= from && day <= to) shown[day] = lines;
                    return shown;
                },
            .remindOn = command("remind"),
            .alarmOn = command("alarm"),
            .showJobsOn = command("jobs")};
    }
};

class DayJobsTest : public CalendarFixture {
protected:
    RecordedJobs recorded;

    void SetUp() override { form->SetDayJobs(recorded.Answers()); }

    QMenu* DayMenu() const { return Control<QMenu>(QStringLiteral("DayMenu")); }
    QAction* DayItem(const char* name) const { return Control<QAction>(QString::fromLatin1(name)); }
    QWidget* JobMark(int cell) const { return Control(QStringLiteral("JobMark%1").arg(cell)); }
    QString JobLine() const { return TextOf(QStringLiteral("JobLine")); }
    // The captions of the day menu's items as shown.
    QStringList DayMenuItems() const
    {
        QStringList items;
        for (QAction* a : DayMenu()->actions())
            if (a->isVisible()) items << a->text();
        return items;
    }
    // Days whose cell shows the job mark.
    std::vector<int> MarkedDays() const
    {
        std::vector<int> days;
        for (int cell : ShownCells())
            if (JobMark(cell)->isVisible()) days.push_back(DayNumber(cell)->Day());
        for (int i = 1; i <= calview::CalendarWindow::kDayCells; ++i)
            if (DayNumber(i)->isHidden()) EXPECT_FALSE(JobMark(i)->isVisible()) << "hidden cell " << i;
        return days;
    }
    // What a reader hears of `day`'s cell.
    QString CellName(int day) const
    {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(Control(QStringLiteral("Panel2")));
        for (int i = 0; i < view->childCount(); ++i)
            if (view->child(i)->role() == QAccessible::Table)
                return view->child(i)->child(day - 1)->text(QAccessible::Name);
        return QStringLiteral("(no table)");
    }

    // A right click on `w` as the window system reports it.
    static void RightClick(QWidget* w)
    {
        QTest::mousePress(w, Qt::RightButton, {}, QPoint(2, 2));
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &e);
        QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(2, 2));
    }
};

const QString kBirthday = QStringLiteral("9:00 定时提醒：妈妈生日（农历每年）");

TEST_F(DayJobsTest, RemindOnADayThenTheDayCarriesTheJob)
{
    OpenOn(2027, 9, 3);
    // The month's jobs were asked for its whole length.
    EXPECT_EQ(recorded.journal, QStringList{QStringLiteral("lines 2027-09-01 2027-09-30")});
    EXPECT_TRUE(MarkedDays().empty());

    // A right click on the 15th's lunar text selects the day and offers the
    // two arming commands; it has no jobs to see.
    RightClick(LunarText(CellOf(15)));
    ASSERT_EQ(QApplication::activePopupWidget(), DayMenu());
    EXPECT_EQ(DateLine(), QStringLiteral("选定日期为：2027/9/15"));
    EXPECT_EQ(DayMenuItems(), (QStringList{QStringLiteral("在这天提醒…"), QStringLiteral("在这天闹钟…")}));
    DayItem("RemindOnDay")->trigger();
    DayMenu()->close();
    EXPECT_EQ(recorded.journal.last(), QStringLiteral("remind 2027-09-15"));
    EXPECT_EQ(JobLine(), QString());

    // The reminder armed on that day: the calendar asks again and shows it.
    recorded.jobs[QDate(2027, 9, 15)] = {kBirthday};
    form->RefreshJobs();
    EXPECT_EQ(recorded.journal.last(), QStringLiteral("lines 2027-09-01 2027-09-30"));
    EXPECT_EQ(MarkedDays(), std::vector<int>{15});
    EXPECT_EQ(JobLine(), kBirthday);
    EXPECT_EQ(DateLine(), QStringLiteral("选定日期为：2027/9/15")) << "the selection stays";
    EXPECT_TRUE(CellName(15).endsWith(QStringLiteral(" ") + kBirthday)) << CellName(15).toStdString();
    EXPECT_TRUE(CellName(15).startsWith(QStringLiteral("2027年9月15日 星期三"))) << CellName(15).toStdString();
    EXPECT_FALSE(CellName(14).contains(QStringLiteral("定时"))) << CellName(14).toStdString();

    // Now its menu also lists the day's jobs, for that day.
    RightClick(DayNumber(CellOf(15)));
    EXPECT_EQ(DayMenuItems(), (QStringList{QStringLiteral("在这天提醒…"), QStringLiteral("在这天闹钟…"),
                                           QStringLiteral("查看这天的定时任务…")}));
    DayItem("JobsOfDay")->trigger();
    DayMenu()->close();
    EXPECT_EQ(recorded.journal.last(), QStringLiteral("jobs 2027-09-15"));
    // Another day has none.
    RightClick(DayNumber(CellOf(16)));
    EXPECT_EQ(DayMenuItems().size(), 2);
    DayItem("AlarmOnDay")->trigger();
    DayMenu()->close();
    EXPECT_EQ(recorded.journal.last(), QStringLiteral("alarm 2027-09-16"));
    EXPECT_EQ(JobLine(), QString()) << "the 16th is selected now";
}

TEST_F(DayJobsTest, MarksFollowTheMonthShownAndTheJobsAsTheyChange)
{
    recorded.jobs[QDate(2015, 2, 1)] = {QStringLiteral("7:00 定时闹钟（每天）")};
    recorded.jobs[QDate(2015, 2, 28)] = {QStringLiteral("7:00 定时闹钟（每天）")};
    recorded.jobs[QDate(2015, 3, 1)] = {QStringLiteral("7:00 定时闹钟（每天）")};
    OpenOn(2015, 2, 10);
    EXPECT_EQ(MarkedDays(), (std::vector<int>{1, 28}));
    MonthItem(3)->trigger();
    EXPECT_EQ(recorded.journal.last(), QStringLiteral("lines 2015-03-01 2015-03-31"));
    EXPECT_EQ(MarkedDays(), std::vector<int>{1});
    // A job stopped: its mark goes.
    recorded.jobs.erase(QDate(2015, 3, 1));
    form->RefreshJobs();
    EXPECT_TRUE(MarkedDays().empty());
    // The marked day's line follows too: the 10th of March, shown as chosen.
    recorded.jobs[QDate(2015, 3, 10)] = {QStringLiteral("12:00 定时开启：/usr/bin/xclock")};
    form->RefreshJobs();
    EXPECT_EQ(JobLine(), QStringLiteral("12:00 定时开启：/usr/bin/xclock"));
}

TEST_F(DayJobsTest, TheJobLineNamesTheFirstJobAndCountsTheRestWithinTheStrip)
{
    const QString longText = QStringLiteral("9:00 定时提醒：") + QString(40, QChar(u'长')) + QStringLiteral("（每天）");
    const struct {
        QStringList lines;
        QString shown;
        bool whole;  // the first line shows whole
    } cases[] = {
        {{kBirthday}, kBirthday, true},
        {{QStringLiteral("7:00 定时闹钟"), kBirthday, QStringLiteral("23:30 定时关机")},
         QStringLiteral("7:00 定时闹钟 等 3 项"),
         true},
        {{longText}, {}, false},
        {{longText, kBirthday}, {}, false},
    };
    const QFontMetrics metrics(Control(QStringLiteral("JobLine"))->font());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        recorded.jobs[QDate(2015, 2, 10)] = c.lines;
        OpenOn(2015, 2, 10);
        if (c.whole) EXPECT_EQ(JobLine(), c.shown);
        if (!c.whole) {
            EXPECT_TRUE(JobLine().startsWith(QStringLiteral("9:00 定时提醒：长长"))) << JobLine().toStdString();
            EXPECT_TRUE(JobLine().contains(QChar(u'…')));
            EXPECT_EQ(JobLine().endsWith(QStringLiteral(" 等 2 项")), c.lines.size() == 2);
        }
        // Within the strip, 15 pixels to spare at either side; every job
        // whole when the pointer rests on the line.
        const QWidget* line = Control(QStringLiteral("JobLine"));
        EXPECT_LE(line->x() + metrics.horizontalAdvance(JobLine()), 312 - 15);
        EXPECT_GE(line->y(), Control(QStringLiteral("lbl3"))->y() + 22);
        EXPECT_LE(line->geometry().bottom(), Control(QStringLiteral("shp1"))->geometry().bottom());
        EXPECT_EQ(line->toolTip(), c.lines.join(QLatin1Char('\n')));
        form->hide();
    }
}

TEST_F(DayJobsTest, TheMarkLiesInItsCellClearOfTheLunarTextAndTheWorkdayMark)
{
    // With China's schedules, 2026-10-01 to 07 are days off (国庆节) and the
    // 10th an adjusted working day: those cells carry 休 and 班 too.
    const ShippedWorkdays shipped;
    for (int day = 1; day <= 31; ++day) recorded.jobs[QDate(2026, 10, day)] = {QStringLiteral("7:00 定时闹钟（每天）")};
    OpenOn(2026, 10, 1);
    for (int cell : ShownCells()) {
        SCOPED_TRACE(cell);
        const QRect mark = JobMark(cell)->geometry();
        ASSERT_TRUE(JobMark(cell)->isVisible());
        EXPECT_TRUE(JobMark(cell)->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the day takes the mouse";
        // Within the cell's marker, at its top left.
        EXPECT_TRUE(QRect(MarkerAt(cell), Marker()->size()).contains(mark));
        for (int other : ShownCells()) {
            EXPECT_FALSE(mark.intersects(LunarText(other)->geometry())) << "lunar text of cell " << other;
            const QWidget* workday = Control(QStringLiteral("WorkdayMark%1").arg(other));
            // With a pixel or more between them.
            EXPECT_FALSE(mark.adjusted(-1, 0, 1, 0).intersects(workday->geometry())) << "休/班 of cell " << other;
        }
        // Clear of the day number's text, centred in its label.
        const calview::Label* number = DayNumber(cell);
        const int textWidth = QFontMetrics(number->font()).horizontalAdvance(number->text());
        EXPECT_LT(mark.right() + 1, number->x() + (number->width() - textWidth) / 2);
    }
    EXPECT_TRUE(Control(QStringLiteral("WorkdayMark%1").arg(CellOf(3)))->isVisible());
    EXPECT_TRUE(Control(QStringLiteral("WorkdayMark%1").arg(CellOf(10)))->isVisible());
    workdays::WorkingDays::Install(workdays::WorkingDays{});
    // A reader hears neither mark as a control of its own.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(Control(QStringLiteral("Panel2")));
    for (int i = 0; i < view->childCount(); ++i)
        EXPECT_FALSE(view->child(i)->object() &&
                     view->child(i)->object()->objectName().startsWith(QLatin1String("JobMark")));
}

TEST_F(DayJobsTest, TheContextMenuKeyOpensTheMenuOfTheSelectedDay)
{
    recorded.jobs[QDate(2015, 2, 20)] = {kBirthday};
    const struct {
        const char* how;
        std::function<void(QWidget*)> press;
    } keys[] = {
        {"the Menu key",
         [](QWidget* w) {
             QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(), w->mapToGlobal(QPoint()));
             QApplication::sendEvent(w, &e);
         }},
        {"Shift+F10", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier); }},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.how);
        OpenOn(2015, 2, 10);
        QTest::mouseClick(DayNumber(CellOf(20)), Qt::LeftButton);
        key.press(form.get());
        ASSERT_EQ(QApplication::activePopupWidget(), DayMenu());
        EXPECT_EQ(DayMenuItems().size(), 3) << "the 20th has a job";
        // At the selected cell.
        const QRect cell =
            QRect(DayNumber(CellOf(20))->mapToGlobal(QPoint()), DayNumber(CellOf(20))->size())
                .united(QRect(LunarText(CellOf(20))->mapToGlobal(QPoint()), LunarText(CellOf(20))->size()));
        EXPECT_TRUE(cell.contains(DayMenu()->pos())) << DayMenu()->x() << "," << DayMenu()->y();
        DayItem("JobsOfDay")->trigger();
        DayMenu()->close();
        EXPECT_EQ(recorded.journal.last(), QStringLiteral("jobs 2015-02-20"));
        form->hide();
    }
}

TEST_F(DayJobsTest, TheCalendarStaysOpenWhileTheWindowItOpenedIsShown)
{
    recorded.showOpened = true;
    OpenOn(2015, 2, 10);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    RightClick(DayNumber(CellOf(20)));
    DayItem("RemindOnDay")->trigger();
    DayMenu()->close();
    // The opened window keeps the activation, and the calendar stays open
    // behind it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&recorded.opened));
    QTest::qWait(50);
    EXPECT_TRUE(recorded.opened.isActiveWindow());
    EXPECT_TRUE(form->isVisible());
    // It goes: the calendar takes the activation back, and closes when the
    // user turns to another window then.
    recorded.opened.hide();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->isVisible());
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 1000));
}

}  // namespace
