// The four scheduling dialogs: their look, arming, complaints,
// checks of typed input, keeping their contents between showings, and the
// keyboard.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "platform/widgets/Widgets.h"
#include "scheduler/RepeatPicker.h"
#include "scheduler/RunJobs.h"
#include "tests/scheduler/DialogFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

// One dialog seen the same way for all four.
struct Dialog {
    const char* name;
    sched::JobDialog* window;
    JobKind kind;
    QString armedMessage;
    const char* okButton;
    const char* closeButton;
};

// A job as (state, value): a countdown's seconds still to run, a fixed-time
// job's time of day as hhmmss.
using Slot = std::pair<Held, std::int32_t>;

constexpr std::int32_t Hhmmss(int h, int m, int s)
{
    return h * 10000 + m * 100 + s;
}

class Dialogs : public DialogTest {
protected:
    void SetUp() override { Find<QLineEdit>(&launchDialog, "Edit1")->setText(QStringLiteral("/opt/tool")); }

    std::vector<Dialog> AllDialogs()
    {
        return {
            {"reminder", &reminderDialog, JobKind::Reminder, QStringLiteral("定时消息提醒已开始！"), "Button1",
             "Button2"},
            {"shutdown", &shutdownDialog, JobKind::Shutdown, QStringLiteral("定时关机已开始！"), "Button1", "Button2"},
            {"alarm", &alarmDialog, JobKind::Alarm, QStringLiteral("闹钟定时已开始！"), "Button1", "Button2"},
            {"launch", &launchDialog, JobKind::Launch, QStringLiteral("定时打开程序已开始！"), "Button2", "Button3"},
        };
    }

    static QRadioButton* Mode(const Dialog& d, JobMode mode)
    {
        return Find<QRadioButton>(d.window, mode == JobMode::Countdown ? "RadioButton1" : "RadioButton2");
    }
    static QComboBox* Minutes(const Dialog& d) { return Find<QComboBox>(d.window, "ComboBox1"); }
    static QComboBox* Hour(const Dialog& d) { return Find<QComboBox>(d.window, "ComboBox2"); }
    static QComboBox* Minute(const Dialog& d) { return Find<QComboBox>(d.window, "ComboBox3"); }
    static QComboBox* Second(const Dialog& d) { return Find<QComboBox>(d.window, "ComboBox4"); }

    static void SetTime(const Dialog& d, const char* h, const char* m, const char* s)
    {
        Hour(d)->setEditText(QString::fromUtf8(h));
        Minute(d)->setEditText(QString::fromUtf8(m));
        Second(d)->setEditText(QString::fromUtf8(s));
    }

    QPlainTextEdit* ReminderText() { return Find<QPlainTextEdit>(&reminderDialog, "Memo1"); }
    QLineEdit* ProgramPath() { return Find<QLineEdit>(&launchDialog, "Edit1"); }

    // The job of `kind` and `mode` armed last, as the scheduler holds it.
    static Slot SlotsOf(const sched::Scheduler& s, JobKind kind, JobMode mode)
    {
        const sched::Job* job = LastOf(s.Jobs(), kind, mode);
        if (!job) return {Held::None, 0};
        if (mode == JobMode::Countdown) return {Held::Armed, std::int32_t((job->deadline.ms - plat::BootMs()) / 1000)};
        return {Held::Armed, Hhmmss(job->at.hour, job->at.minute, job->at.second)};
    }
    Slot SlotsOf(JobKind kind, JobMode mode) const { return SlotsOf(scheduler, kind, mode); }
    const sched::Job& Newest(JobKind kind, JobMode mode) const { return *LastOf(scheduler.Jobs(), kind, mode); }
    QString PathOf(JobKind kind, JobMode mode) const
    {
        const sched::Job* job = LastOf(scheduler.Jobs(), kind, mode);
        return job ? job->programPath : QString();
    }

    // Arms one job, as a dialog's OK does.
    void Arm(JobKind kind, JobMode mode, std::int32_t value, const QString& path)
    {
        const sched::ChosenJob job = mode == JobMode::Countdown
                                         ? sched::ChosenJob::After(value)
                                         : sched::ChosenJob::At({value / 10000, value / 100 % 100, value % 100});
        scheduler.Arm(kind, job.WithProgram(path));
    }
};

