// The dialog frame: centred on the desktop at its first showing, where it was
// left at later ones; a modal showing returns at once and its close button
// ends it; from the keyboard, the first field, Enter and Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/widgets/DialogWindow.h"
#include "platform/services/fakes/FakeServices.h"

namespace {

plat::DialogLook Look()
{
    return {QStringLiteral("自动关机"),
            QStringLiteral("定时关机"),
            QStringLiteral("Label7"),
            {229, 217},
            RgbColor(224, 223, 224),
            203,
            22};
}

TEST(DialogWindow, CentredFirstThenWhereItWasLeft)
{
    plat::FakeServices fakes;
    plat::DialogWindow form(Look());
    form.show();
    EXPECT_EQ(form.pos(), QPoint((1024 - 229) / 2, (768 - 217) / 2));
    form.move(10, 20);
    form.hide();
    form.show();
    EXPECT_EQ(form.pos(), QPoint(10, 20));
}

TEST(DialogWindow, TitleStripLayout)
{
    plat::FakeServices fakes;
    plat::DialogWindow form(Look());
    auto* strip = form.findChild<QWidget*>(QStringLiteral("Panel1"));
    auto* picture = form.findChild<QWidget*>(QStringLiteral("Image2"));
    auto* close = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    auto* title = form.findChild<QLabel*>(QStringLiteral("Label7"));
    ASSERT_TRUE(strip && picture && close && title);
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 229, 26));
    EXPECT_EQ(picture->parentWidget(), strip);
    EXPECT_EQ(picture->geometry(), QRect(2, 2, 225, 22));
    EXPECT_EQ(close->geometry(), QRect(203, 1, 22, 22));
    EXPECT_EQ(close->toolTip(), QStringLiteral("关闭"));
    EXPECT_EQ(title->text(), QStringLiteral("定时关机"));
    EXPECT_EQ(title->pos(), QPoint(8, 6));
    EXPECT_TRUE(title->font().bold());
}

TEST(DialogWindow, CloseButtonEndsTheModalShowing)
{
    plat::FakeServices fakes;
    plat::DialogWindow form(Look());
    auto* close = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_TRUE(close);
    form.ShowModal();
    EXPECT_TRUE(form.isVisible()) << "returns with the window open";
    EXPECT_EQ(QApplication::activeModalWidget(), &form);
    close->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A window that names its OK button and its first field.
class FormWithKeys : public plat::DialogWindow {
public:
    FormWithKeys() : DialogWindow(Look())
    {
        field = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("确 定"), this);
        other = new QPushButton(QStringLiteral("选择"), this);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++oks; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++others; });
        SetOkButton(ok);
        SetFirstField([this] { return field; });
    }
    QLineEdit* field;
    QPushButton* ok;
    QPushButton* other;
    int oks = 0;
    int others = 0;
};

// A key as the user presses it: to the control with the keyboard, passed on
// to the window when the control does not take it.
void Press(QWidget* window, Qt::Key key)
{
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
}

TEST(DialogWindow, KeyboardInTheFirstFieldAtEveryShowing)
{
    plat::FakeServices fakes;
    FormWithKeys form;
    form.show();
    EXPECT_EQ(form.focusWidget(), form.field);
    form.other->setFocus();
    form.hide();
    form.show();
    EXPECT_EQ(form.focusWidget(), form.field);
}

TEST(DialogWindow, EnterPressesOkOrTheFocusedButtonEscapeCloses)
{
    plat::FakeServices fakes;
    FormWithKeys form;
    form.show();
    Press(&form, Qt::Key_Return);
    Press(&form, Qt::Key_Enter);
    EXPECT_EQ(form.oks, 2);
    EXPECT_TRUE(form.isVisible()) << "OK decides whether the window closes";
    form.other->setFocus();
    Press(&form, Qt::Key_Return);
    EXPECT_EQ(form.others, 1);
    EXPECT_EQ(form.oks, 2);
    // Keys with modifiers are not Enter.
    form.field->setFocus();
    QTest::keyClick(form.field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form.oks, 2);
    Press(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.oks, 2);

    // Escape ends a modal showing as the close button does.
    form.ShowModal();
    ASSERT_EQ(QApplication::activeModalWidget(), &form);
    Press(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(DialogWindow, WithoutAnOkButtonEnterDoesNothing)
{
    plat::FakeServices fakes;
    plat::DialogWindow form(Look());
    form.show();
    Press(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    Press(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
