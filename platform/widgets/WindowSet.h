#pragma once
// The program's windows: created once, in a fixed order, at start; the first
// is the main window. Run shows the main window and runs the message loop
// until the main window is closed; the windows are destroyed in reverse order
// of creation. Qt's idea of where each window is is kept in line with the
// window manager's placement (PlacementWatch).
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "platform/desktop/PlacementWatch.h"

namespace plat {

class WindowSet {
public:
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // Creates the next window; the set owns it until DestroyAll.
    template <class T, class... Args>
    T* Create(Args&&... args)
    {
        auto window = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = window.get();
        Own(std::move(window));
        return raw;
    }

    // Takes a window made elsewhere as the next in the order.
    template <class T>
    T* Adopt(std::unique_ptr<T> window)
    {
        T* raw = window.get();
        Own(std::move(window));
        return raw;
    }

    QWidget* MainWindow() const { return windows_.empty() ? nullptr : windows_.front().get(); }
    // Shows the main window, unless the caller showed what is to be seen,
    // and runs the message loop until the main window is closed.
    int Run(bool showMain = true);
    // Destroys the windows in reverse order of creation.
    void DestroyAll();

private:
    void Own(std::unique_ptr<QWidget> window);

    PlacementWatch placement_;
    std::vector<std::unique_ptr<QWidget>> windows_;
};

}  // namespace plat
