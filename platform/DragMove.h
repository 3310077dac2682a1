#pragma once
// Drag-to-move for borderless windows. Every drag surface of a window shares
// the window's one drag state: a press of any button starts a drag, each move
// shifts the window by the cursor's movement in screen coordinates, the
// release ends it.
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

    // The handlers of a drag surface, callable directly.
    void MouseDown();
    void MouseMove();
    void MouseUp();

    bool FDragging = false;
    int FDragDX = 0;
    int FDragDY = 0;
    QPoint FCursorNow;
    QPoint FCursorLast;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

}  // namespace plat
