#include "platform/WindowSystem.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

xcb_connection_t* Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

void KeepOffTaskbar(QWidget* window)
{
    // Tool windows stay out of the task switcher; the skip states keep them
    // off the task bar and pager as well. Qt keeps states set before mapping.
    window->setWindowFlag(Qt::Tool, true);
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t states[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(c);
}

std::optional<QPoint> PlacedPosition(const QWidget* window)
{
    xcb_connection_t* c = Connection();
    const QWindow* handle = window->windowHandle();
    if (!c || !handle || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t* r =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    if (!r) return std::nullopt;
    const QPoint native(r->dst_x, r->dst_y);
    free(r);
    // Device pixels to Qt's: scaled about the origin of the window's screen.
    const qreal scale = handle->devicePixelRatio();
    const QPoint origin = handle->screen() ? handle->screen()->geometry().topLeft() : QPoint();
    return origin + (native - origin) / scale;
}

}  // namespace plat
