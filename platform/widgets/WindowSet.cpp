#include "platform/widgets/WindowSet.h"

#include <QApplication>
#include <QCloseEvent>

namespace plat {
namespace {

// Ends the message loop when the program closes the main window, visible or
// not. A close that the window system asks for (a window manager's or a
// switcher's close button, WM_DELETE_WINDOW) is the window's own to answer.
class MainCloseWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Close && !e->spontaneous()) QCoreApplication::exit(0);
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

WindowSet::WindowSet()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

WindowSet::~WindowSet()
{
    DestroyAll();
}

void WindowSet::Own(std::unique_ptr<QWidget> window)
{
    placement_.Watch(window.get());
    windows_.push_back(std::move(window));
}

int WindowSet::Run(bool showMain)
{
    QWidget* main = MainWindow();
    if (!main) return 0;
    MainCloseWatcher watcher;
    main->installEventFilter(&watcher);
    if (showMain) main->show();
    const int rc = QApplication::exec();
    main->removeEventFilter(&watcher);
    return rc;
}

void WindowSet::DestroyAll()
{
    while (!windows_.empty()) windows_.pop_back();
}

}  // namespace plat
