// The dialog frame: centred on the desktop at its first showing, where it was
// left at later ones; a showing in front returns at once and its close button
// ends it; from the keyboard, the first field, Enter and Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>

#include "platform/services/fakes/FakeServices.h"
#include "platform/widgets/DialogWindow.h"
#include "platform/widgets/Widgets.h"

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

// Drags the window by its title as the user does, by `by`.
void DragTitle(plat::DialogWindow& form, plat::FakeServices& fakes, QPoint by)
{
    auto* title = form.findChild<QLabel*>(QStringLiteral("Label7"));
    ASSERT_TRUE(title);
    const QPoint from(400, 300);
    const auto send = [title](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(title, &e);
    };
    fakes.desktop.cursor = from;
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    fakes.desktop.cursor = from + by;
    send(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
}

TEST(DialogWindow, CentredFirstThenWhereItWasLeft)
{
    plat::FakeServices fakes;
    plat::DialogWindow form(Look());
    form.show();
    const QPoint centred((1024 - 229) / 2, (768 - 217) / 2);
    EXPECT_EQ(form.pos(), centred);
    DragTitle(form, fakes, {-300, -200});
    form.hide();
    form.show();
    EXPECT_EQ(form.pos(), centred - QPoint(300, 200));
}

// A window manager that places the window itself (metacity puts a modal
// window beside the program's other windows) does not keep it there: the
// window goes back where it was put, once per showing. A drag of the user's
// is never undone.
TEST(DialogWindow, StaysWhereItWasPutUnlessTheUserDragsIt)
{
    plat::FakeServices fakes;
    plat::DialogWindow form(Look());
    const QPoint centred((1024 - 229) / 2, (768 - 217) / 2);
    // A move of the window system's, as the window manager makes it.
    const auto placeAsTheWindowManager = [&form](QPoint at) {
        form.windowHandle()->setPosition(at);
        QApplication::processEvents();
    };
    form.show();
    placeAsTheWindowManager({117, 348});
    EXPECT_EQ(form.pos(), centred);
    placeAsTheWindowManager({50, 60});
    EXPECT_EQ(form.pos(), QPoint(50, 60)) << "a second move is the window manager's to make";
    form.hide();
    form.show();
    EXPECT_EQ(form.pos(), QPoint(50, 60)) << "where it was left";
    form.move(centred);  // the program's own move holds
    QApplication::processEvents();
    EXPECT_EQ(form.pos(), centred);
    DragTitle(form, fakes, {-100, -50});
    EXPECT_EQ(form.pos(), centred - QPoint(100, 50)) << "the drag holds";
    QApplication::processEvents();
    EXPECT_EQ(form.pos(), centred - QPoint(100, 50));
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
    EXPECT_EQ(close->accessibleName(), QStringLiteral("关闭")) << "what a screen reader calls the picture button";
    EXPECT_EQ(title->text(), QStringLiteral("定时关机"));
    EXPECT_EQ(title->pos(), QPoint(8, 6));
    EXPECT_TRUE(title->font().bold());
}

// The title strip's pictures are read as the PNG files they are: asking
// which plugin reads them would load every image plugin installed. Run in a
// fresh process, as other tests may have loaded them.
TEST(DialogWindow, TitleStripLoadsNoImagePlugin)
{
    const auto pluginLoaded = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = pluginLoaded();
            plat::FakeServices fakes;
            plat::DialogWindow form(Look());
            auto* picture = form.findChild<plat::ImageBox*>(QStringLiteral("Image2"));
            auto* close = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
            const bool read = picture && !picture->Picture().isNull() && close && !close->icon().isNull();
            std::exit(before ? 3 : !read ? 2 : pluginLoaded() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "")
        << "1: an image plugin was loaded; 2: a picture was not read; 3: a plugin was loaded before";
}

TEST(DialogWindow, ShownInFrontWithoutBlockingUntilTheCloseButton)
{
    plat::FakeServices fakes;
    plat::DialogWindow form(Look());
    auto* close = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_TRUE(close);
    form.ShowInFront();
    EXPECT_TRUE(form.isVisible()) << "returns with the window open";
    EXPECT_FALSE(form.isModal()) << "blocks no other window of the program";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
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

    // Escape ends a showing in front as the close button does.
    form.ShowInFront();
    ASSERT_TRUE(form.isVisible());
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
