// The repeat button "重复": the short forms it shows of a set of weekdays
// where the whole name does not fit, the whole name in its hint and
// description; and what a screen reader gets of it: the menu under the
// button, its items checkable menu items with their ticks, told as the
// arrows move and as Space ticks.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "scheduler/RepeatPicker.h"
#include "tests/scheduler/DialogFixture.h"

namespace {

using sched::Repeat;

struct FormsCase {
    Repeat repeat;
    std::vector<const char*> forms;  // longest first
};

const FormsCase kFormsCases[] = {
    {Repeat::Once(), {"仅一次"}},
    {Repeat::Daily(), {"每天"}},
    {Repeat::Workdays(), {"工作日"}},
    {Repeat::OnWeekdays(0b0000100), {"周三"}},
    {Repeat::OnWeekdays(0b1100000), {"周六、周日", "周六、日", "周六日", "周六等 2 天"}},
    {Repeat::OnWeekdays(0b0010101), {"周一、周三、周五", "周一、三、五", "周一三五", "周一等 3 天"}},
    {Repeat::OnWeekdays(0b0011111), {"周一、周二、周三、周四、周五", "周一至周五", "周一至五", "周一等 5 天"}},
    {Repeat::OnWeekdays(0b0111111), {"周一、周二、周三、周四、周五、周六", "周一至周六", "周一至六", "周一等 6 天"}},
    {Repeat::OnWeekdays(0b0110111),
     {"周一、周二、周三、周五、周六", "周一至周三、周五、周六", "周一至三、五、六", "周一等 5 天"}},
    {Repeat::OnWeekdays(0b1101010), {"周二、周四、周六、周日", "周二、四、六、日", "周二四六日", "周二等 4 天"}},
    {Repeat::OnWeekdays(0b0011011), {"周一、周二、周四、周五", "周一、二、四、五", "周一二四五", "周一等 4 天"}},
    {Repeat::OnWeekdays(0b1011101),
     {"周一、周三、周四、周五、周日", "周一、周三至周五、周日", "周一、三至五、日", "周一等 5 天"}},
    {Repeat::OnWeekdays(0b1000001), {"周一、周日", "周一、日", "周一日", "周一等 2 天"}},
};

QString Joined(const QStringList& forms)
{
    return forms.join(QStringLiteral(" | "));
}

QString Joined(const std::vector<const char*>& forms)
{
    QStringList list;
    for (const char* f : forms) list << QString::fromUtf8(f);
    return Joined(list);
}

TEST(RepeatButton, ShortFormsOfEachSetOfWeekdays)
{
    for (const FormsCase& c : kFormsCases) {
        const QStringList forms = sched::RepeatShortForms(c.repeat);
        SCOPED_TRACE(forms.value(0).toStdString());
        EXPECT_EQ(Joined(forms), Joined(c.forms));
        EXPECT_EQ(forms.value(0), sched::RepeatName(c.repeat)) << "the whole name first";
    }
}

// The width the button gives its text, as the style draws it: inside the
// frame, less the menu's arrow.
int TextRoom(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = QStyleOptionButton::HasMenu;
    option.text = button->text();
    const int inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    return inside - button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
}

using RepeatInDialogs = DialogTest;

// In each dialog the button shows the longest form that fits, whole: never a
// name cut short ("周一、周…"); the hint and the description for screen
// readers hold the whole name.
TEST_F(RepeatInDialogs, TheButtonShowsTheLongestFormThatFits)
{
    for (sched::JobDialog* dialog :
         std::vector<sched::JobDialog*>{&reminderDialog, &shutdownDialog, &alarmDialog, &launchDialog}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        auto* button = Find<sched::RepeatPicker>(dialog, "CheckBox1");
        const int room = TextRoom(button);
        ASSERT_GT(room, 0);
        for (const FormsCase& c : kFormsCases) {
            button->SetValue(c.repeat);
            const QString name = sched::RepeatName(c.repeat);
            SCOPED_TRACE(name.toStdString());
            QString expected;
            for (const char* form : c.forms)
                if (button->fontMetrics().horizontalAdvance(QString::fromUtf8(form)) <= room) {
                    expected = QString::fromUtf8(form);
                    break;
                }
            ASSERT_FALSE(expected.isEmpty()) << "no form fits " << room << " pixels";
            EXPECT_EQ(button->text(), expected);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room);
            EXPECT_FALSE(button->text().contains(QChar(0x2026))) << "cut short";
            EXPECT_EQ(button->toolTip(), name);
            EXPECT_EQ(button->accessibleDescription(), name);
        }
        button->SetValue(Repeat::Once());
    }
    // Wide enough, the whole name.
    auto* wide = Find<sched::RepeatPicker>(&alarmDialog, "CheckBox1");
    wide->resize(400, wide->height());
    wide->SetValue(Repeat::OnWeekdays(0b0010101));
    EXPECT_EQ(wide->text(), QStringLiteral("周一、周三、周五"));
}

