#pragma once
// The top strip of the dialog windows: a raised panel (`Panel1`) with a
// stretched light-blue picture (`Image2`), the window's title in bold and a
// flat close button (`SpeedButton1`, hint "关闭") at its right end. The
// picture and the title are drag surfaces of the window.
#include <QLabel>
#include <QToolButton>

#include "platform/widgets/Widgets.h"

namespace plat {

class DragMover;

class TitleStrip : public Panel {
    Q_OBJECT
public:
    // titleLabelName: the object name of the title label (Label7, Label8 or Label9).
    TitleStrip(QWidget* window, const QString& title, const QString& titleLabelName, int closeLeft, int closeWidth,
               DragMover* drag);

signals:
    void closeClicked();
};

}  // namespace plat
