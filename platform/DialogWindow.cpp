#include "platform/DialogWindow.h"

#include "platform/HandlerGuard.h"
#include "platform/Services.h"
#include "platform/WindowSystem.h"

namespace plat {

DialogWindow::DialogWindow(const DialogLook& look) : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(look.caption);
    setFixedSize(look.clientSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(look.color));
    setPalette(pal);
    setAutoFillBackground(true);
    drag_ = new DragMover(this);
    auto* strip = new TitleStrip(this, look.title, look.titleLabelName, look.closeLeft, look.closeWidth, drag_);
    Connect(strip, &TitleStrip::closeClicked, this, [this] { Close(); });
    KeepOffTaskbar(this);
}

void DialogWindow::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void DialogWindow::Close()
{
    // Hidden rather than closed: Qt keeps some memory for every modal window
    // closed through a close event, and these windows are closed often over
    // a long run.
    setResult(QDialog::Rejected);
    hide();
}

void DialogWindow::showEvent(QShowEvent* e)
{
    if (!placed_) {
        placed_ = true;
        const QRect desk = Svc().desktop->ScreenRect();
        move(desk.x() + (desk.width() - width()) / 2, desk.y() + (desk.height() - height()) / 2);
    }
    QDialog::showEvent(e);
}

}  // namespace plat
