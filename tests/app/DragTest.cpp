// Every borderless window moves with the mouse when dragged by its drag
// surfaces, and only by them.
#include "app/AboutWindow.h"
#include "calendar_view/CalendarWindow.h"
#include "platform/widgets/DragMover.h"
#include "scheduler/AlarmDialog.h"
#include "scheduler/LaunchDialog.h"
#include "scheduler/ReminderDialog.h"
#include "scheduler/ReminderWindow.h"
#include "scheduler/ShutdownDialog.h"
#include "tests/app/ProgramFixture.h"

namespace {

using Dragging = ProgramTest;

struct Surface {
    QWidget* window;
    QWidget* surface;
    const char* name;
};

class DraggingSurfaces : public ProgramTest {
protected:
    std::vector<Surface> DragSurfaces()
    {
        std::vector<Surface> s;
        for (const char* name : {"Image1", "Panel2", "Panel3", "Panel4", "Panel5"})
            s.push_back({&Square(), Find(&Square(), name), name});
        for (const char* name : {"Image1", "Panel1"}) s.push_back({&Round(), Find(&Round(), name), name});
        const std::pair<QWidget*, const char*> dialogs[] = {
            {&program->Calendar(), "Label9"},       {&program->About(), "Label7"},
            {&program->ReminderDialog(), "Label7"}, {&program->ReminderWindow(), "Label7"},
            {&program->LaunchDialog(), "Label8"},   {&program->AlarmDialog(), "Label7"},
            {&program->ShutdownDialog(), "Label7"},
        };
        for (const auto& [window, label] : dialogs) {
            QWidget* strip = Find(window, "Panel1");
            if (!strip) continue;
            s.push_back({window, Find(strip, "Image2"), "Image2"});
            if (QWidget* title = Find(strip, label)) s.push_back({window, title, label});
        }
        return s;
    }
};

TEST_F(DraggingSurfaces, EverySurfaceMovesItsWindowByTheCursorMovement)
{
    for (const Surface& s : DragSurfaces()) {
        const QRect before = s.window->geometry();
        Drag(s.surface, 5, -3);
        EXPECT_EQ(s.window->geometry(), before.translated(5, -3))
            << s.window->objectName().toStdString() << " " << s.name;
    }
}

// Only the left button drags; the right one opens the menu, and a drag begun
// by it would be handed to the compositor as a move on Wayland.
TEST_F(DraggingSurfaces, OnlyTheLeftButtonDrags)
{
    const std::pair<Qt::MouseButton, bool> buttons[] = {
        {Qt::LeftButton, true},  {Qt::RightButton, false},   {Qt::MiddleButton, false},
        {Qt::BackButton, false}, {Qt::ForwardButton, false},
    };
    for (const auto& [button, drags] : buttons) {
        for (const Surface& s : DragSurfaces()) {
            const QRect before = s.window->geometry();
            Drag(s.surface, 5, -3, button);
            EXPECT_EQ(s.window->geometry(), drags ? before.translated(5, -3) : before)
                << "button " << int(button) << " on " << s.window->objectName().toStdString() << " " << s.name;
            EXPECT_FALSE(s.window->findChild<plat::DragMover*>()->Dragging());
        }
    }
    // A right click while the left button drags neither ends nor restarts the drag.
    QWidget* dial = Find(&Square(), "Image1");
    const QRect before = Square().geometry();
    fakes.desktop.cursor = {100, 100};
    Send(dial, QEvent::MouseButtonPress, Qt::LeftButton);
    fakes.desktop.cursor += QPoint(4, 4);
    Send(dial, QEvent::MouseMove);
    Send(dial, QEvent::MouseButtonPress, Qt::RightButton);
    Send(dial, QEvent::MouseButtonRelease, Qt::RightButton);
    fakes.desktop.cursor += QPoint(4, 4);
    Send(dial, QEvent::MouseMove);
    Send(dial, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(Square().geometry(), before.translated(8, 8));
}

TEST_F(Dragging, OtherControlsAndClicksWithoutMovementLeaveTheWindow)
{
    QWidget* shutdown = &program->ShutdownDialog();
    QWidget* about = &program->About();
    const std::pair<QWidget*, QWidget*> notSurfaces[] = {{shutdown, shutdown},
                                                         {shutdown, Find(shutdown, "SpeedButton1")},
                                                         {about, Find(about, "Panel2")},
                                                         {about, Find(about, "Button1")}};
    for (const auto& [window, control] : notSurfaces) {
        const QRect before = window->geometry();
        Drag(control, 5, -3);
        EXPECT_EQ(window->geometry(), before) << control->objectName().toStdString();
    }

    const QRect square = Square().geometry();
    Drag(Find(&Square(), "Image1"), 0, 0);
    EXPECT_EQ(Square().geometry(), square);
    EXPECT_FALSE(Square().findChild<plat::DragMover*>()->Dragging());
}

TEST_F(Dragging, SeveralStepsFollowTheCursor)
{
    const QRect before = Square().geometry();
    QWidget* dial = Find(&Square(), "Image1");
    const plat::DragMover* mover = Square().findChild<plat::DragMover*>();
    ASSERT_NE(mover, nullptr);
    fakes.desktop.cursor = {100, 100};
    Send(dial, QEvent::MouseButtonPress);
    for (const QPoint step : {QPoint(2, 0), QPoint(3, -1), QPoint(-10, 7)}) {
        fakes.desktop.cursor += step;
        Send(dial, QEvent::MouseMove);
        EXPECT_EQ(mover->LastStep(), step);
    }
    Send(dial, QEvent::MouseButtonRelease);
    fakes.desktop.cursor += QPoint(50, 50);
    Send(dial, QEvent::MouseMove);
    EXPECT_EQ(Square().geometry(), before.translated(-5, 6));
}

}  // namespace
