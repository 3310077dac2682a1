#pragma once
// A fresh window set per test case, built on recording fakes of the services
// (work area 1024 x 738), with the square clock window shown as at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "platform/Application.h"
#include "platform/fakes/FakeServices.h"

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakes.clock.Set(2010, 5, 1, 9, 30, 45);
        CreateForms(app);
        Form1->show();
    }
    void TearDown() override { app.DestroyForms(); }

    // A press, a move of the cursor by (dx, dy) and a release on `surface`.
    void Drag(QWidget* surface, int dx, int dy)
    {
        fakes.desktop.cursor = {300, 300};
        Send(surface, QEvent::MouseButtonPress);
        fakes.desktop.cursor += QPoint(dx, dy);
        Send(surface, QEvent::MouseMove);
        Send(surface, QEvent::MouseButtonRelease);
    }

    static void Send(QWidget* w, QEvent::Type type)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    plat::FakeServices fakes;
    plat::TApplication app;
};
