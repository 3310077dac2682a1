// Qt's message boxes as the program shows them are wide enough for their
// caption as the title bar shows it, the program's name after the caption
// ("提示 — 晴川桌面时钟"), however short their text: a narrow box had its
// caption cut ("提示 —… 面时钟").
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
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

// The program's name for the test's length, as main sets it.
class ProgramName {
public:
    ProgramName() : saved_(QGuiApplication::applicationDisplayName())
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("晴川桌面时钟"));
    }
    ~ProgramName() { QGuiApplication::setApplicationDisplayName(saved_); }
    ProgramName(const ProgramName&) = delete;
    ProgramName& operator=(const ProgramName&) = delete;

private:
    QString saved_;
};

// The least a title bar needs for `caption`: its text in the title bar's
// font, bold as window managers draw titles, and 100 pixels for the icon
// and the buttons beside it.
int TitleBarNeeds(const QString& caption)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 100;
}

TEST(MessageBoxCaption, TheCaptionIsShownWithTheProgramsName)
{
    const ProgramName name;
    EXPECT_EQ(plat::CaptionAsShown(QStringLiteral("提示")), QStringLiteral("提示 — 晴川桌面时钟"));
    EXPECT_EQ(plat::CaptionAsShown(QStringLiteral("晴川桌面时钟")), QStringLiteral("晴川桌面时钟"));
}

TEST(MessageBoxCaption, APostedBoxWithAShortTextIsWideEnoughForItsCaption)
{
    const ProgramName name;
    std::unique_ptr<plat::IMessageBox> boxes = plat::MakeQtMessageBox();
    for (const char* text : {"好。", "定时关机功能已关闭！"}) {
        SCOPED_TRACE(text);
        boxes->Post(QStringLiteral("提示"), QString::fromUtf8(text), plat::MsgIcon::Information);
        QMessageBox* box = OpenBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        EXPECT_GE(box->width(), TitleBarNeeds(QStringLiteral("提示 — 晴川桌面时钟")));
        EXPECT_EQ(box->text(), QString::fromUtf8(text)) << "the text as it was";
        box->close();
        QTest::qWait(0);
    }
}

TEST(MessageBoxCaption, AWaitingBoxIsWideEnoughForItsCaptionToo)
{
    const ProgramName name;
    std::unique_ptr<plat::IMessageBox> boxes = plat::MakeQtMessageBox();
    int width = 0;
    QTimer::singleShot(100, [&] {
        if (QMessageBox* box = OpenBox()) {
            width = box->width();
            box->close();
        }
    });
    boxes->Show(QStringLiteral("提示"), QStringLiteral("好。"), plat::MsgIcon::Error);
    EXPECT_GE(width, TitleBarNeeds(QStringLiteral("提示 — 晴川桌面时钟")));
}

// A long caption does not make the box wider than the screen.
TEST(MessageBoxCaption, ABoxStaysWithinTheScreen)
{
    const ProgramName name;
    std::unique_ptr<plat::IMessageBox> boxes = plat::MakeQtMessageBox();
    boxes->Post(QString(300, QChar(0x63d0)), QStringLiteral("好。"), plat::MsgIcon::Warning);
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
    box->close();
}

}  // namespace