TEST_F(Dialogs, Look)
{
    struct Case {
        plat::DialogWindow* window;
        const char* objectName;
        const char* caption;
        const char* title;
        const char* titleLabel;
        QSize size;
        const char *radio1, *radio2;
    };
    for (const Case& c :
         {Case{
              &reminderDialog, "Form5", "定时提醒", "定时提醒", "Label7", {229, 392}, "消息提醒倒计时", "定时消息提醒"},
          Case{&shutdownDialog, "Form9", "自动关机", "定时关机", "Label7", {229, 243}, "关机倒计时", "定时关机"},
          Case{&alarmDialog, "Form8", "定时闹钟", "定时闹钟", "Label7", {229, 243}, "闹钟倒计时", "闹钟定时"},
          Case{&launchDialog, "Form7", "定时开启", "定时开启", "Label8", {229, 322}, "开启倒计时", "定时开启"}}) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.window->objectName(), QString::fromLatin1(c.objectName));
        EXPECT_EQ(c.window->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(Find<QLabel>(Find<QWidget>(c.window, "Panel1"), c.titleLabel)->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(c.window->size(), c.size);
        auto* body = Find<plat::Panel>(c.window, "Panel2");
        EXPECT_EQ(body->geometry(), QRect(0, 26, 229, c.size.height() - 26));
        EXPECT_EQ(body->BevelOuter(), plat::Bevel::Lowered);
        auto* r1 = Find<QRadioButton>(body, "RadioButton1");
        auto* r2 = Find<QRadioButton>(body, "RadioButton2");
        EXPECT_EQ(r1->text(), QString::fromUtf8(c.radio1));
        EXPECT_EQ(r2->text(), QString::fromUtf8(c.radio2));
        EXPECT_FALSE(r1->isChecked() || r2->isChecked()) << "no mode chosen at start";
        EXPECT_EQ(r1->font().family(), QStringLiteral("宋体"));
        EXPECT_EQ(r1->font().pixelSize(), 13);
    }
    // Every control of the bodies, directly in the body panel.
    struct Place {
        plat::DialogWindow* window;
        const char* name;
        QRect geometry;
        const char* text;
    };
    const Place places[] = {
        {&shutdownDialog, "RadioButton1", {16, 24, 113, 17}, "关机倒计时"},
        {&shutdownDialog, "ComboBox1", {16, 56, 145, 21}, "1"},
        {&shutdownDialog, "Label2", {165, 62, 39, 13}, "分钟后"},
        {&shutdownDialog, "RadioButton2", {16, 88, 113, 17}, "定时关机"},
        {&shutdownDialog, "CheckBox1", {132, 85, 90, 22}, "仅一次"},
        {&shutdownDialog, "ComboBox2", {16, 112, 37, 21}, "0"},
        {&shutdownDialog, "ComboBox3", {72, 112, 37, 21}, "0"},
        {&shutdownDialog, "ComboBox4", {128, 112, 37, 21}, "0"},
        {&shutdownDialog, "Label3", {56, 117, 13, 13}, "时"},
        {&shutdownDialog, "Label4", {112, 117, 13, 13}, "分"},
        {&shutdownDialog, "Label5", {169, 117, 13, 13}, "秒"},
        {&shutdownDialog, "Button1", {40, 178, 60, 25}, "确 定"},
        {&shutdownDialog, "Button2", {128, 178, 60, 25}, "关 闭"},

        {&alarmDialog, "RadioButton1", {16, 24, 113, 17}, "闹钟倒计时"},
        {&alarmDialog, "ComboBox1", {16, 56, 145, 21}, "1"},
        {&alarmDialog, "Label2", {165, 62, 39, 13}, "分钟后"},
        {&alarmDialog, "RadioButton2", {16, 88, 113, 17}, "闹钟定时"},
        {&alarmDialog, "CheckBox1", {132, 85, 90, 22}, "仅一次"},
        {&alarmDialog, "ComboBox2", {16, 112, 37, 21}, "0"},
        {&alarmDialog, "ComboBox3", {72, 112, 37, 21}, "0"},
        {&alarmDialog, "ComboBox4", {128, 112, 37, 21}, "0"},
        {&alarmDialog, "Label1", {56, 117, 13, 13}, "时"},
        {&alarmDialog, "Label3", {112, 117, 13, 13}, "分"},
        {&alarmDialog, "Label4", {174, 117, 13, 13}, "秒"},
        {&alarmDialog, "Button1", {40, 178, 60, 25}, "确 定"},
        {&alarmDialog, "Button2", {128, 178, 60, 25}, "关 闭"},

        {&reminderDialog, "RadioButton1", {16, 24, 113, 17}, "消息提醒倒计时"},
        {&reminderDialog, "ComboBox1", {16, 56, 137, 21}, "1"},
        {&reminderDialog, "Label2", {159, 62, 39, 13}, "分钟后"},
        {&reminderDialog, "RadioButton2", {16, 88, 113, 17}, "定时消息提醒"},
        {&reminderDialog, "CheckBox1", {132, 85, 90, 22}, "仅一次"},
        {&reminderDialog, "ComboBox2", {16, 112, 37, 21}, "0"},
        {&reminderDialog, "ComboBox3", {72, 112, 37, 21}, "0"},
        {&reminderDialog, "ComboBox4", {128, 112, 37, 21}, "0"},
        {&reminderDialog, "Label1", {56, 117, 13, 13}, "时"},
        {&reminderDialog, "Label4", {112, 117, 13, 13}, "分"},
        {&reminderDialog, "Label5", {168, 117, 13, 13}, "秒"},
        {&reminderDialog, "Label3", {17, 171, 65, 13}, "提醒内容："},
        {&reminderDialog, "Memo1", {8, 189, 212, 129}, ""},
        {&reminderDialog, "Button1", {40, 330, 60, 25}, "确 定"},
        {&reminderDialog, "Button2", {133, 330, 60, 25}, "关 闭"},

        {&launchDialog, "Label4", {23, 16, 182, 13}, "此功能将按照所设定的时间自动"},
        {&launchDialog, "Label5", {23, 32, 182, 13}, "运行所选择的硬盘上的一个程序"},
        {&launchDialog, "RadioButton1", {16, 56, 113, 17}, "开启倒计时"},
        {&launchDialog, "ComboBox1", {16, 80, 145, 21}, "1"},
        {&launchDialog, "Label2", {168, 85, 39, 13}, "分钟后"},
        {&launchDialog, "RadioButton2", {16, 112, 113, 17}, "定时开启"},
        {&launchDialog, "CheckBox1", {132, 109, 90, 22}, "仅一次"},
        {&launchDialog, "ComboBox2", {16, 136, 36, 21}, "0"},
        {&launchDialog, "ComboBox3", {88, 136, 36, 21}, "0"},
        {&launchDialog, "ComboBox4", {152, 136, 36, 21}, "0"},
        {&launchDialog, "Label1", {56, 141, 13, 13}, "时"},
        {&launchDialog, "Label6", {128, 141, 13, 13}, "分"},
        {&launchDialog, "Label7", {192, 141, 13, 13}, "秒"},
        {&launchDialog, "Label3", {16, 202, 52, 13}, "程序路径"},
        {&launchDialog, "Button1", {168, 218, 47, 21}, "选择"},
        {&launchDialog, "Button2", {40, 258, 60, 25}, "确 定"},
        {&launchDialog, "Button3", {128, 258, 60, 25}, "关 闭"},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.window->objectName().toStdString() + " " + p.name);
        auto* w = Find<QWidget>(p.window, p.name);
        EXPECT_EQ(w->parentWidget()->objectName(), QStringLiteral("Panel2"));
        EXPECT_EQ(w->geometry(), p.geometry);
        EXPECT_EQ(w->font().family(), QStringLiteral("宋体"));
        EXPECT_EQ(w->font().pixelSize(), 13);
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) text = c->currentText();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) text = m->toPlainText();
        EXPECT_EQ(text, QString::fromUtf8(p.text));
    }
    EXPECT_EQ(ProgramPath()->geometry(), QRect(16, 218, 145, 21));
    // The date row below the time of day, in every dialog.
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        const int top = d.kind == JobKind::Launch ? 164 : 140;
        auto* date = Find<QDateEdit>(d.window, "DateChoice");
        auto* facts = Find<QLabel>(d.window, "DateFacts");
        EXPECT_EQ(date->geometry(), QRect(16, top, 104, 21));
        EXPECT_EQ(facts->geometry(), QRect(124, top + 4, 98, 13));
        // The whole date shows beside the popup's arrow, and the longest
        // weekday and lunar date (a leap month's) fit their label.
        EXPECT_LE(date->sizeHint().width(), date->width());
        EXPECT_LE(facts->fontMetrics().horizontalAdvance(QStringLiteral("周三 闰冬月廿九")), facts->width());
    }
    EXPECT_EQ(Find<QLabel>(&launchDialog, "Label4")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(Find<QLabel>(&launchDialog, "Label5")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// The time-of-day row, hour 时 minute 分 second 秒, in every dialog: each label
// stands apart from the field before it and the field after it.
TEST_F(Dialogs, TheLabelsOfTheTimeOfDayRowTouchNoField)
{
    constexpr int kSpace = 3;
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.window->objectName().toStdString());
        std::vector<QRect> row{Hour(d)->geometry(), Minute(d)->geometry(), Second(d)->geometry()};
        for (QLabel* label : d.window->findChildren<QLabel*>()) {
            if (label->buddy() == Hour(d) || label->buddy() == Minute(d) || label->buddy() == Second(d))
                row.push_back(label->geometry());
        }
        ASSERT_EQ(row.size(), 6u);
        std::sort(row.begin(), row.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_GE(row[i].left() - row[i - 1].right() - 1, kSpace) << "at x " << row[i].left();
    }
}

TEST_F(Dialogs, ListsOfMinutesHoursMinutesAndSeconds)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        QComboBox* minutes = Minutes(d);
        QStringList items;
        for (int i = 0; i < minutes->count(); ++i) items << minutes->itemText(i);
        EXPECT_EQ(items.join(QLatin1Char(',')), QStringLiteral("1,2,3,5,10,20,30,50,100,200,300,500"));
        EXPECT_TRUE(minutes->isEditable());
        EXPECT_EQ(minutes->insertPolicy(), QComboBox::NoInsert);
        for (auto [box, last] : {std::pair{Hour(d), 23}, std::pair{Minute(d), 59}, std::pair{Second(d), 59}}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_TRUE(box->isEditable());
            EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
            EXPECT_EQ(box->currentText(), QStringLiteral("0"));
            ASSERT_EQ(box->count(), last + 1);
            EXPECT_EQ(box->itemText(0), QStringLiteral("0"));
            EXPECT_EQ(box->itemText(5), QStringLiteral("5")) << "no leading zeros";
            EXPECT_EQ(box->itemText(last), QString::number(last));
        }
    }
}

