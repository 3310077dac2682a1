// The reminder window: its look, its read-only text and its closing.
#include <QTest>
#include <QTimer>

#include "tests/scheduler/SchedulerFixture.h"

namespace {

using ReminderWindow = SchedulerTest;

TEST_F(ReminderWindow, Look)
{
    EXPECT_EQ(Form6->windowTitle(), QStringLiteral("消息提醒"));
    EXPECT_EQ(Form6->Panel1->TitleLabel->text(), QStringLiteral("消息提醒"));
    EXPECT_EQ(Form6->size(), QSize(229, 315));
    EXPECT_EQ(Form6->Panel1->SpeedButton1->geometry(), QRect(208, 1, 17, 22));
    EXPECT_EQ(Form6->Panel2->geometry(), QRect(0, 26, 229, 289));
    EXPECT_EQ(Form6->Image1->geometry(), QRect(184, 8, 33, 33));
    EXPECT_EQ(Form6->Image1->Picture().size(), QSize(32, 32)) << "the warning icon is loaded";
    EXPECT_EQ(Form6->Label1->geometry(), QRect(9, 16, 70, 13));
    EXPECT_EQ(Form6->Label1->text(), QStringLiteral("提醒内容："));
    EXPECT_TRUE(Form6->Label1->font().bold());
    EXPECT_EQ(Form6->Memo1->geometry(), QRect(8, 48, 212, 185));
    EXPECT_TRUE(Form6->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(Form6->Button1->geometry(), QRect(160, 248, 60, 25));
    EXPECT_EQ(Form6->Button1->text(), QStringLiteral("关 闭"));
    EXPECT_EQ(Form6->Button1->font().pixelSize(), 12);
}

TEST_F(ReminderWindow, TheTextCanBeSelectedButNotChanged)
{
    Form6->Memo1->setPlainText(QStringLiteral("开会"));
    Form6->show();
    Form6->Memo1->setFocus();
    QTest::keyClicks(Form6->Memo1, QStringLiteral("xyz"));
    EXPECT_EQ(Form6->Memo1->toPlainText(), QStringLiteral("开会"));
    Form6->Memo1->selectAll();
    EXPECT_EQ(Form6->Memo1->textCursor().selectedText(), QStringLiteral("开会"));
}

TEST_F(ReminderWindow, ClosingHidesItAndKeepsTheText)
{
    for (auto close : {&TForm6::Button1Click, &TForm6::SpeedButton1Click}) {
        Form6->Memo1->setPlainText(QStringLiteral("开会"));
        Form6->show();
        (Form6->*close)();
        EXPECT_FALSE(Form6->isVisible());
        EXPECT_EQ(Form6->Memo1->toPlainText(), QStringLiteral("开会"));
    }
}

// The real modal showing: the window is shown with its text until closed.
TEST_F(ReminderWindow, ShownModallyUntilClosed)
{
    Form6->RunModal = [] { Form6->ShowModal(); };
    Form6->Memo1->setPlainText(QStringLiteral("开会"));
    bool wasOpen = false;
    QTimer::singleShot(0, Form6, [&] {
        wasOpen = Form6->isVisible() && Form6->ReminderOpen();
        Form6->ShowReminder();  // a second reminder meanwhile returns at once
        Form6->Button1Click();
    });
    Form6->ShowReminder();
    EXPECT_TRUE(wasOpen);
    EXPECT_FALSE(Form6->isVisible());
    EXPECT_FALSE(Form6->ReminderOpen());
}

}  // namespace
