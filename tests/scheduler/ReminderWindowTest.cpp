// The reminder window: its look, its read-only text and its closing.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/widgets/Widgets.h"
#include "tests/scheduler/DialogFixture.h"

namespace {

class ReminderWindow : public ::testing::Test {
protected:
    QPlainTextEdit* Text() { return Find<QPlainTextEdit>(&window, "Memo1"); }

    plat::FakeServices fakes;
    sched::ReminderWindow window;
};

TEST_F(ReminderWindow, Look)
{
    EXPECT_EQ(window.objectName(), QStringLiteral("Form6"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("消息提醒"));
    EXPECT_EQ(Find<QLabel>(Find<QWidget>(&window, "Panel1"), "Label7")->text(), QStringLiteral("消息提醒"));
    EXPECT_EQ(window.size(), QSize(229, 315));
    EXPECT_EQ(Find<QToolButton>(&window, "SpeedButton1")->geometry(), QRect(208, 1, 17, 22));
    auto* body = Find<plat::Panel>(&window, "Panel2");
    EXPECT_EQ(body->geometry(), QRect(0, 26, 229, 289));
    auto* image = Find<plat::ImageBox>(body, "Image1");
    EXPECT_EQ(image->geometry(), QRect(184, 8, 33, 33));
    EXPECT_EQ(image->Picture().size(), QSize(32, 32)) << "the warning icon is loaded";
    auto* label = Find<QLabel>(body, "Label1");
    EXPECT_EQ(label->geometry(), QRect(9, 16, 70, 13));
    EXPECT_EQ(label->text(), QStringLiteral("提醒内容："));
    EXPECT_TRUE(label->font().bold());
    auto* text = Find<QPlainTextEdit>(body, "Memo1");
    EXPECT_EQ(text->geometry(), QRect(8, 48, 212, 185));
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_TRUE(window.Text().isEmpty());
    auto* close = Find<QPushButton>(body, "Button1");
    EXPECT_EQ(close->geometry(), QRect(160, 248, 60, 25));
    EXPECT_EQ(close->text(), QStringLiteral("关 闭"));
    EXPECT_EQ(close->font().pixelSize(), 12);
}

TEST_F(ReminderWindow, TheTextCanBeSelectedButNotChanged)
{
    window.SetText(QStringLiteral("开会"));
    EXPECT_EQ(Text()->toPlainText(), QStringLiteral("开会"));
    window.show();
    Text()->setFocus();
    QTest::keyClicks(Text(), QStringLiteral("xyz"));
    EXPECT_EQ(Text()->toPlainText(), QStringLiteral("开会"));
    EXPECT_EQ(window.Text(), QStringLiteral("开会"));
    Text()->selectAll();
    EXPECT_EQ(Text()->textCursor().selectedText(), QStringLiteral("开会"));
}

TEST_F(ReminderWindow, ClosingHidesItAndKeepsTheText)
{
    for (const char* close : {"Button1", "SpeedButton1"}) {
        SCOPED_TRACE(close);
        window.SetText(QStringLiteral("开会"));
        window.show();
        Click(&window, close);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.Text(), QStringLiteral("开会"));
    }
}

// The real showing: in front, blocking no other window, and without a loop of its own, so the
// caller (a timer tick) goes on at once; a second reminder brings the same
// window to the front.
TEST_F(ReminderWindow, ShownInFrontUntilClosedWithoutWaiting)
{
    window.SetText(QStringLiteral("开会"));
    int shown = 0;
    QObject::connect(&window, &sched::ReminderWindow::ReminderShown, [&](const QString& text) {
        EXPECT_EQ(text, QStringLiteral("开会"));
        ++shown;
    });
    window.ShowReminder();
    EXPECT_TRUE(window.IsShowing()) << "returned with the window open";
    EXPECT_FALSE(window.isModal()) << "the last minute of a shutdown stays usable";
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Text()->toPlainText(), QStringLiteral("开会"));
    window.ShowReminder();
    EXPECT_EQ(shown, 2);
    Click(&window, "Button1");
    EXPECT_FALSE(window.IsShowing());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
