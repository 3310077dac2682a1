#pragma once
// The common frame of the program's dialog windows: borderless, in their own
// background colour, with the title strip at the top, centred on the desktop
// the first time they are shown and left where they were at later showings.
// Closing one hides it with the cancel result. None of them blocks another
// window of the program: the clock's menu and the last minute before a
// shutdown (its 取消关机) answer whatever else is open.
// From the keyboard: every showing puts the keyboard in the window's first
// field, Enter presses its OK button and Escape closes it.
#include <QAbstractButton>
#include <QDialog>
#include <functional>
#include <optional>

#include "platform/widgets/Colors.h"
#include "platform/widgets/DragMover.h"
#include "platform/widgets/TitleStrip.h"

namespace plat {

struct DialogLook {
    QString caption;         // the window's title towards the system
    QString title;           // the title shown in the strip
    QString titleLabelName;  // Label7, Label8 or Label9
    QSize clientSize;
    PackedColor color;
    int closeLeft;
    int closeWidth;
};

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit DialogWindow(const DialogLook& look);

    // Shows the window in front, active, and returns at once: the window
    // has no loop of its own, so timers and the jobs they fire go on, and
    // it blocks no other window of the program. Showing a window that is
    // open brings it to the front.
    void ShowInFront();
    // Closes the window.
    void Close();

    // The window whose monitor the dialogs open centred on (the clock);
    // without one, the primary monitor.
    static void SetAnchor(QWidget* anchor);

protected:
    // Makes a control of the window a drag surface.
    DragMover& Drag() { return *drag_; }
    // The button that Enter presses, unless another push button has the
    // keyboard (Enter presses that one). Without one, Enter does nothing.
    void SetOkButton(QAbstractButton* ok) { okButton_ = ok; }
    // Names the control that takes the keyboard at each showing.
    void SetFirstField(std::function<QWidget*()> firstField) { firstField_ = std::move(firstField); }

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    DragMover* drag_;
    bool placed_ = false;
    // Where the program put the window at this showing, until the window
    // system moved it once.
    std::optional<QPoint> putAt_;
    QAbstractButton* okButton_ = nullptr;
    std::function<QWidget*()> firstField_;
};

}  // namespace plat
