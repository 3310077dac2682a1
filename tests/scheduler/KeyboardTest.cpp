// The four scheduling dialogs from the keyboard alone: the keys the README
// gives for the repeat, pressed from where each dialog puts the keyboard,
// and each dialog's Tab order walked from its first field to 确 定, which
// Space or Enter presses and the job is armed.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <tuple>
#include <vector>

#include "scheduler/RepeatPicker.h"
#include "tests/scheduler/DialogFixture.h"

namespace {

using sched::JobKind;
using sched::JobMode;

struct Dialog {
    const char* name;
    sched::JobDialog* window;
    JobKind kind;
    QString armedMessage;
    const char* okButton;
    // The fields the Tab key reaches after the seconds and before 确 定,
    // with the text typed into them.
    std::vector<std::pair<const char*, QString>> extras;
};

// A key, or text typed key by key.
struct Key {
    Qt::Key key = Qt::Key_unknown;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Key Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {key, {}, modifiers};
}

Key Type(const QString& text)
{
    return {Qt::Key_unknown, text};
}

class Keyboard : public DialogTest {
protected:
    void SetUp() override
    {
        Find<QLineEdit>(&launchDialog, "Edit1")->setText(QStringLiteral("/opt/tool"));
        // Sunday 20 December 2026, 9:00.
        fakes.clock.Set(2026, 12, 20, 9, 0, 0);
    }

    std::vector<Dialog> AllDialogs()
    {
        return {
            {"reminder",
             &reminderDialog,
             JobKind::Reminder,
             QStringLiteral("定时消息提醒已开始！"),
             "Button1",
             {{"Memo1", QStringLiteral("起来走走")}}},
            {"shutdown", &shutdownDialog, JobKind::Shutdown, QStringLiteral("定时关机已开始！"), "Button1", {}},
            {"alarm", &alarmDialog, JobKind::Alarm, QStringLiteral("闹钟定时已开始！"), "Button1", {}},
            {"launch",
             &launchDialog,
             JobKind::Launch,
             QStringLiteral("定时打开程序已开始！"),
             "Button2",
             {{"Edit1", QStringLiteral("/opt/tool")}, {"Button1", QString()}}},
        };
    }

    // Whether the dialog armed its job in `mode` and said so.
    ::testing::AssertionResult Armed(const Dialog& d, JobMode mode) const
    {
        const QStringList texts = fakes.messageBox.Texts();
        if (!LastOf(scheduler.Jobs(), d.kind, mode))
            return ::testing::AssertionFailure() << "no job armed; " << texts.join(QStringLiteral(" | ")).toStdString();
        if (texts.size() != 1 || !texts.first().startsWith(d.armedMessage))
            return ::testing::AssertionFailure() << "the message: " << texts.join(QStringLiteral(" | ")).toStdString();
        return ::testing::AssertionSuccess();
    }
};

// Shows `window` in front and active, as the program shows it: focus moves
// only in the active window.
::testing::AssertionResult Open(sched::JobDialog* window)
{
    // The offscreen platform leaves the focus on a window it hid, and then
    // does not activate it when it is shown again: another window takes
    // the focus first.
    if (!window->isVisible() && window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle()) {
        QWidget other;
        other.show();
        QTest::qWaitFor([&other] { return QGuiApplication::focusWindow() == other.windowHandle(); });
    }
    window->ShowInFront();
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return ::testing::AssertionFailure() << "not active";
    return ::testing::AssertionSuccess();
}

QString FocusName(const QWidget* window)
{
    const QWidget* focused = window->focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

// Presses `keys` where the user's typing goes: to the open menu, else to the
// control with the keyboard. A key that opens the repeat menu returns only
// when the menu closes: the keys meanwhile go to the menu from its loop.
void PressKeys(QWidget* window, const std::vector<Key>& keys)
{
    std::size_t next = 0;
    const auto press = [&](QWidget* target) {
        const Key& k = keys[next++];
        if (k.text.isEmpty())
            QTest::keyClick(target, k.key, k.modifiers);
        else
            for (const QChar c : k.text) QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), {});
    };
    QTimer inMenu;
    inMenu.setSingleShot(true);
    inMenu.setInterval(0);
    QObject::connect(&inMenu, &QTimer::timeout, [&] {
        while (next < keys.size() && QApplication::activePopupWidget()) press(QApplication::activePopupWidget());
        if (QWidget* menu = QApplication::activePopupWidget()) {
            ADD_FAILURE() << "the keys ran out with a menu open";
            menu->close();
        }
    });
    while (next < keys.size()) {
        inMenu.start();
        press(window->focusWidget() ? window->focusWidget() : window);
    }
    inMenu.stop();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu left open";
    // The offscreen platform leaves the focus on the menu it hid, where a
    // desktop gives it back to the window.
    if (window->isVisible() && QApplication::activeWindow() != window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }
}

