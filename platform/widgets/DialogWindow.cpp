#include "platform/widgets/DialogWindow.h"

#include <QPointer>

#include <QKeyEvent>
#include <QPushButton>

#include "platform/desktop/WindowSystem.h"
#include "platform/services/Services.h"
#include "platform/widgets/HandlerGuard.h"

namespace plat {
namespace {

// Cleared when the anchor goes.
QPointer<QWidget> g_anchor;

}  // namespace

void DialogWindow::SetAnchor(QWidget* anchor)
{
    g_anchor = anchor;
}

// A window of its own, not a dialog, towards the window system: a dialog is
// transient for the program's other windows (Qt names the program's group
// where no parent is set), and window managers such as metacity and mutter
// place a transient window over its parent whatever position it asked for.
DialogWindow::DialogWindow(const DialogLook& look) : QDialog(nullptr, Qt::Window | Qt::FramelessWindowHint)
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

void DialogWindow::ShowInFront()
{
    show();
    raise();
    activateWindow();
}

void DialogWindow::Close()
{
    // Hidden rather than closed: Qt keeps some memory for every window
    // closed through a close event, and these windows are closed often over
    // a long run.
    setResult(QDialog::Rejected);
    hide();
}

void DialogWindow::showEvent(QShowEvent* e)
{
    if (!placed_) {
        placed_ = true;
        const QRect desk = g_anchor ? InstalledServices().desktop->MonitorAt(g_anchor->geometry().center())
                                    : InstalledServices().desktop->ScreenRect();
        move(desk.x() + (desk.width() - width()) / 2, desk.y() + (desk.height() - height()) / 2);
    }
    putAt_ = pos();
    QDialog::showEvent(e);
    if (firstField_)
        if (QWidget* field = firstField_()) field->setFocus(Qt::ActiveWindowFocusReason);
}

void DialogWindow::hideEvent(QHideEvent* e)
{
    putAt_.reset();
    QDialog::hideEvent(e);
}

void DialogWindow::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    // Where the program (or a drag of the user's) put the window.
    if (!e->spontaneous()) {
        if (isVisible()) putAt_ = pos();
        return;
    }
    // Some window managers (metacity) place a dialog themselves, next
    // to the program's other windows, whatever position it asked for: put
    // it back, once per showing, so that no window manager is fought.
    if (!putAt_ || pos() == *putAt_ || drag_->Dragging()) return;
    const QPoint at = *putAt_;
    putAt_.reset();
    move(at);
    putAt_.reset();
}

void DialogWindow::keyPressEvent(QKeyEvent* e)
{
    // Keys that reach the window: the focused control did not want them (a
    // multi-line text field keeps its Enter, an open list its Escape).
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
                focused->click();
            else if (okButton_)
                okButton_->click();
            return;
        case Qt::Key_Escape: Close(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

}  // namespace plat
