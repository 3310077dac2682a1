#include "platform/Application.h"

#include <QApplication>
#include <QCloseEvent>

namespace plat {
namespace {

// Ends the message loop when the main window is closed, visible or not.
class MainCloseWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Close) QCoreApplication::exit(0);
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

TApplication::TApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Register(QWidget* w, std::function<void()> clearRef)
{
    forms_.push_back({w, std::move(clearRef)});
}

int TApplication::Run()
{
    QWidget* main = MainForm();
    if (!main) return 0;
    MainCloseWatcher watcher;
    main->installEventFilter(&watcher);
    main->show();
    const int rc = QApplication::exec();
    main->removeEventFilter(&watcher);
    return rc;
}

void TApplication::DestroyForms()
{
    while (!forms_.empty()) {
        Form f = std::move(forms_.back());
        forms_.pop_back();
        delete f.window;
        f.clearRef();
    }
}

QString TApplication::ExeDir()
{
    return QCoreApplication::applicationDirPath();
}

}  // namespace plat