// As the README says it: "Tab to the button, Space opens the menu, Down to
// 周三, Space ticks it, Enter". The menu opens on 仅一次: 每天, 工作日, 周一,
// 周二, 周三.
const std::vector<Key> kReadmeRepeatKeys = {Press(Qt::Key_Tab),  Press(Qt::Key_Space), Press(Qt::Key_Down),
                                            Press(Qt::Key_Down), Press(Qt::Key_Down),  Press(Qt::Key_Down),
                                            Press(Qt::Key_Down), Press(Qt::Key_Space), Press(Qt::Key_Return)};

TEST_F(Keyboard, TheRepeatIsChosenWithTheKeysTheReadmeGives)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        auto* repeat = Find<sched::RepeatPicker>(d.window, "CheckBox1");
        // The time of day chosen from the keyboard too: the dialog opens on
        // the first mode's radio button, Down moves to the second and Space
        // chooses it.
        ASSERT_TRUE(Open(d.window));
        ASSERT_EQ(FocusName(d.window), QStringLiteral("RadioButton1"));
        PressKeys(d.window, {Press(Qt::Key_Down), Press(Qt::Key_Space)});
        ASSERT_TRUE(Find<QRadioButton>(d.window, "RadioButton2")->isChecked());
        ASSERT_EQ(FocusName(d.window), QStringLiteral("RadioButton2"));
        PressKeys(d.window, kReadmeRepeatKeys);
        EXPECT_EQ(FocusName(d.window), QStringLiteral("CheckBox1")) << "Tab reached the button";
        EXPECT_EQ(repeat->Value(), sched::Repeat::OnWeekdays(0b0000100));
        EXPECT_EQ(repeat->text(), QStringLiteral("周三"));
        fakes.messageBox.shown.clear();
        Click(d.window, d.okButton);
        EXPECT_TRUE(Armed(d, JobMode::FixedTime));
        EXPECT_EQ(LastOf(scheduler.Jobs(), d.kind, JobMode::FixedTime)->repeat, sched::Repeat::OnWeekdays(0b0000100));
        EXPECT_TRUE(fakes.messageBox.Texts().value(0).contains(QStringLiteral("重复：周三，直到停止。")));
        EXPECT_FALSE(d.window->isVisible());

        // Opened again with the time of day kept and 周一 ticked: the
        // keyboard starts in the minutes; Tab goes by the time of day's radio
        // button to the button, and the menu opens on 周一, the first day
        // ticked.
        repeat->SetValue(sched::Repeat::OnWeekdays(0b0000001));
        ASSERT_TRUE(Open(d.window));
        ASSERT_EQ(FocusName(d.window), QStringLiteral("ComboBox1"));
        PressKeys(d.window, {Press(Qt::Key_Tab)});
        ASSERT_EQ(FocusName(d.window), QStringLiteral("RadioButton2"));
        PressKeys(d.window, {Press(Qt::Key_Tab), Press(Qt::Key_Space), Press(Qt::Key_Down), Press(Qt::Key_Down),
                             Press(Qt::Key_Space), Press(Qt::Key_Return)});
        EXPECT_EQ(FocusName(d.window), QStringLiteral("CheckBox1"));
        EXPECT_EQ(repeat->Value(), sched::Repeat::OnWeekdays(0b0000101));
        EXPECT_EQ(repeat->text(), QStringLiteral("周一、周三"));
        d.window->Close();
    }
}

