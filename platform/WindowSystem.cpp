#include "platform/WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>

namespace plat {

void KeepOffTaskbar(QWidget* window)
{
    // Tool windows get no task-bar button and stay out of the task switcher.
    window->setWindowFlag(Qt::Tool, true);
}

}  // namespace plat