// ---- screen readers ---------------------------------------------------------

// What a reader is told is checked on the real program over AT-SPI
// (tests/e2e/repeat_menu_a11y_test.sh): the offscreen platform has no
// accessibility bridge, so Qt sends no events here. These tests read the
// tree a reader reads.
class ScreenReader : public DialogTest {
protected:
    // The interface of `object` found from the application down, as a
    // reader walks the tree; null when the tree does not hold it.
    static QAccessibleInterface* FromTheTop(QObject* object)
    {
        std::function<QAccessibleInterface*(QAccessibleInterface*, int)> find =
            [&](QAccessibleInterface* node, int depth) -> QAccessibleInterface* {
            if (!node || depth > 12) return nullptr;
            if (node->object() == object) return node;
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface* found = find(node->child(i), depth + 1)) return found;
            return nullptr;
        };
        return find(QAccessible::queryAccessibleInterface(qApp), 0);
    }

    // Opens the menu with Space on the button and runs `inMenu` while it is
    // open; Escape closes it after.
    static void WithMenuOpen(sched::RepeatPicker* button, const std::function<void(QMenu*)>& inMenu)
    {
        bool ran = false;
        QTimer::singleShot(0, button, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ran = true;
            EXPECT_EQ(menu, button->Menu());
            if (!menu) return;
            inMenu(menu);
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(button->Menu()->isVisible());
    }

    // The item the keyboard is in, with its tick.
    static QString FocusedItem(QAccessibleInterface* menu)
    {
        QStringList focused;
        for (int i = 0; i < menu->childCount(); ++i)
            if (QAccessibleInterface* item = menu->child(i); item->state().focused)
                focused << item->text(QAccessible::Name) +
                               (item->state().checked ? QStringLiteral("(ticked)") : QString());
        return focused.join(QLatin1Char('+'));
    }
};

