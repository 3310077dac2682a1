// Qt's message boxes as the program shows them: Ctrl+C copies a box's
// caption and text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>

#include "platform/services/RealServices.h"

namespace {

QMessageBox* OpenBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

TEST(MessageBox, CtrlCCopiesTheCaptionAndTheText)
{
    std::unique_ptr<plat::IMessageBox> boxes = plat::MakeQtMessageBox();
    QGuiApplication::clipboard()->clear();
    boxes->Post(QStringLiteral("提示"), QStringLiteral("定时关机无法执行：系统不允许此用户关机。"),
                plat::MsgIcon::Error);
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    QTest::keySequence(box, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("提示\n定时关机无法执行：系统不允许此用户关机。"));
    box->close();
}

}  // namespace