TEST_F(Dialogs, OkArmsTheJobSaysSoAndCloses)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        struct Case {
            JobMode mode;
            std::int32_t value;
        };
        // Sunday 20 December 2026, 9:00.
        fakes.clock.Set(2026, 12, 20, 9, 0, 0);
        for (const Case& c : {Case{JobMode::Countdown, 300}, Case{JobMode::FixedTime, 223000}}) {
            scheduler.StopQuietly(d.kind);  // each arming alone, so the message counts no other
            fakes.messageBox.shown.clear();
            d.window->show();
            Mode(d, c.mode)->setChecked(true);
            Minutes(d)->setEditText(QStringLiteral("5"));
            SetTime(d, "22", "30", "0");
            Click(d.window, d.okButton);
            EXPECT_EQ(SlotsOf(d.kind, c.mode), (Slot{Held::Armed, c.value}));
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            EXPECT_EQ(fakes.messageBox.shown[0].caption, QStringLiteral("提示"));
            EXPECT_EQ(fakes.messageBox.shown[0].text,
                      c.mode == JobMode::Countdown
                          ? d.armedMessage
                          : d.armedMessage + QStringLiteral("\n重复：仅一次\n下次：2026-12-20 星期日 22:30:00"));
            EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Information);
            EXPECT_FALSE(d.window->isVisible());
            if (d.kind == JobKind::Launch) EXPECT_EQ(PathOf(JobKind::Launch, c.mode), QStringLiteral("/opt/tool"));
        }
    }
}

