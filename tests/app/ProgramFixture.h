#pragma once
// The whole program per test case, built on recording fakes of the services
// (work area 1024 x 738), with the square clock window shown as at start-up.
// Controls are found by their object names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>

#include "app/PopupMenu.h"
#include "app/Program.h"
#include "app/RoundClockWindow.h"
#include "app/SquareClockWindow.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/widgets/Timer.h"

class ProgramTest : public ::testing::Test {
public:
    // A control of `parent` by object name; fails the test when there is none.
    template <class T = QWidget>
    static T* Find(const QObject* parent, const char* name)
    {
        T* found = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no " << name << " in " << parent->objectName().toStdString();
        return found;
    }
    static plat::Timer* TimerOf(const QWidget& window, const char* name) { return Find<plat::Timer>(&window, name); }

protected:
    void SetUp() override
    {
        fakes.sound.players.clear();
        fakes.clock.Set(2010, 5, 1, 9, 30, 45);
        program = std::make_unique<app::Program>(stateDir.path());
        // As on a desktop with a tray; a test says so when there is none.
        program->Menu().SetTrayCheck([] { return true; });
        Square().show();
    }
    void TearDown() override { program->DestroyWindows(); }

    // The program ends and a new one is made on the state folder `folder`,
    // its windows not yet shown.
    void StartAnew(const QString& folder)
    {
        program->DestroyWindows();
        program.reset();
        fakes.messageBox.shown.clear();
        fakes.sound.players.clear();
        program = std::make_unique<app::Program>(folder);
    }
    // A state folder that cannot be made: a plain file lies where its
    // parent folder would go.
    QString UnmakeableFolder() const
    {
        QFile blocker(stateDir.path() + QStringLiteral("/blocked"));
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        return blocker.fileName() + QStringLiteral("/qingchuan-clock");
    }

    app::SquareClockWindow& Square() { return program->Square(); }
    app::RoundClockWindow& Round() { return program->Round(); }
    QMenu* Menu() { return program->Menu().Menu(); }

    QAction* Item(const char* name) { return Find<QAction>(Menu(), name); }
    // Chooses a menu item as the user does.
    void Choose(const char* name) { Item(name)->trigger(); }

    // A press, a move of the cursor by (dx, dy) and a release on `surface`.
    void Drag(QWidget* surface, int dx, int dy, Qt::MouseButton button = Qt::LeftButton)
    {
        fakes.desktop.cursor = {300, 300};
        Send(surface, QEvent::MouseButtonPress, button);
        fakes.desktop.cursor += QPoint(dx, dy);
        Send(surface, QEvent::MouseMove, button);
        Send(surface, QEvent::MouseButtonRelease, button);
    }

    static void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // A move event names no button of its own.
        const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : button;
        QMouseEvent e(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), which, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    plat::FakeServices fakes;
    // The program's state folder, where it keeps the armed jobs: empty at
    // first, so that every case starts as a first start.
    QTemporaryDir stateDir;
    std::unique_ptr<app::Program> program;
};
