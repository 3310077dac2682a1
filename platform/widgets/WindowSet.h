#pragma once
// The program's windows: the first is the main window, made at start; the
// others are made at start or on first use (LaterWindow) and kept until the
// end. Run shows the main window and runs the message loop until the main
// window is closed; the windows are destroyed in reverse order of creation.
// Qt's idea of where each window is is kept in line with the window
// manager's placement (PlacementWatch).
#include <QPointer>
#include <QWidget>
#include <functional>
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

// A window that many users never open, made when it is first asked for and
// then kept by the window set: a program that is only looked at does not
// pay for it. What it must show from the start (kept fields, connections)
// is given to it as it is made, by the maker and by WhenMade.
template <class T>
class LaterWindow {
public:
    using Maker = std::function<std::unique_ptr<T>()>;
    LaterWindow(WindowSet& set, Maker make) : set_(set), make_(std::move(make)) {}
    LaterWindow(const LaterWindow&) = delete;
    LaterWindow& operator=(const LaterWindow&) = delete;

    // The window, made now if it was not yet.
    T& Get()
    {
        if (!made_) {
            T* window = set_.Adopt(make_());
            made_ = window;
            for (const auto& then : whenMade_) then(*window);
        }
        return *static_cast<T*>(made_.data());
    }
    T* operator->() { return &Get(); }
    // The window if it has been made (and not yet destroyed), else null.
    T* IfMade() const { return static_cast<T*>(made_.data()); }
    // Runs `then` on the window when it is made, or now if it is.
    void WhenMade(std::function<void(T&)> then)
    {
        if (T* window = IfMade()) then(*window);
        whenMade_.push_back(std::move(then));
    }

private:
    WindowSet& set_;
    Maker make_;
    std::vector<std::function<void(T&)>> whenMade_;
    QPointer<QWidget> made_;
};

}  // namespace plat
