/*
 * Builds a frameless modal dialog with its own title strip, whose close signal ends the exec()
 * loop through reject(). The strip's surfaces share one DragMover, so that must exist before the
 * strip.
 */
#include "platform/DialogForm.h"

#include "platform/Services.h"
#include "platform/WindowSystem.h"

namespace plat {

TDialogForm::TDialogForm(const DialogLook& look) : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(look.caption);
    // The size must be set before the strip is made, which takes its width from the window.
    setFixedSize(look.clientSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(look.color));
    setPalette(pal);
    setAutoFillBackground(true);
    Drag = new DragMover(this);
    Panel1 = new TitleStrip(this, look.title, look.titleLabelName, look.closeLeft, look.closeWidth, Drag);
    connect(Panel1, &TitleStrip::closeClicked, this, &TDialogForm::Close);
    KeepOffTaskbar(this);
}

int TDialogForm::ShowModal()
{
    return exec();
}

void TDialogForm::Close()
{
    reject();
}

void TDialogForm::showEvent(QShowEvent* e)
{
    // Centred on the first show only, so reopening keeps the place it was dragged to.
    if (!placed_) {
        placed_ = true;
        const QRect desk = Svc().desktop->ScreenRect();
        move(desk.x() + (desk.width() - width()) / 2, desk.y() + (desk.height() - height()) / 2);
    }
    QDialog::showEvent(e);
}

}  // namespace plat
