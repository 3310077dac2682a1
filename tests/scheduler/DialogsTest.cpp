// The four scheduling dialogs: their look, arming both banks, complaints,
// checks of typed input, and keeping their contents between showings.
#include "scheduler/Unit5.h"
#include "scheduler/Unit7.h"
#include "scheduler/Unit8.h"
#include "scheduler/Unit9.h"
#include "tests/scheduler/SchedulerFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

// One dialog seen the same way for all four.
struct Dialog {
    const char* name;
    plat::DialogWindow* form;
    JobKind kind;
    QString armedMessage;
    sched::TimedChoice choice;
    std::function<void()> ok;
    std::function<void()> close;
};

std::vector<Dialog> AllDialogs()
{
    return {
        {"reminder", Form5, JobKind::Reminder, QStringLiteral("定时消息提醒已开始！"),
         {Form5->RadioButton1, Form5->RadioButton2, Form5->ComboBox1, Form5->ComboBox2, Form5->ComboBox3, Form5->ComboBox4},
         [] { Form5->Button1Click(); }, [] { Form5->Button2Click(); }},
        {"shutdown", Form9, JobKind::Shutdown, QStringLiteral("定时关机已开始！"),
         {Form9->RadioButton1, Form9->RadioButton2, Form9->ComboBox1, Form9->ComboBox2, Form9->ComboBox3, Form9->ComboBox4},
         [] { Form9->Button1Click(); }, [] { Form9->Button2Click(); }},
        {"alarm", Form8, JobKind::Alarm, QStringLiteral("闹钟定时已开始！"),
         {Form8->RadioButton1, Form8->RadioButton2, Form8->ComboBox1, Form8->ComboBox2, Form8->ComboBox3, Form8->ComboBox4},
         [] { Form8->Button1Click(); }, [] { Form8->Button2Click(); }},
        {"launch", Form7, JobKind::Launch, QStringLiteral("定时打开程序已开始！"),
         {Form7->RadioButton1, Form7->RadioButton2, Form7->ComboBox1, Form7->ComboBox2, Form7->ComboBox3, Form7->ComboBox4},
         [] { Form7->Button2Click(); }, [] { Form7->Button3Click(); }},
    };
}

class Dialogs : public SchedulerTest {
protected:
    void SetUp() override
    {
        SchedulerTest::SetUp();
        Form7->Edit1->setText(QStringLiteral("/opt/tool"));
    }

    static void SetTime(const Dialog& d, const char* h, const char* m, const char* s)
    {
        d.choice.hour->setEditText(QString::fromUtf8(h));
        d.choice.minute->setEditText(QString::fromUtf8(m));
        d.choice.second->setEditText(QString::fromUtf8(s));
    }

    // Both banks' slot of the dialog's kind and `mode`, as (state, value).
    static std::vector<std::pair<sched::SlotState, std::int32_t>> Slots(JobKind kind, JobMode mode)
    {
        return {{SlotOf(Form1, kind, mode).state, SlotOf(Form1, kind, mode).value},
                {SlotOf(Form2, kind, mode).state, SlotOf(Form2, kind, mode).value}};
    }
};

using Armed = std::vector<std::pair<sched::SlotState, std::int32_t>>;

