#pragma once
// Drag-to-move for borderless windows. Every drag surface of a window shares
// the window's one drag state: a press of the left button starts a drag, each
// move shifts the window by the cursor's movement in screen coordinates, the
// release ends it. Other buttons never drag: the right one opens the menu.
#include <QObject>
#include <QPoint>

class QWidget;

namespace plat {

class DragMover : public QObject {
    Q_OBJECT
public:
    explicit DragMover(QWidget* window);

    // Makes a control a drag surface of the window.
    void AddSurface(QWidget* surface);

    // The handlers of a drag surface for the left button, callable directly.
    void MouseDown();
    void MouseMove();
    void MouseUp();

    bool Dragging() const { return dragging_; }
    // The cursor movement of the last move, by which the window moved.
    QPoint LastStep() const { return lastStep_; }

signals:
    // A drag that moved the window has ended: the window is where it was put.
    void Dropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool dragging_ = false;
    QPoint lastStep_;
    QPoint cursorLast_;
    QPoint windowAtPress_;
};

}  // namespace plat
