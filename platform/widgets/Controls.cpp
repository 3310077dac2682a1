#include "platform/widgets/Controls.h"

#include "platform/widgets/DialogWindow.h"

namespace plat {

QFont BodyFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

Panel* MakeBody(DialogWindow* window, Bevel outer, Bevel inner)
{
    auto* body = Place(new Panel(window), "Panel2", QRect(0, 26, window->width(), window->height() - 26));
    body->SetBevels(outer, inner);
    body->SetColor(kDialogColor);
    return body;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text, PackedColor color,
                  bool bold)
{
    auto* label = Place(new QLabel(text, parent), name, geometry);
    label->setFont(BodyFont(13, bold));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(pal);
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* radio = Place(new QRadioButton(text, parent), name, geometry);
    radio->setFont(BodyFont());
    return radio;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text, int pixelSize)
{
    auto* button = Place(new QPushButton(text, parent), name, geometry);
    button->setFont(BodyFont(pixelSize));
    button->setAutoDefault(false);
    return button;
}

}  // namespace plat
