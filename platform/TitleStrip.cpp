/*
 * Builds a window's title bar as a bevelled panel with a picture, a title and a close button on
 * it. Picture and title are handed to the DragMover; the button only emits closeClicked, leaving
 * the closing to the window.
 */
#include "platform/TitleStrip.h"

#include "platform/DragMove.h"

namespace plat {

TitleStrip::TitleStrip(QWidget* window, const QString& title, const QString& titleLabelName, int closeLeft,
                       int closeWidth, DragMover* drag)
    : TPanel(window)
{
    setObjectName(QStringLiteral("Panel1"));
    SetBevels(Bevel::Raised, Bevel::Lowered);
    // The width is read once, so the window must already have its final size.
    setGeometry(0, 0, window->width(), 26);

    Image2 = new TImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Inset by 2 pixels a side, leaving the two one-pixel bevels visible.
    Image2->setGeometry(2, 2, width() - 4, height() - 4);
    Image2->LoadPicture(QStringLiteral(":/assets/titlebar.png"));
    Image2->SetStretch(true);

    TitleLabel = new QLabel(title, this);
    TitleLabel->setObjectName(titleLabelName);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(13);
    f.setBold(true);
    TitleLabel->setFont(f);
    TitleLabel->setAttribute(Qt::WA_TranslucentBackground);
    TitleLabel->move(8, 6);
    TitleLabel->adjustSize();

    // Created after the picture and so stacked above it.
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("关闭"));
    SpeedButton1->setIcon(QIcon(QStringLiteral(":/assets/close.png")));
    SpeedButton1->setIconSize(QSize(22, 23));
    SpeedButton1->setGeometry(closeLeft, 1, closeWidth, 22);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, &TitleStrip::closeClicked);

    // The picture covers the panel's inside and gets its mouse events, so the panel itself is no
    // surface; without the button, pressing it starts no drag.
    drag->AddSurface(Image2);
    drag->AddSurface(TitleLabel);
}

}  // namespace plat
