#pragma once
// Makers of the controls the dialog windows are built from, in the windows'
// one body font: "宋体" at 13 pixels. Each maker names the control (its
// object name) and places it.
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>

#include "platform/widgets/Colors.h"
#include "platform/widgets/Widgets.h"

namespace plat {

class DialogWindow;

// The dialogs' background colour.
inline constexpr PackedColor kDialogColor = RgbColor(224, 223, 224);

// "宋体" at `pixelSize` pixels.
QFont BodyFont(int pixelSize = 13, bool bold = false);

// Names and places a control.
template <class W>
W* Place(W* w, const char* name, const QRect& geometry)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

// "Panel2": the body under the 26-pixel title strip, in the dialogs' colour.
Panel* MakeBody(DialogWindow* window, Bevel outer = Bevel::Lowered, Bevel inner = Bevel::None);

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                  PackedColor color = kWindowText, bool bold = false);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QRect& geometry, const QString& text);
QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                        int pixelSize = 13);

}  // namespace plat
