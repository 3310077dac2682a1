#pragma once
// Keeps Qt's idea of where a window is in line with where the window
// manager put it. Lists, menus and other popups open at a place that Qt
// computes from its idea of the window's position. Qt reads that position
// when it handles the configure events of the window's mapping; under a
// reparenting window manager (openbox) that can fall in the moment when the
// window already sits in its frame and the frame is not yet at its place,
// and no later event corrects it: the first popups of that showing then open
// as if the window stood at the screen's top-left corner.
//
// So before the user's first press of a mouse button or key in a watched
// window after each showing, which is what opens a popup, the watch asks the
// window system where the window is and, if Qt thinks otherwise, tells Qt
// by placing the window there (where it already is, to the device pixel).
#include <QObject>
#include <QPoint>
#include <QSet>
#include <functional>
#include <optional>

class QWidget;

namespace plat {

class PlacementWatch : public QObject {
    Q_OBJECT
public:
    // Where the window system shows a window's client area (PlacedPosition
    // by default; a test may give another source).
    using PositionSource = std::function<std::optional<QPoint>(const QWidget*)>;

    explicit PlacementWatch(PositionSource source = {});
    ~PlacementWatch() override;

    // Watches a top-level window until it is destroyed.
    void Watch(QWidget* window);

    // Brings Qt's idea of the window's position in line with the window
    // system's; true when it had to be corrected.
    bool Confirm(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PositionSource source_;
    QSet<QWidget*> windows_;
    // Windows whose position was confirmed since they were last shown.
    QSet<QWidget*> confirmed_;
};

}  // namespace plat
