// The dialog frame: centred on the desktop at its first showing, where it was
// left at later ones; its close button ends a modal showing.
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/DialogForm.h"
#include "platform/fakes/FakeServices.h"

namespace {

plat::DialogLook Look()
{
    return {QStringLiteral("自动关机"), QStringLiteral("定时关机"), QStringLiteral("Label7"), {229, 217},
            RGBColor(224, 223, 224), 203, 22};
}

TEST(DialogForm, CentredFirstThenWhereItWasLeft)
{
    plat::FakeServices fakes;
    plat::TDialogForm form(Look());
    form.show();
    EXPECT_EQ(form.pos(), QPoint((1024 - 229) / 2, (768 - 217) / 2));
    form.move(10, 20);
    form.hide();
    form.show();
    EXPECT_EQ(form.pos(), QPoint(10, 20));
}

TEST(DialogForm, TitleStripLayout)
{
    plat::FakeServices fakes;
    plat::TDialogForm form(Look());
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 0, 229, 26));
    EXPECT_EQ(form.Panel1->Image2->geometry(), QRect(2, 2, 225, 22));
    EXPECT_EQ(form.Panel1->SpeedButton1->geometry(), QRect(203, 1, 22, 22));
    EXPECT_EQ(form.Panel1->SpeedButton1->toolTip(), QStringLiteral("关闭"));
    EXPECT_EQ(form.Panel1->TitleLabel->objectName(), QStringLiteral("Label7"));
    EXPECT_EQ(form.Panel1->TitleLabel->text(), QStringLiteral("定时关机"));
    EXPECT_EQ(form.Panel1->TitleLabel->pos(), QPoint(8, 6));
    EXPECT_TRUE(form.Panel1->TitleLabel->font().bold());
}

TEST(DialogForm, CloseButtonEndsTheModalShowing)
{
    plat::FakeServices fakes;
    plat::TDialogForm form(Look());
    QTimer::singleShot(0, form.Panel1->SpeedButton1, &QToolButton::click);
    EXPECT_EQ(form.ShowModal(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
