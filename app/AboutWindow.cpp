#include "app/AboutWindow.h"

#include <QGroupBox>

#include "platform/widgets/Controls.h"
#include "platform/widgets/HandlerGuard.h"

namespace app {
namespace {

// A label sized to its text.
void Line(QWidget* parent, const char* name, int x, int y, const QString& text, bool bold, PackedColor colour)
{
    QLabel* label = plat::MakeLabel(parent, name, {x, y, 0, 0}, text, colour, bold);
    label->adjustSize();
}

}  // namespace

AboutWindow::AboutWindow()
    : DialogWindow({QStringLiteral("关于软件"),
                    QStringLiteral("关于软件"),
                    QStringLiteral("Label7"),
                    {287, 205},
                    plat::kDialogColor,
                    262,
                    22})
{
    setObjectName(QStringLiteral("Form4"));
    plat::Panel* body = plat::MakeBody(this, plat::Bevel::None, plat::Bevel::Lowered);

    auto* group = plat::Place(new QGroupBox(body), "GroupBox1", {6, 8, 275, 165});
    Line(group, "Label1", 16, 24, QStringLiteral("晴川桌面时钟 V3.0"), true, kRed);
    Line(group, "Label2", 24, 56, QStringLiteral("作 者：晴川软件工作室"), false, kWindowText);
    Line(group, "Label4", 24, 80, QStringLiteral("网 站：" CLOCK_WEBSITE), false, kWindowText);
    Line(group, "Label3", 24, 104, QStringLiteral("Email：" CLOCK_EMAIL), false, kWindowText);

    QPushButton* close = plat::Place(new QPushButton(QStringLiteral("关 闭"), group), "Button1", {192, 128, 70, 25});
    plat::Connect(close, &QPushButton::clicked, this, [this] { Close(); });
    // Its one button closes it, so Enter does too.
    SetOkButton(close);
}

}  // namespace app