// Presses `keys` in the menu that the repeat picker opens from the keyboard
// (Space on the focused button), then returns once the menu is closed.
void PickRepeatWithKeys(sched::RepeatPicker* picker, const std::vector<Qt::Key>& keys)
{
    picker->setFocus();
    bool pressed = false;
    QTimer::singleShot(0, picker, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_EQ(menu, picker->Menu()) << "Space opens the menu";
        for (Qt::Key key : keys) QTest::keyClick(menu, key);
        pressed = true;
    });
    QTest::keyClick(picker, Qt::Key_Space);  // returns when the menu closes
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(picker->Menu()->isVisible());
}

// In each dialog the repeat is one control, "重复", next to the time of day
// and enabled with it; chosen from the keyboard, it is armed, named in the
// message with the next occurrence, and kept for the next opening.
TEST_F(Dialogs, TheRepeatIsChosenWithTheKeyboardArmedAndSaidInTheMessage)
{
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;  // from the menu opened on the current choice
        sched::Repeat repeat;
        const char* shown;
        const char* message;
    };
    // The menu: 仅一次, 每天, 工作日, then 周一 … 周日. Space ticks or unticks
    // a weekday and keeps the menu open; Enter chooses a kind, or closes
    // with the ticks as they stand; Home and End go to the ends; Escape
    // closes.
    const Case cases[] = {
        {"every day",
         {Qt::Key_Down, Qt::Key_Return},
         sched::Repeat::Daily(),
         "每天",
         "\n重复：每天，直到停止。\n下次：2026-12-21 星期一 7:05:00"},
        {"working days, no schedule known",
         {Qt::Key_Down, Qt::Key_Return},
         sched::Repeat::Workdays(),
         "工作日",
         "\n重复：工作日，直到停止。\n下次：2026-12-21 星期一 7:05:00\n"
         "2026 年调休安排未公布，按法定节日和周一至周五计算"},
        {"Saturday and Sunday, ticked one after the other",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space,
          Qt::Key_Down, Qt::Key_Space, Qt::Key_Escape},
         sched::Repeat::OnWeekdays(0b1100000),
         "周六、周日",
         "\n重复：周六、周日，直到停止。\n下次：2026-12-26 星期六 7:05:00"},
        {"once again",
         {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up,
          Qt::Key_Return},
         sched::Repeat::Once(),
         "仅一次",
         "\n重复：仅一次\n下次：2026-12-21 星期一 7:05:00"},
        // As the README says it: Space ticks 周三, Enter closes and keeps it
        // (it used to tick the day a second time, leaving 仅一次).
        {"Wednesday ticked, then Enter",
         {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space,
          Qt::Key_Return},
         sched::Repeat::OnWeekdays(0b0000100),
         "周三",
         "\n重复：周三，直到停止。\n下次：2026-12-23 星期三 7:05:00"},
        {"Monday added, Wednesday unticked and ticked again, then Enter",
         {Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space, Qt::Key_Down,
          Qt::Key_Down, Qt::Key_Space, Qt::Key_Space, Qt::Key_Return},
         sched::Repeat::OnWeekdays(0b0000101),
         "周一、周三",
         "\n重复：周一、周三，直到停止。\n下次：2026-12-21 星期一 7:05:00"},
        {"every day from wherever the menu opened",
         {Qt::Key_Home, Qt::Key_Down, Qt::Key_Return},
         sched::Repeat::Daily(),
         "每天",
         "\n重复：每天，直到停止。\n下次：2026-12-21 星期一 7:05:00"},
    };
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        auto* repeat = Find<sched::RepeatPicker>(d.window, "CheckBox1");
        EXPECT_EQ(repeat->accessibleName(), QStringLiteral("重复"));
        d.window->show();
        EXPECT_FALSE(repeat->isEnabled()) << "no repeat before the time of day is chosen";
        Mode(d, JobMode::Countdown)->click();
        EXPECT_FALSE(repeat->isEnabled()) << "a countdown has no repeat";
        Mode(d, JobMode::FixedTime)->click();
        ASSERT_TRUE(repeat->isEnabled());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            scheduler.StopQuietly(d.kind);
            // Sunday 20 December 2026, 9:00.
            fakes.clock.Set(2026, 12, 20, 9, 0, 0);
            d.window->show();
            PickRepeatWithKeys(repeat, c.keys);
            EXPECT_EQ(repeat->Value(), c.repeat);
            EXPECT_EQ(repeat->text(), QString::fromUtf8(c.shown)) << "shown whole";
            EXPECT_EQ(repeat->accessibleDescription(), QString::fromUtf8(c.shown));
            SetTime(d, "7", "5", "0");
            fakes.messageBox.shown.clear();
            Click(d.window, d.okButton);
            EXPECT_EQ(SlotsOf(d.kind, JobMode::FixedTime), (Slot{Held::Armed, Hhmmss(7, 5, 0)}));
            EXPECT_EQ(Newest(d.kind, JobMode::FixedTime).repeat, c.repeat);
            EXPECT_EQ(fakes.messageBox.Texts(), QStringList{d.armedMessage + QString::fromUtf8(c.message)});
            EXPECT_EQ(d.window->Fields().repeat, c.repeat) << "kept for the next opening";
        }
    }
}

