// Qt's message boxes as the program shows them: Ctrl+C copies a box's
// caption and text; a box that waits blocks no other window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

// Show waits in a loop of its own until the box is closed; meanwhile timers
// tick and another window of the program (the last minute's 取消关机) takes
// clicks.
TEST(MessageBox, AWaitingBoxBlocksNoOtherWindow)
{
    std::unique_ptr<plat::IMessageBox> boxes = plat::MakeQtMessageBox();
    QPushButton other(QStringLiteral("取消关机"));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    int clicks = 0, ticks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    bool sawBox = false, blocked = true;
    QTimer::singleShot(300, [&] {
        QMessageBox* box = OpenBox();
        sawBox = box != nullptr;
        blocked = QApplication::activeModalWidget() != nullptr;
        QTest::mouseClick(&other, Qt::LeftButton);
        if (box) box->button(QMessageBox::Ok)->click();
    });
    boxes->Show(QStringLiteral("提示"), QStringLiteral("定时关机功能已关闭！"), plat::MsgIcon::Information);
    EXPECT_TRUE(sawBox) << "Show returned before its box was closed";
    EXPECT_FALSE(blocked);
    EXPECT_EQ(clicks, 1) << "the other window took the click while the box waited";
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(OpenBox(), nullptr);
}

}  // namespace
