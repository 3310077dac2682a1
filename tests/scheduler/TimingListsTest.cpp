// The lists of the scheduling dialogs as the user reads them: the minutes,
// hour, minute and second show what is typed into them whole in their box,
// and their dropped-down lists show every entry whole. Run at the screen's
// own scale and, as "scheduler_lists_at_2x", at twice that.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "tests/scheduler/DialogFixture.h"

namespace {

// One list of one dialog, with the longest value the user types or picks.
struct ListCase {
    const char* list;
    const char* longest;
};
const ListCase kLists[] = {{"ComboBox1", "500"}, {"ComboBox2", "23"}, {"ComboBox3", "59"}, {"ComboBox4", "59"}};

class TimingLists : public DialogTest {
protected:
    std::vector<plat::DialogWindow*> Dialogs()
    {
        return {&reminderDialog, &shutdownDialog, &alarmDialog, &launchDialog};
    }
};

// The x of the line edit's text cursor, as the last painting placed it.
int CursorX(QLineEdit* edit)
{
    edit->repaint();
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

TEST_F(TimingLists, TypedValuesShowWholeInTheirBox)
{
    for (plat::DialogWindow* dialog : Dialogs()) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        for (const ListCase& c : kLists) {
            SCOPED_TRACE(dialog->objectName().toStdString() + " " + c.list);
            auto* box = Find<QComboBox>(dialog, c.list);
            QLineEdit* edit = box->lineEdit();
            ASSERT_NE(edit, nullptr);
            const QString text = QString::fromLatin1(c.longest);
            edit->selectAll();
            QTest::keyClicks(edit, text);
            EXPECT_EQ(box->currentText(), text);

            // The field holds the text, the cursor after it and the 2-pixel
            // margins a line edit keeps on either side.
            const int textWidth = edit->fontMetrics().horizontalAdvance(text);
            EXPECT_GE(edit->contentsRect().width(), textWidth + 1 + 2 * 2) << "field " << edit->geometry().width();
            EXPECT_TRUE(box->rect().contains(edit->geometry())) << "the field lies inside the box";
            // With the cursor after the last digit the text has not scrolled:
            // the cursor stands one text width right of where it stands
            // before the first digit.
            edit->setCursorPosition(0);
            const int before = CursorX(edit);
            edit->end(false);
            const int after = CursorX(edit);
            EXPECT_EQ(after - before, textWidth) << "scrolled by " << before + textWidth - after;
        }
        dialog->hide();
    }
}

TEST_F(TimingLists, DroppedDownListsShowEveryEntryWhole)
{
    for (plat::DialogWindow* dialog : Dialogs()) {
        dialog->show();
        // At the screen's top left, so that the lists have room at 2x as well.
        dialog->move(0, 0);
        for (const ListCase& c : kLists) {
            SCOPED_TRACE(dialog->objectName().toStdString() + " " + c.list);
            auto* box = Find<QComboBox>(dialog, c.list);
            box->showPopup();
            QAbstractItemView* list = box->view();
            ASSERT_TRUE(list->isVisible());
            const int longest = box->findText(QString::fromLatin1(c.longest));
            ASSERT_GE(longest, 0);
            const QModelIndex entry = box->model()->index(longest, 0);
            // The entry's room in the list is as wide as it wants, and wider
            // than its text.
            const int textWidth = list->fontMetrics().horizontalAdvance(QString::fromLatin1(c.longest));
            EXPECT_GE(list->viewport()->width(), list->sizeHintForIndex(entry).width());
            EXPECT_GE(list->visualRect(entry).width(), list->sizeHintForIndex(entry).width());
            EXPECT_GT(list->viewport()->width(), textWidth);
            // Every entry is no wider than the longest.
            for (int i = 0; i < box->count(); ++i)
                EXPECT_LE(list->sizeHintForIndex(box->model()->index(i, 0)).width(),
                          list->sizeHintForIndex(entry).width())
                    << box->itemText(i).toStdString();
            // It drops down from the box, left edges together.
            EXPECT_EQ(list->window()->geometry().left(), box->mapToGlobal(QPoint(0, 0)).x());
            box->hidePopup();
        }
        dialog->hide();
    }
}

// What a screen reader gets: each list named by its label and labelled by it,
// its number as its value.
TEST_F(TimingLists, ScreenReadersNameEachListByItsLabel)
{
    const struct {
        const char* list;
        const char* name;
    } names[] = {{"ComboBox1", "分钟"}, {"ComboBox2", "时"}, {"ComboBox3", "分"}, {"ComboBox4", "秒"}};
    for (plat::DialogWindow* dialog : Dialogs()) {
        dialog->show();
        for (const auto& n : names) {
            SCOPED_TRACE(dialog->objectName().toStdString() + " " + n.list);
            auto* box = Find<QComboBox>(dialog, n.list);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->role(), QAccessible::ComboBox);
            EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(n.name));
            EXPECT_EQ(a->text(QAccessible::Value), box->currentText());
            QStringList labels;
            for (const auto& [other, relation] : a->relations(QAccessible::Label))
                labels << other->text(QAccessible::Name);
            // The minutes' label reads "分钟后" ("minutes from now").
            EXPECT_EQ(labels.join(','), QString::fromUtf8(n.name) + (n.name == std::string("分钟") ? "后" : ""));
        }
        dialog->hide();
    }
}

}  // namespace
