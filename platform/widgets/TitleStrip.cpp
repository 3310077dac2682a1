#include "platform/widgets/TitleStrip.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/DragMover.h"

namespace plat {

TitleStrip::TitleStrip(QWidget* window, const QString& title, const QString& titleLabelName, int closeLeft,
                       int closeWidth, DragMover* drag)
    : Panel(window)
{
    setObjectName(QStringLiteral("Panel1"));
    SetBevels(Bevel::Raised, Bevel::Lowered);
    setGeometry(0, 0, window->width(), 26);

    auto* picture = new ImageBox(this);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setGeometry(2, 2, width() - 4, height() - 4);
    picture->LoadPicture(QStringLiteral(":/assets/titlebar.png"));
    picture->SetStretch(true);

    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(titleLabelName);
    titleLabel->setFont(BodyFont(13, true));
    titleLabel->setAttribute(Qt::WA_TranslucentBackground);
    titleLabel->move(8, 6);
    titleLabel->adjustSize();

    auto* closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("SpeedButton1"));
    closeButton->setAutoRaise(true);
    closeButton->setToolTip(QStringLiteral("关闭"));
    // A picture alone says nothing to a screen reader.
    closeButton->setAccessibleName(QStringLiteral("关闭"));
    closeButton->setIcon(QIcon(QPixmap::fromImage(ReadPicture(QStringLiteral(":/assets/close.png")))));
    closeButton->setIconSize(QSize(22, 23));
    closeButton->setGeometry(closeLeft, 1, closeWidth, 22);
    closeButton->setFocusPolicy(Qt::NoFocus);
    connect(closeButton, &QToolButton::clicked, this, &TitleStrip::closeClicked);

    drag->AddSurface(picture);
    drag->AddSurface(titleLabel);
}

}  // namespace plat