// The repeat control fits its dialog: inside the body, over no other
// control, its menu offering every choice.
TEST_F(Dialogs, TheRepeatControlFitsAndOffersEveryChoice)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        auto* repeat = Find<sched::RepeatPicker>(d.window, "CheckBox1");
        QWidget* body = repeat->parentWidget();
        EXPECT_TRUE(body->rect().contains(repeat->geometry()));
        for (QWidget* other : body->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != repeat && other->isVisibleTo(body))
                EXPECT_FALSE(other->geometry().intersects(repeat->geometry())) << other->objectName().toStdString();
        // The repeats of a day name the day they take from the dialog's date.
        d.window->ChooseDate(QDate(2027, 2, 14));
        QStringList items;
        for (QAction* a : repeat->Menu()->actions())
            if (!a->isSeparator()) items << a->text();
        EXPECT_EQ(items.join(QLatin1Char(',')),
                  QStringLiteral("仅一次,每天,工作日,周一,周二,周三,周四,周五,周六,周日,"
                                 "每月 14 日,每年 2 月 14 日,农历每月初九,农历每年正月初九"));
        // Ticking days one by one: all seven are every day, none is once.
        for (QAction* a : repeat->Menu()->actions().mid(4, 7)) a->trigger();
        EXPECT_EQ(repeat->Value(), sched::Repeat::Daily());
        repeat->Menu()->actions().at(10)->trigger();  // 周日 off
        EXPECT_EQ(repeat->Value(), sched::Repeat::OnWeekdays(0b0111111));
        EXPECT_EQ(repeat->toolTip(), QStringLiteral("周一、周二、周三、周四、周五、周六"));
    }
}

TEST_F(Dialogs, OkWithoutAModeComplainsAndLeavesTheDialogOpen)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        fakes.messageBox.shown.clear();
        d.window->show();
        Click(d.window, d.okButton);
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(fakes.messageBox.shown[0].text, QStringLiteral("请选择一种定时方式！"));
        EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
        EXPECT_TRUE(d.window->isVisible());
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime})
            EXPECT_EQ(SlotsOf(d.kind, mode), (Slot{Held::None, 0}));
        Click(d.window, d.closeButton);
    }
}

// A wrong number leaves the armed job as it was: the old one still fires.
TEST_F(Dialogs, AWrongNumberIsNamedAndChangesNothing)
{
    struct Case {
        JobMode mode;
        const char *minutes, *h, *m, *s;
        const char* named;
    };
    const Case cases[] = {
        {JobMode::Countdown, "abc", "0", "0", "0", "“abc”"},
        {JobMode::Countdown, "-1", "0", "0", "0", "“-1”"},
        {JobMode::Countdown, "35791395", "0", "0", "0", "“35791395”"},
        {JobMode::FixedTime, "1", "24", "0", "0", "“时”"},
        {JobMode::FixedTime, "1", "7", "60", "0", "“分”"},
        {JobMode::FixedTime, "1", "7", "0", "99", "“秒”"},
        {JobMode::FixedTime, "1", "x", "0", "0", "“x”"},
    };
    for (const Dialog& d : AllDialogs())
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << d.name << " " << c.named);
            const std::int32_t before = c.mode == JobMode::Countdown ? 120 : Hhmmss(7, 0, 0);
            scheduler.StopQuietly(d.kind);
            Arm(d.kind, c.mode, before, QStringLiteral("/opt/old"));
            fakes.messageBox.shown.clear();
            d.window->show();
            Mode(d, c.mode)->setChecked(true);
            Minutes(d)->setEditText(QString::fromUtf8(c.minutes));
            SetTime(d, c.h, c.m, c.s);
            ProgramPath()->setText(QStringLiteral("/opt/new"));
            ReminderText()->setPlainText(QStringLiteral("新的提醒"));
            Click(d.window, d.okButton);
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            EXPECT_EQ(fakes.messageBox.shown[0].caption, QStringLiteral("提示"));
            EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
            EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QString::fromUtf8(c.named)))
                << fakes.messageBox.shown[0].text.toStdString();
            EXPECT_TRUE(d.window->isVisible());
            EXPECT_EQ(SlotsOf(d.kind, c.mode), (Slot{Held::Armed, before}));
            EXPECT_EQ(PathOf(d.kind, c.mode), d.kind == JobKind::Launch ? QStringLiteral("/opt/old") : QString());
            EXPECT_EQ(scheduler.Jobs().Count(d.kind), 1) << "nothing armed besides";
            EXPECT_EQ(ReminderText()->toPlainText(), QStringLiteral("新的提醒"));
            Click(d.window, d.closeButton);
        }
}