// In 提醒内容 Tab moves on to 确 定 and Shift+Tab back, as in every other
// field; no tab character is typed.
TEST_F(Keyboard, TabLeavesTheReminderText)
{
    ASSERT_TRUE(Open(&reminderDialog));
    auto* text = Find<QPlainTextEdit>(&reminderDialog, "Memo1");
    text->setFocus();
    PressKeys(&reminderDialog, {Type(QStringLiteral("喝水")), Press(Qt::Key_Tab)});
    EXPECT_EQ(FocusName(&reminderDialog), QStringLiteral("Button1"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("喝水"));
    PressKeys(&reminderDialog, {Press(Qt::Key_Backtab, Qt::ShiftModifier)});
    EXPECT_EQ(FocusName(&reminderDialog), QStringLiteral("Memo1"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("喝水"));
}

// Each dialog done from its first field with the keyboard alone, in both
// modes: the Tab order runs through every field in the order they stand,
// skipping the repeat and the date while the countdown is chosen, to 确 定; Space presses
// it after a countdown, Enter after a time of day. The job is armed.
TEST_F(Keyboard, EveryDialogIsDoneFromTheKeyboardAlone)
{
    for (const Dialog& d : AllDialogs()) {
        SCOPED_TRACE(d.name);
        for (const JobMode mode : {JobMode::Countdown, JobMode::FixedTime}) {
            const bool countdown = mode == JobMode::Countdown;
            SCOPED_TRACE(countdown ? "countdown" : "time of day");
            fakes.messageBox.shown.clear();
            // Each walk: keys, then the control the keyboard is in after them.
            std::vector<std::pair<std::vector<Key>, const char*>> walk;
            if (countdown) {
                walk = {{{Press(Qt::Key_Space)}, "RadioButton1"},
                        {{Press(Qt::Key_Tab)}, "ComboBox1"},
                        {{Type(QStringLiteral("2"))}, "ComboBox1"}};
            } else {
                walk = {{{Press(Qt::Key_Down)}, "RadioButton2"},
                        {{Press(Qt::Key_Space)}, "RadioButton2"},
                        {{Press(Qt::Key_Tab)}, "CheckBox1"},
                        // The menu opens on 仅一次; Down to 每天, Enter chooses it.
                        {{Press(Qt::Key_Space), Press(Qt::Key_Down), Press(Qt::Key_Return)}, "CheckBox1"}};
            }
            walk.push_back({{Press(Qt::Key_Tab)}, "ComboBox2"});
            walk.push_back({{Type(QStringLiteral("7"))}, "ComboBox2"});
            walk.push_back({{Press(Qt::Key_Tab)}, "ComboBox3"});
            walk.push_back({{Type(QStringLiteral("5"))}, "ComboBox3"});
            walk.push_back({{Press(Qt::Key_Tab)}, "ComboBox4"});
            walk.push_back({{Type(QStringLiteral("9"))}, "ComboBox4"});
            // The date, as the time of day has it, only for a time of day.
            // Tab goes through its year, month and day, as Qt's date fields do.
            if (!countdown) {
                walk.push_back({{Press(Qt::Key_Tab)}, "DateChoice"});
                walk.push_back({{Press(Qt::Key_Tab), Press(Qt::Key_Tab)}, "DateChoice"});
            }
            for (const auto& [field, text] : d.extras) {
                walk.push_back({{Press(Qt::Key_Tab)}, field});
                if (!text.isEmpty()) walk.push_back({{Type(text)}, field});
            }
            walk.push_back({{Press(Qt::Key_Tab)}, d.okButton});
            walk.push_back({{Press(countdown ? Qt::Key_Space : Qt::Key_Return)}, nullptr});

            ASSERT_TRUE(Open(d.window));
            ASSERT_EQ(FocusName(d.window), QStringLiteral("RadioButton1")) << "the first field";
            for (const auto& [keys, after] : walk) {
                PressKeys(d.window, keys);
                if (after) ASSERT_EQ(FocusName(d.window), QString::fromLatin1(after));
            }
            EXPECT_TRUE(Armed(d, mode));
            EXPECT_FALSE(d.window->isVisible()) << "closed once armed";
            if (countdown) {
                const std::int64_t left =
                    LastOf(scheduler.Jobs(), d.kind, JobMode::Countdown)->deadline.ms - plat::BootMs();
                EXPECT_NEAR(double(left), 120000.0, 2000.0) << "the 2 minutes typed";
            } else {
                const sched::TimeOfDay at = LastOf(scheduler.Jobs(), d.kind, JobMode::FixedTime)->at;
                EXPECT_EQ(std::tuple(at.hour, at.minute, at.second), std::tuple(7, 5, 9)) << "the time typed";
                EXPECT_EQ(LastOf(scheduler.Jobs(), d.kind, JobMode::FixedTime)->repeat, sched::Repeat::Daily());
            }
            // The dialog keeps its fields for the next opening; the next
            // walk starts again with no mode chosen and 仅一次.
            for (const char* radio : {"RadioButton1", "RadioButton2"}) {
                auto* button = Find<QRadioButton>(d.window, radio);
                button->setAutoExclusive(false);
                button->setChecked(false);
                button->setAutoExclusive(true);
            }
            Find<sched::RepeatPicker>(d.window, "CheckBox1")->SetValue(sched::Repeat::Once());
        }
    }
    EXPECT_EQ(Find<QPlainTextEdit>(&reminderDialog, "Memo1")->toPlainText(), QString()) << "emptied once armed";
}

}  // namespace
