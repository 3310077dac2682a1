#include "app/Unit4.h"

TForm4* Form4 = nullptr;

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& text, bool bold, PackedColor colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(13);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, ToQColor(colour));
    l->setPalette(pal);
    l->move(x, y);
    l->adjustSize();
    return l;
}

}  // namespace

TForm4::TForm4()
    : DialogWindow({QStringLiteral("关于软件"), QStringLiteral("关于软件"), QStringLiteral("Label7"), {287, 205},
                   RgbColor(224, 223, 224), 262, 22})
{
    setObjectName(QStringLiteral("Form4"));
    Panel2 = new plat::Panel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->SetBevels(plat::Bevel::None, plat::Bevel::Lowered);
    Panel2->SetColor(RgbColor(224, 223, 224));
    Panel2->setGeometry(0, 26, 287, 179);

    GroupBox1 = new QGroupBox(Panel2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(6, 8, 275, 165);

    Label1 = MakeLabel(GroupBox1, "Label1", 16, 24, QStringLiteral("晴川桌面时钟 V3.0"), true, kRed);
    Label2 = MakeLabel(GroupBox1, "Label2", 24, 56, QStringLiteral("作 者：晴川软件工作室"), false, kWindowText);
    Label4 = MakeLabel(GroupBox1, "Label4", 24, 80, QStringLiteral("网 站：" CLOCK_WEBSITE), false, kWindowText);
    Label3 = MakeLabel(GroupBox1, "Label3", 24, 104, QStringLiteral("Email：" CLOCK_EMAIL), false, kWindowText);

    Button1 = new QPushButton(QStringLiteral("关 闭"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(192, 128, 70, 25);
    connect(Button1, &QPushButton::clicked, this, &DialogWindow::Close);
}