TEST_F(Dialogs, Look)
{
    struct Case {
        plat::DialogWindow* form;
        const char* caption;
        const char* title;
        QSize size;
        const char *radio1, *radio2;
    };
    for (const Case& c : {Case{Form5, "定时提醒", "定时提醒", {229, 366}, "消息提醒倒计时", "定时消息提醒"},
                          Case{Form9, "自动关机", "定时关机", {229, 217}, "关机倒计时", "定时关机"},
                          Case{Form8, "定时闹钟", "定时闹钟", {229, 217}, "闹钟倒计时", "闹钟定时"},
                          Case{Form7, "定时开启", "定时开启", {229, 296}, "开启倒计时", "定时开启"}}) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.form->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.form->Panel1->TitleLabel->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(c.form->size(), c.size);
        auto* body = c.form->findChild<plat::Panel*>(QStringLiteral("Panel2"));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->geometry(), QRect(0, 26, 229, c.size.height() - 26));
        EXPECT_EQ(body->BevelOuter(), plat::Bevel::Lowered);
        auto* r1 = body->findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
        auto* r2 = body->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        ASSERT_TRUE(r1 && r2);
        EXPECT_EQ(r1->text(), QString::fromUtf8(c.radio1));
        EXPECT_EQ(r2->text(), QString::fromUtf8(c.radio2));
        EXPECT_FALSE(r1->isChecked() || r2->isChecked()) << "no mode chosen at start";
        EXPECT_EQ(r1->font().family(), QStringLiteral("宋体"));
        EXPECT_EQ(r1->font().pixelSize(), 13);
    }
    // Positions within the body panel.
    struct Place {
        QWidget* w;
        QRect geometry;
        const char* text;
    };
    for (const Place& p : {Place{Form9->ComboBox1, {16, 56, 145, 21}, "1"}, Place{Form9->Label5, {165, 117, 13, 13}, "秒"},
                           Place{Form9->Button2, {128, 152, 60, 25}, "关 闭"}, Place{Form8->Label4, {170, 117, 13, 13}, "秒"},
                           Place{Form8->Label3, {112, 117, 13, 13}, "分"}, Place{Form5->ComboBox1, {16, 56, 137, 21}, "1"},
                           Place{Form5->Memo1, {8, 163, 212, 129}, ""}, Place{Form5->Button2, {133, 304, 60, 25}, "关 闭"},
                           Place{Form7->Label5, {23, 32, 182, 13}, "运行所选择的硬盘上的一个程序"},
                           Place{Form7->ComboBox3, {88, 136, 36, 21}, "0"}, Place{Form7->Button1, {168, 192, 47, 21}, "选择"},
                           Place{Form7->Button2, {40, 232, 60, 25}, "确 定"}, Place{Form7->Label7, {192, 141, 13, 13}, "秒"}}) {
        SCOPED_TRACE(p.w->objectName().toStdString() + " " + p.text);
        EXPECT_EQ(p.w->geometry(), p.geometry);
        QString text;
        if (auto* l = qobject_cast<QLabel*>(p.w)) text = l->text();
        if (auto* b = qobject_cast<QPushButton*>(p.w)) text = b->text();
        if (auto* c = qobject_cast<QComboBox*>(p.w)) text = c->currentText();
        if (auto* m = qobject_cast<QPlainTextEdit*>(p.w)) text = m->toPlainText();
        EXPECT_EQ(text, QString::fromUtf8(p.text));
    }
    EXPECT_EQ(Form7->Label4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(Form7->Panel1->TitleLabel->objectName(), QStringLiteral("Label8"));
}

TEST_F(Dialogs, ListsOfMinutesHoursMinutesAndSeconds)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        QStringList minutes;
        for (int i = 0; i < d.choice.minutes->count(); ++i) minutes << d.choice.minutes->itemText(i);
        EXPECT_EQ(minutes.join(QLatin1Char(',')), QStringLiteral("1,2,3,5,10,20,30,50,100,200,300,500"));
        EXPECT_TRUE(d.choice.minutes->isEditable());
        for (auto [box, last] : {std::pair{d.choice.hour, 23}, std::pair{d.choice.minute, 59}, std::pair{d.choice.second, 59}}) {
            EXPECT_TRUE(box->isEditable());
            EXPECT_EQ(box->currentText(), QStringLiteral("0"));
            ASSERT_EQ(box->count(), last + 1);
            EXPECT_EQ(box->itemText(0), QStringLiteral("0"));
            EXPECT_EQ(box->itemText(5), QStringLiteral("5")) << "no leading zeros";
            EXPECT_EQ(box->itemText(last), QString::number(last));
        }
    }
}

