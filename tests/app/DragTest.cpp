// Every borderless window moves with the mouse when dragged by its drag
// surfaces, and only by them.
#include "calendar_view/Unit3.h"
#include "scheduler/Unit5.h"
#include "scheduler/Unit6.h"
#include "scheduler/Unit7.h"
#include "scheduler/Unit8.h"
#include "scheduler/Unit9.h"
#include "app/Unit4.h"
#include "tests/support/FormsFixture.h"

namespace {

using Dragging = FormsTest;

struct Surface {
    QWidget* window;
    QWidget* surface;
    const char* name;
};

std::vector<Surface> DragSurfaces()
{
    std::vector<Surface> s = {
        {Form1, Form1->Image1, "Form1.Image1"}, {Form1, Form1->Panel2, "Form1.Panel2"},
        {Form1, Form1->Panel3, "Form1.Panel3"}, {Form1, Form1->Panel4, "Form1.Panel4"},
        {Form1, Form1->Panel5, "Form1.Panel5"}, {Form2, Form2->Image1, "Form2.Image1"},
        {Form2, Form2->Panel1, "Form2.Panel1"},
    };
    const std::pair<plat::DialogWindow*, const char*> dialogs[] = {
        {Form3, "Label9"}, {Form4, "Label7"}, {Form5, "Label7"}, {Form6, "Label7"},
        {Form7, "Label8"}, {Form8, "Label7"}, {Form9, "Label7"},
    };
    for (const auto& [form, label] : dialogs) {
        s.push_back({form, form->Panel1->Image2, "Image2"});
        QWidget* title = form->Panel1->findChild<QWidget*>(QString::fromLatin1(label));
        EXPECT_NE(title, nullptr) << label;
        if (title) s.push_back({form, title, label});
    }
    return s;
}

TEST_F(Dragging, EverySurfaceMovesItsWindowByTheCursorMovement)
{
    for (const Surface& s : DragSurfaces()) {
        const QRect before = s.window->geometry();
        Drag(s.surface, 5, -3);
        EXPECT_EQ(s.window->geometry(), before.translated(5, -3))
            << s.window->objectName().toStdString() << " " << s.name;
    }
}

TEST_F(Dragging, OtherControlsAndClicksWithoutMovementLeaveTheWindow)
{
    const std::pair<QWidget*, QWidget*> notSurfaces[] = {
        {Form9, Form9}, {Form9, Form9->Panel1->SpeedButton1}, {Form4, Form4->Panel2}, {Form4, Form4->Button1}};
    for (const auto& [window, control] : notSurfaces) {
        const QRect before = window->geometry();
        Drag(control, 5, -3);
        EXPECT_EQ(window->geometry(), before) << control->objectName().toStdString();
    }

    const QRect square = Form1->geometry();
    Drag(Form1->Image1, 0, 0);
    EXPECT_EQ(Form1->geometry(), square);
    EXPECT_FALSE(Form1->Drag->Dragging());
}

TEST_F(Dragging, SeveralStepsFollowTheCursor)
{
    const QRect before = Form1->geometry();
    fakes.desktop.cursor = {100, 100};
    Send(Form1->Image1, QEvent::MouseButtonPress);
    for (const QPoint step : {QPoint(2, 0), QPoint(3, -1), QPoint(-10, 7)}) {
        fakes.desktop.cursor += step;
        Send(Form1->Image1, QEvent::MouseMove);
        EXPECT_EQ(Form1->Drag->LastStep(), step);
    }
    Send(Form1->Image1, QEvent::MouseButtonRelease);
    fakes.desktop.cursor += QPoint(50, 50);
    Send(Form1->Image1, QEvent::MouseMove);
    EXPECT_EQ(Form1->geometry(), before.translated(-5, 6));
}

}  // namespace
