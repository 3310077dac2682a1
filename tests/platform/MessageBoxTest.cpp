// Qt's message boxes as the program shows them: Ctrl+C copies a box's
// caption and text; a box that waits blocks no other window; however a box
// goes, the next one shows.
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

// However a waiting box goes, Show returns and the next box shows: a
// window manager's close request, its window destroyed, Escape, Enter, a
// synthetic close event, its OK.
TEST(MessageBox, HoweverABoxGoesTheNextOneShows)
{
    struct Case {
        const char* what;
        std::function<void(QMessageBox*)> close;
    };
    const Case cases[] = {
        // As the platform gives a window manager's close request: to the
        // window, not to the widget.
        {"the window manager's close request",
         [](QMessageBox* box) {
             QCloseEvent close;
             QApplication::sendEvent(box->windowHandle(), &close);
         }},
        {"its window destroyed", [](QMessageBox* box) { box->windowHandle()->destroy(); }},
        {"the box itself deleted", [](QMessageBox* box) { box->deleteLater(); }},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"Enter",
         [](QMessageBox* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); }},
        {"a synthetic close event to the widget",
         [](QMessageBox* box) {
             QCloseEvent close;
             QApplication::sendEvent(box, &close);
         }},
        {"its OK", [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); }},
    };
    std::unique_ptr<plat::IMessageBox> boxes = plat::MakeQtMessageBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each box closed the case's way once it stands; a timer that fires
        // after the last one ends a Show that did not return.
        QStringList seen;
        const auto closeWhenShown = [&](const Case& how) {
            QTimer::singleShot(500, [&seen, &how] {
                QMessageBox* box = OpenBox();
                if (!box) return;
                seen << box->text();
                how.close(box);
            });
        };
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w)) box->done(0);
        });
        rescue.start(3000);
        closeWhenShown(c);
        boxes->Show(QStringLiteral("提示"), QStringLiteral("第一个"), plat::MsgIcon::Information);
        EXPECT_TRUE(rescue.isActive()) << "Show returned only when made to";
        EXPECT_EQ(OpenBox(), nullptr);
        closeWhenShown(cases[std::size(cases) - 1]);
        boxes->Show(QStringLiteral("提示"), QStringLiteral("第二个"), plat::MsgIcon::Information);
        EXPECT_EQ(seen, (QStringList{QStringLiteral("第一个"), QStringLiteral("第二个")}));
        rescue.stop();
        // A box posted after it shows too.
        boxes->Post(QStringLiteral("提示"), QStringLiteral("第三个"), plat::MsgIcon::Warning);
        QMessageBox* posted = OpenBox();
        ASSERT_NE(posted, nullptr);
        EXPECT_EQ(posted->text(), QStringLiteral("第三个"));
        posted->close();
        QApplication::processEvents();
    }
}

}  // namespace