TEST_F(Dialogs, OkArmsTheJobInBothBanksSaysSoAndCloses)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        struct Case {
            JobMode mode;
            std::int32_t value;
        };
        for (const Case& c : {Case{JobMode::Countdown, 300}, Case{JobMode::FixedTime, 223000}}) {
            fakes.messageBox.shown.clear();
            d.form->show();
            (c.mode == JobMode::Countdown ? d.choice.countdown : d.choice.fixedTime)->setChecked(true);
            d.choice.minutes->setEditText(QStringLiteral("5"));
            SetTime(d, "22", "30", "0");
            d.ok();
            EXPECT_EQ(Slots(d.kind, c.mode), (Armed{{sched::Armed, c.value}, {sched::Armed, c.value}}));
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            EXPECT_EQ(fakes.messageBox.shown[0].caption, QStringLiteral("提示"));
            EXPECT_EQ(fakes.messageBox.shown[0].text, d.armedMessage);
            EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Information);
            EXPECT_FALSE(d.form->isVisible());
        }
    }
    EXPECT_EQ(SlotOf(Form2, JobKind::Launch, JobMode::Countdown).programPath, QStringLiteral("/opt/tool"));
    EXPECT_EQ(SlotOf(Form2, JobKind::Launch, JobMode::FixedTime).programPath, QStringLiteral("/opt/tool"));
}

TEST_F(Dialogs, OkWithoutAModeComplainsAndLeavesTheDialogOpen)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        fakes.messageBox.shown.clear();
        d.form->show();
        d.ok();
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(fakes.messageBox.shown[0].text, QStringLiteral("请选择一种定时方式！"));
        EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
        EXPECT_TRUE(d.form->isVisible());
        for (JobMode mode : {JobMode::Countdown, JobMode::FixedTime})
            EXPECT_EQ(Slots(d.kind, mode), (Armed{{sched::Idle, 0}, {sched::Idle, 0}}));
        d.close();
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
            const std::int32_t before = c.mode == JobMode::Countdown ? 120 : sched::MakeTimeKey(7, 0, 0);
            Arm(d.kind, c.mode, before, QStringLiteral("/opt/old"));
            fakes.messageBox.shown.clear();
            d.form->show();
            (c.mode == JobMode::Countdown ? d.choice.countdown : d.choice.fixedTime)->setChecked(true);
            d.choice.minutes->setEditText(QString::fromUtf8(c.minutes));
            SetTime(d, c.h, c.m, c.s);
            Form7->Edit1->setText(QStringLiteral("/opt/new"));
            Form5->Memo1->setPlainText(QStringLiteral("新的提醒"));
            Form6->Memo1->setPlainText(QStringLiteral("旧的提醒"));
            d.ok();
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            EXPECT_EQ(fakes.messageBox.shown[0].caption, QStringLiteral("提示"));
            EXPECT_EQ(fakes.messageBox.shown[0].icon, plat::MsgIcon::Error);
            EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QString::fromUtf8(c.named)))
                << fakes.messageBox.shown[0].text.toStdString();
            EXPECT_TRUE(d.form->isVisible());
            EXPECT_EQ(Slots(d.kind, c.mode), (Armed{{sched::Armed, before}, {sched::Armed, before}}));
            EXPECT_EQ(SlotOf(Form1, d.kind, c.mode).programPath, d.kind == JobKind::Launch ? QStringLiteral("/opt/old") : QString());
            EXPECT_EQ(Form6->Memo1->toPlainText(), QStringLiteral("旧的提醒"));
            EXPECT_EQ(Form5->Memo1->toPlainText(), QStringLiteral("新的提醒"));
            d.close();
        }
}

TEST_F(Dialogs, ZeroMinutesFiresOnTheFirstTick)
{
    Form7->RadioButton1->setChecked(true);
    Form7->ComboBox1->setEditText(QStringLiteral("0"));
    Form7->Button2Click();
    Tick();
    ASSERT_EQ(fakes.shell.programs.size(), 1u);
    EXPECT_EQ(fakes.shell.programs[0].program, QStringLiteral("/opt/tool"));
}

