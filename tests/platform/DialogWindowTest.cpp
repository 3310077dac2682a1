// The dialog frame: centred on the desktop at its first showing, where it was
// left at later ones; a modal showing returns at once and its close button
// ends it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "platform/DialogWindow.h"
#include "platform/fakes/FakeServices.h"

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

}  // namespace