TEST_F(ScreenReader, TheOpenMenuIsUnderTheButtonWithItsItemsAndTheirTicks)
{
    alarmDialog.show();
    alarmDialog.ChooseDate(QDate(2026, 9, 25));  // 八月十五
    auto* button = Find<sched::RepeatPicker>(&alarmDialog, "CheckBox1");
    button->SetValue(Repeat::OnWeekdays(0b0000001));  // 周一

    QAccessibleInterface* buttonIface = FromTheTop(button);
    ASSERT_NE(buttonIface, nullptr) << "the button in the tree";
    EXPECT_EQ(buttonIface->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(buttonIface->text(QAccessible::Name), QStringLiteral("重复"));
    EXPECT_EQ(buttonIface->text(QAccessible::Description), QStringLiteral("周一"));
    EXPECT_TRUE(buttonIface->state().hasPopup);
    EXPECT_TRUE(buttonIface->state().collapsed);

    WithMenuOpen(button, [&](QMenu* menu) {
        QAccessibleInterface* menuIface = FromTheTop(menu);
        ASSERT_NE(menuIface, nullptr) << "the open menu in the tree, from the application down";
        EXPECT_EQ(menuIface->role(), QAccessible::PopupMenu);
        EXPECT_EQ(menuIface->text(QAccessible::Name), QStringLiteral("重复"));
        EXPECT_FALSE(menuIface->state().invisible);
        ASSERT_NE(menuIface->parent(), nullptr);
        EXPECT_EQ(menuIface->parent()->object(), button) << "the menu's parent is the button";
        EXPECT_EQ(buttonIface->indexOfChild(menuIface), 0);
        EXPECT_TRUE(buttonIface->state().expanded);

        QStringList items, ticked;
        for (int i = 0; i < menuIface->childCount(); ++i) {
            QAccessibleInterface* item = menuIface->child(i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(menuIface->indexOfChild(item), i);
            ASSERT_NE(item->parent(), nullptr);
            EXPECT_EQ(item->parent()->object(), menu);
            if (item->role() == QAccessible::Separator) continue;
            EXPECT_EQ(item->role(), QAccessible::MenuItem);
            EXPECT_TRUE(item->state().checkable) << item->text(QAccessible::Name).toStdString();
            EXPECT_FALSE(item->state().invisible);
            EXPECT_FALSE(item->rect().isEmpty());
            items << item->text(QAccessible::Name);
            if (item->state().checked) ticked << item->text(QAccessible::Name);
        }
        EXPECT_EQ(items.join(QLatin1Char(',')),
                  QStringLiteral("仅一次,每天,工作日,周一,周二,周三,周四,周五,周六,周日,每月 25 日,每年 9 月 25 日,"
                                 "农历每月十五,农历每年八月十五"));
        EXPECT_EQ(ticked, QStringList{QStringLiteral("周一")});

        // The arrows: the item the keyboard is in says so, with its tick.
        EXPECT_EQ(FocusedItem(menuIface), QStringLiteral("周一(ticked)")) << "opened on the first ticked day";
        QStringList focused;
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Home}) {
            QTest::keyClick(menu, key);
            focused << FocusedItem(menuIface);
        }
        EXPECT_EQ(focused.join(QLatin1Char(',')), QStringLiteral("周二,周三,周二,周一(ticked),工作日,仅一次"));
        QTest::keyClick(menu, Qt::Key_End);
        EXPECT_EQ(FocusedItem(menuIface), QStringLiteral("农历每年八月十五"));
        for (int i = 0; i < 8; ++i) QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Space);  // ticks 周三
        EXPECT_EQ(FocusedItem(menuIface), QStringLiteral("周三(ticked)"));
        QAccessibleInterface* wednesday = menuIface->child(6);
        EXPECT_EQ(wednesday->text(QAccessible::Name), QStringLiteral("周三"));
        EXPECT_TRUE(wednesday->state().checked);
        EXPECT_TRUE(menuIface->child(4)->state().checked) << "周一 still ticked";
    });
    EXPECT_EQ(button->Value(), Repeat::OnWeekdays(0b0000101));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(button->Menu())->state().invisible) << "closed";
    EXPECT_TRUE(buttonIface->state().collapsed);
}

// A reader can work the button and the items by their actions too: the
// button's opens the menu, a weekday's ticks it and keeps the menu open,
// a kind's chooses it and closes the menu.
TEST_F(ScreenReader, TheActionsOpenTheMenuAndTickOrChoose)
{
    alarmDialog.show();
    Find<QRadioButton>(&alarmDialog, "RadioButton2")->setChecked(true);
    auto* button = Find<sched::RepeatPicker>(&alarmDialog, "CheckBox1");
    QAccessibleInterface* buttonIface = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(buttonIface->actionInterface(), nullptr);
    ASSERT_TRUE(buttonIface->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    bool opened = false;
    QTimer::singleShot(0, button, [&] {
        // Queued after the action, so that the reader's call returned first.
        QTimer::singleShot(0, button, [&] {
            opened = button->Menu()->isVisible();
            QAccessibleInterface* menuIface = buttonIface->child(0);
            QAccessibleInterface* friday = menuIface->child(8);
            ASSERT_EQ(friday->text(QAccessible::Name), QStringLiteral("周五"));
            friday->actionInterface()->doAction(friday->actionInterface()->actionNames().value(0));
            EXPECT_TRUE(button->Menu()->isVisible()) << "a weekday keeps the menu open";
            EXPECT_EQ(button->Value(), Repeat::OnWeekdays(0b0010000));
            QAccessibleInterface* daily = menuIface->child(1);
            ASSERT_EQ(daily->text(QAccessible::Name), QStringLiteral("每天"));
            daily->actionInterface()->doAction(daily->actionInterface()->actionNames().value(0));
            EXPECT_FALSE(button->Menu()->isVisible()) << "a kind closes it";
            if (button->Menu()->isVisible()) button->Menu()->close();
        });
    });
    buttonIface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(button->Menu()->isVisible()) << "not opened within the reader's call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened && !button->Menu()->isVisible(); }));
    EXPECT_EQ(button->Value(), Repeat::Daily());
}

}  // namespace