TEST_F(Dialogs, LaunchDialogComplainsAboutThePathFirstThenTheMode)
{
    struct Case {
        const char* path;
        bool modeChosen;
        QStringList complaints;
    };
    const QString noProgram = QStringLiteral("请选择一个exe程序！");
    const QString noMode = QStringLiteral("请选择一种定时方式！");
    for (const Case& c : {Case{"", false, {noProgram, noMode}}, Case{"", true, {noProgram}},
                          Case{"/opt/tool", false, {noMode}}}) {
        SCOPED_TRACE(testing::Message() << "path '" << c.path << "', mode " << c.modeChosen);
        TearDown();
        SetUp();
        fakes.messageBox.shown.clear();
        Form7->show();
        Form7->Edit1->setText(QString::fromUtf8(c.path));
        if (c.modeChosen) Form7->RadioButton2->setChecked(true);
        Form7->Button2Click();
        EXPECT_EQ(fakes.messageBox.Texts(), c.complaints);
        for (const auto& box : fakes.messageBox.shown) EXPECT_EQ(box.icon, plat::MsgIcon::Error);
        EXPECT_TRUE(Form7->isVisible());
        EXPECT_EQ(SlotOf(Form1, JobKind::Launch, JobMode::FixedTime).state, sched::Idle);
    }
}

TEST_F(Dialogs, ChoosingAProgramFillsThePathAndACancelKeepsIt)
{
    Form7->Edit1->setText(QStringLiteral("/usr/bin/typed --flag"));
    fakes.fileDialog.answer.clear();  // cancel
    Form7->Button1Click();
    EXPECT_EQ(Form7->Edit1->text(), QStringLiteral("/usr/bin/typed --flag"));
    EXPECT_EQ(fakes.fileDialog.lastFilterName, QStringLiteral("应用程序"));
    EXPECT_EQ(fakes.fileDialog.lastPattern, QStringLiteral("*"));
    fakes.fileDialog.answer = QStringLiteral("/opt/games/chess");
    Form7->Button1Click();
    EXPECT_EQ(Form7->Edit1->text(), QStringLiteral("/opt/games/chess"));
    EXPECT_EQ(fakes.fileDialog.shown, 2);
}

TEST_F(Dialogs, ReminderDialogHandsItsTextToTheReminderWindowAndEmptiesItself)
{
    Form5->show();
    Form5->RadioButton1->setChecked(true);
    Form5->ComboBox1->setEditText(QStringLiteral("5"));
    Form5->Memo1->setPlainText(QStringLiteral("给妈妈打电话\n带伞"));
    Form5->Button1Click();
    EXPECT_EQ(Form6->Memo1->toPlainText(), QStringLiteral("给妈妈打电话\n带伞"));
    EXPECT_TRUE(Form5->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(Slots(JobKind::Reminder, JobMode::Countdown), (Armed{{sched::Armed, 300}, {sched::Armed, 300}}));
    // Opened again it keeps the mode and minutes; an empty text is armed as such.
    Form5->show();
    EXPECT_TRUE(Form5->RadioButton1->isChecked());
    EXPECT_EQ(Form5->ComboBox1->currentText(), QStringLiteral("5"));
    Form5->ComboBox1->setEditText(QStringLiteral("1"));
    Form5->Button1Click();
    Tick(60);
    EXPECT_EQ(Noted(QStringLiteral("reminder")), QStringList{QStringLiteral("reminder ")});
}

TEST_F(Dialogs, ContentsStayBetweenShowings)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        d.form->show();
        d.choice.fixedTime->setChecked(true);
        d.choice.minutes->setEditText(QStringLiteral("20"));
        SetTime(d, "7", "45", "30");
        Form5->Memo1->setPlainText(QStringLiteral("未发出的提醒"));
        d.close();
        EXPECT_FALSE(d.form->isVisible());
        d.form->show();
        EXPECT_TRUE(d.choice.fixedTime->isChecked());
        EXPECT_EQ(d.choice.minutes->currentText(), QStringLiteral("20"));
        EXPECT_EQ(d.choice.hour->currentText(), QStringLiteral("7"));
        EXPECT_EQ(d.choice.minute->currentText(), QStringLiteral("45"));
        EXPECT_EQ(d.choice.second->currentText(), QStringLiteral("30"));
        d.form->Panel1->SpeedButton1->click();
        EXPECT_FALSE(d.form->isVisible());
    }
    EXPECT_EQ(Form5->Memo1->toPlainText(), QStringLiteral("未发出的提醒"));
    EXPECT_EQ(Form7->Edit1->text(), QStringLiteral("/opt/tool"));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

}  // namespace