TEST_F(Dialogs, ZeroMinutesFiresOnTheFirstTick)
{
    Find<QRadioButton>(&launchDialog, "RadioButton1")->setChecked(true);
    Find<QComboBox>(&launchDialog, "ComboBox1")->setEditText(QStringLiteral("0"));
    Click(&launchDialog, "Button2");
    QStringList done;
    RecordingActions actions(done);
    scheduler.SetActions(actions);
    fakes.clock.WakeDue();
    EXPECT_EQ(done, QStringList{QStringLiteral("launch /opt/tool")});
}

TEST_F(Dialogs, LaunchDialogComplainsAboutThePathFirstThenTheMode)
{
    struct Case {
        const char* path;
        bool modeChosen;
        QStringList complaints;
    };
    const QString noProgram = QStringLiteral("请选择一个要运行的程序！");
    const QString noMode = QStringLiteral("请选择一种定时方式！");
    for (const Case& c :
         {Case{"", false, {noProgram, noMode}}, Case{"", true, {noProgram}}, Case{"/opt/tool", false, {noMode}}}) {
        SCOPED_TRACE(testing::Message() << "path '" << c.path << "', mode " << c.modeChosen);
        fakes.messageBox.shown.clear();
        sched::Scheduler fresh;
        sched::LaunchDialog dialog(fresh);
        dialog.show();
        Find<QLineEdit>(&dialog, "Edit1")->setText(QString::fromUtf8(c.path));
        if (c.modeChosen) Find<QRadioButton>(&dialog, "RadioButton2")->setChecked(true);
        Click(&dialog, "Button2");
        EXPECT_EQ(fakes.messageBox.Texts(), c.complaints);
        for (const auto& box : fakes.messageBox.shown) EXPECT_EQ(box.icon, plat::MsgIcon::Error);
        EXPECT_TRUE(dialog.isVisible());
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime})
            EXPECT_EQ(SlotsOf(fresh, JobKind::Launch, mode), (Slot{Held::None, 0}));
    }
}

TEST_F(Dialogs, ChoosingAProgramFillsThePathAndACancelKeepsIt)
{
    ProgramPath()->setText(QStringLiteral("/usr/bin/typed --flag"));
    fakes.fileDialog.answer.clear();  // cancel
    Click(&launchDialog, "Button1");
    EXPECT_EQ(ProgramPath()->text(), QStringLiteral("/usr/bin/typed --flag"));
    EXPECT_EQ(fakes.fileDialog.lastFilterName, QStringLiteral("应用程序"));
    EXPECT_EQ(fakes.fileDialog.lastPattern, QStringLiteral("*"));
    fakes.fileDialog.answer = QStringLiteral("/opt/games/chess");
    Click(&launchDialog, "Button1");
    EXPECT_EQ(ProgramPath()->text(), QStringLiteral("/opt/games/chess"));
    EXPECT_EQ(fakes.fileDialog.shown, 2);
}

TEST_F(Dialogs, EachReminderKeepsItsOwnTextAndTheDialogEmptiesItself)
{
    reminderDialog.show();
    Find<QRadioButton>(&reminderDialog, "RadioButton1")->setChecked(true);
    Find<QComboBox>(&reminderDialog, "ComboBox1")->setEditText(QStringLiteral("5"));
    ReminderText()->setPlainText(QStringLiteral("给妈妈打电话\n带伞"));
    Click(&reminderDialog, "Button1");
    EXPECT_EQ(Newest(JobKind::Reminder, JobMode::Countdown).text, QStringLiteral("给妈妈打电话\n带伞"));
    EXPECT_TRUE(ReminderText()->toPlainText().isEmpty());
    EXPECT_EQ(SlotsOf(JobKind::Reminder, JobMode::Countdown), (Slot{Held::Armed, 300}));
    // Opened again it keeps the mode and minutes; a second reminder is armed
    // beside the first, with its own (empty) text, and says how many there are.
    reminderDialog.show();
    EXPECT_TRUE(Find<QRadioButton>(&reminderDialog, "RadioButton1")->isChecked());
    EXPECT_EQ(Find<QComboBox>(&reminderDialog, "ComboBox1")->currentText(), QStringLiteral("5"));
    Find<QComboBox>(&reminderDialog, "ComboBox1")->setEditText(QStringLiteral("1"));
    fakes.messageBox.shown.clear();
    Click(&reminderDialog, "Button1");
    EXPECT_EQ(fakes.messageBox.Texts(), QStringList{QStringLiteral("定时消息提醒已开始！（共 2 个定时提醒）")});
    ASSERT_EQ(scheduler.Jobs().Size(), 2);
    EXPECT_EQ(scheduler.Jobs().All()[0].text, QStringLiteral("给妈妈打电话\n带伞"));
    EXPECT_EQ(scheduler.Jobs().All()[1].text, QString());
    EXPECT_EQ(SlotsOf(JobKind::Reminder, JobMode::Countdown), (Slot{Held::Armed, 60}));
}

// A dialog opened to change a job fills in that job and changes it in place,
// keeping its id; opened again from the menu it arms a new one.
TEST_F(Dialogs, ADialogOpenedToChangeAJobChangesThatJob)
{
    scheduler.Arm(JobKind::Reminder,
                  sched::ChosenJob::At({7, 0, 0}, sched::Repeat::Daily()).WithText(QStringLiteral("吃药")));
    scheduler.Arm(JobKind::Reminder, sched::ChosenJob::After(600).WithText(QStringLiteral("开会")));
    const sched::Job first = scheduler.Jobs().All()[0];
    reminderDialog.ChangeJob(first);
    reminderDialog.show();
    EXPECT_TRUE(Find<QRadioButton>(&reminderDialog, "RadioButton2")->isChecked());
    EXPECT_EQ(Find<QComboBox>(&reminderDialog, "ComboBox2")->currentText(), QStringLiteral("7"));
    EXPECT_EQ(Find<sched::RepeatPicker>(&reminderDialog, "CheckBox1")->Value(), sched::Repeat::Daily());
    EXPECT_EQ(ReminderText()->toPlainText(), QStringLiteral("吃药"));
    Find<QComboBox>(&reminderDialog, "ComboBox2")->setEditText(QStringLiteral("8"));
    ReminderText()->setPlainText(QStringLiteral("吃药，饭后"));
    fakes.messageBox.shown.clear();
    Click(&reminderDialog, "Button1");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(
        fakes.messageBox.shown[0].text.startsWith(QStringLiteral("定时提醒已修改！（共 2 个定时提醒）\n重复：每天")))
        << fakes.messageBox.shown[0].text.toStdString();
    ASSERT_EQ(scheduler.Jobs().Size(), 2);
    const sched::Job& changed = scheduler.Jobs().All()[0];
    EXPECT_EQ(changed.id, first.id);
    EXPECT_EQ(changed.at, (sched::TimeOfDay{8, 0, 0}));
    EXPECT_EQ(changed.text, QStringLiteral("吃药，饭后"));
    EXPECT_EQ(scheduler.Jobs().All()[1].text, QStringLiteral("开会"));

    reminderDialog.show();
    Click(&reminderDialog, "Button1");
    EXPECT_EQ(scheduler.Jobs().Size(), 3) << "opened again, it arms a new job";
}

TEST_F(Dialogs, ContentsStayBetweenShowings)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        d.window->show();
        Mode(d, JobMode::FixedTime)->setChecked(true);
        Minutes(d)->setEditText(QStringLiteral("20"));
        SetTime(d, "7", "45", "30");
        ReminderText()->setPlainText(QStringLiteral("未发出的提醒"));
        Click(d.window, d.closeButton);
        EXPECT_FALSE(d.window->isVisible());
        d.window->show();
        EXPECT_TRUE(Mode(d, JobMode::FixedTime)->isChecked());
        EXPECT_EQ(Minutes(d)->currentText(), QStringLiteral("20"));
        EXPECT_EQ(Hour(d)->currentText(), QStringLiteral("7"));
        EXPECT_EQ(Minute(d)->currentText(), QStringLiteral("45"));
        EXPECT_EQ(Second(d)->currentText(), QStringLiteral("30"));
        Click(d.window, "SpeedButton1");
        EXPECT_FALSE(d.window->isVisible());
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime})
            EXPECT_EQ(SlotsOf(d.kind, mode), (Slot{Held::None, 0}));
    }
    EXPECT_EQ(ReminderText()->toPlainText(), QStringLiteral("未发出的提醒"));
    EXPECT_EQ(ProgramPath()->text(), QStringLiteral("/opt/tool"));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

// Keys go where the user's typing goes: to the control with the keyboard,
// and on to the window when that control does not take them.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

TEST_F(Dialogs, OpenWithTheKeyboardInTheirFirstField)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        d.window->show();
        EXPECT_EQ(d.window->focusWidget(), Mode(d, JobMode::Countdown)) << "no mode chosen: the first mode";
        Click(d.window, d.closeButton);
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
            Mode(d, mode)->setChecked(true);
            // The keyboard was left elsewhere at the last showing.
            Find<QPushButton>(d.window, d.closeButton)->setFocus();
            d.window->show();
            EXPECT_EQ(d.window->focusWidget(), Minutes(d)) << "a mode chosen: the minutes";
            Click(d.window, d.closeButton);
        }
    }
}

TEST_F(Dialogs, EnterConfirmsAsOkDoes)
{
    struct Case {
        const char* key;
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
        const char *h, *m, *s;
        std::int32_t timeKey;
        const char* minutes;
        std::int32_t seconds;
        const char* next;  // the arming message's next occurrence
    };
    const Case cases[] = {{"Return", Qt::Key_Return, Qt::NoModifier, "22", "30", "0", 223000, "5", 300,
                           "下次：2026-12-20 星期日 22:30:00"},
                          {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "6", "15", "9", 61509, "2", 120,
                           "下次：2026-12-21 星期一 6:15:09"}};
    fakes.clock.Set(2026, 12, 20, 9, 0, 0);  // a Sunday
    for (const Dialog& d : AllDialogs()) {
        // Without a mode: the complaint, and the dialog stays open.
        SCOPED_TRACE(d.name);
        fakes.messageBox.shown.clear();
        d.window->show();
        Press(d.window, Qt::Key_Return);
        EXPECT_EQ(fakes.messageBox.Texts(), QStringList{QStringLiteral("请选择一种定时方式！")});
        EXPECT_TRUE(d.window->isVisible());
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime})
            EXPECT_EQ(SlotsOf(d.kind, mode), (Slot{Held::None, 0}));

        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            scheduler.StopQuietly(d.kind);  // each arming alone, so the message counts no other
            // With the time of day typed into its lists: armed, said, closed.
            fakes.messageBox.shown.clear();
            d.window->show();
            Mode(d, JobMode::FixedTime)->setChecked(true);
            SetTime(d, c.h, c.m, c.s);
            Hour(d)->setFocus();
            Press(d.window, c.code, c.modifiers);
            EXPECT_EQ(SlotsOf(d.kind, JobMode::FixedTime), (Slot{Held::Armed, c.timeKey}));
            EXPECT_EQ(fakes.messageBox.Texts(),
                      QStringList{d.armedMessage + QStringLiteral("\n重复：仅一次\n") + QString::fromUtf8(c.next)});
            EXPECT_FALSE(d.window->isVisible());

            // From the first field, with the countdown: the same.
            scheduler.StopQuietly(d.kind);
            fakes.messageBox.shown.clear();
            Mode(d, JobMode::Countdown)->setChecked(true);
            d.window->show();
            Minutes(d)->setEditText(QString::fromLatin1(c.minutes));
            Press(d.window, c.code, c.modifiers);
            EXPECT_EQ(SlotsOf(d.kind, JobMode::Countdown), (Slot{Held::Armed, c.seconds}));
            EXPECT_EQ(fakes.messageBox.Texts(), QStringList{d.armedMessage});
            EXPECT_FALSE(d.window->isVisible());
        }
    }
}

TEST_F(Dialogs, EnterOnAnotherButtonPressesThatButton)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        fakes.messageBox.shown.clear();
        d.window->show();
        Mode(d, JobMode::Countdown)->setChecked(true);
        Find<QPushButton>(d.window, d.closeButton)->setFocus();
        Press(d.window, Qt::Key_Return);
        EXPECT_FALSE(d.window->isVisible()) << "closed by its close button";
        EXPECT_EQ(SlotsOf(d.kind, JobMode::Countdown), (Slot{Held::None, 0}));
        EXPECT_TRUE(fakes.messageBox.shown.empty());
    }
    // "选择" chooses the program.
    fakes.fileDialog.answer = QStringLiteral("/opt/games/chess");
    launchDialog.show();
    Find<QPushButton>(&launchDialog, "Button1")->setFocus();
    Press(&launchDialog, Qt::Key_Return);
    EXPECT_EQ(fakes.fileDialog.shown, 1);
    EXPECT_EQ(ProgramPath()->text(), QStringLiteral("/opt/games/chess"));
    EXPECT_TRUE(launchDialog.isVisible());
}

TEST_F(Dialogs, EnterInTheReminderTextStartsANewLine)
{
    reminderDialog.show();
    Find<QRadioButton>(&reminderDialog, "RadioButton1")->setChecked(true);
    ReminderText()->setFocus();
    QTest::keyClicks(ReminderText(), QStringLiteral("a"));
    Press(&reminderDialog, Qt::Key_Return);
    QTest::keyClicks(ReminderText(), QStringLiteral("b"));
    EXPECT_EQ(ReminderText()->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_TRUE(reminderDialog.isVisible());
    EXPECT_EQ(SlotsOf(JobKind::Reminder, JobMode::Countdown), (Slot{Held::None, 0}));
}

TEST_F(Dialogs, EscapeClosesAsTheCloseButtonDoes)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        d.window->show();
        Mode(d, JobMode::FixedTime)->setChecked(true);
        SetTime(d, "7", "45", "30");
        Hour(d)->setFocus();
        Press(d.window, Qt::Key_Escape);
        EXPECT_FALSE(d.window->isVisible());
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime})
            EXPECT_EQ(SlotsOf(d.kind, mode), (Slot{Held::None, 0}));
        d.window->show();
        EXPECT_EQ(Hour(d)->currentText(), QStringLiteral("7"));
        Press(d.window, Qt::Key_Escape);
        EXPECT_FALSE(d.window->isVisible()) << "from the first field";
    }
    // From the reminder text too, which keeps what it holds.
    reminderDialog.show();
    ReminderText()->setPlainText(QStringLiteral("未发出的提醒"));
    ReminderText()->setFocus();
    Press(&reminderDialog, Qt::Key_Escape);
    EXPECT_FALSE(reminderDialog.isVisible());
    EXPECT_EQ(ReminderText()->toPlainText(), QStringLiteral("未发出的提醒"));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

}  // namespace
