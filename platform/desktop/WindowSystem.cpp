#include "platform/desktop/WindowSystem.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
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

const xcb_screen_t* RootScreen(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data;
}

// The 32-bit values of a window's property, or nothing.
std::vector<long> Values(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    std::vector<long> v;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) v.push_back(long(data[i]));
    }
    free(r);
    return v;
}

// Passes on the root window's changes of _NET_WORKAREA.
class WorkAreaFilter : public QAbstractNativeEventFilter {
public:
    WorkAreaFilter(xcb_window_t root, xcb_atom_t workArea, std::function<void()> changed)
        : root_(root), workArea_(workArea), changed_(std::move(changed))
    {
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->window == root_ && notify->atom == workArea_) changed_();
        return false;
    }

private:
    xcb_window_t root_;
    xcb_atom_t workArea_;
    std::function<void()> changed_;
};

}  // namespace

namespace {

// The skip states a window asks for in _NET_WM_STATE.
std::vector<const char*> SkipStates(bool outOfSwitcher)
{
    std::vector<const char*> states{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
    // KWin leaves out of its task switcher only the windows that say so in
    // its own state; skip-taskbar does that for mutter and metacity.
    if (outOfSwitcher) states.push_back("_KDE_NET_WM_STATE_SKIP_SWITCHER");
    return states;
}

// Adds the skip states to the window's _NET_WM_STATE: as a property before
// the window is mapped, and as a request to the window manager once it is,
// since a window manager may drop states on unmap and Qt writes the property
// anew when it maps a window.
void AddSkipStates(QWidget* window, bool outOfSwitcher)
{
    xcb_connection_t* c = Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t wmState = Atom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> skip;
    for (const char* name : SkipStates(outOfSwitcher)) skip.push_back(Atom(c, name));
    // The states the property lacks, each once, however often the window is
    // shown.
    std::vector<xcb_atom_t> missing;
    const std::vector<long> present = Values(c, id, wmState, XCB_ATOM_ATOM);
    for (xcb_atom_t state : skip)
        if (std::find(present.begin(), present.end(), long(state)) == present.end()) missing.push_back(state);
    if (!missing.empty())
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, wmState, XCB_ATOM_ATOM, 32, uint32_t(missing.size()),
                            missing.data());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // A request names at most two states.
    for (std::size_t i = 0; i < skip.size(); i += 2) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = wmState;
        message.data.data32[0] = 1;  // _NET_WM_STATE_ADD
        message.data.data32[1] = skip[i];
        message.data.data32[2] = i + 1 < skip.size() ? skip[i + 1] : XCB_ATOM_NONE;
        message.data.data32[3] = 1;  // a normal application
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
    }
    xcb_flush(c);
}

// Asks for the skip states at every showing of the window, once it is mapped.
class SkipStatesOnShow : public QObject {
public:
    SkipStatesOnShow(QWidget* window, bool outOfSwitcher) : QObject(window), outOfSwitcher_(outOfSwitcher) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            AddSkipStates(window, outOfSwitcher_);
            QTimer::singleShot(0, window, [window, out = outOfSwitcher_] { AddSkipStates(window, out); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool outOfSwitcher_;
};

// Writes the window's _NET_WM_WINDOW_TYPE at every showing, before Qt maps
// it: Qt writes the property from the window's flags when it makes the
// native window, and window managers read it at the map.
class WindowTypesOnShow : public QObject {
public:
    WindowTypesOnShow(QWidget* window, std::vector<const char*> types) : QObject(window), types_(std::move(types)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) Write(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void Write(QWidget* window)
    {
        xcb_connection_t* c = Connection();
        if (!c || !window->testAttribute(Qt::WA_WState_Created)) return;
        std::vector<xcb_atom_t> atoms;
        for (const char* name : types_) atoms.push_back(Atom(c, name));
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                            Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.data());
        xcb_flush(c);
    }

    std::vector<const char*> types_;
};

}  // namespace

std::vector<Strut> PanelStruts()
{
    std::vector<Strut> struts;
    xcb_connection_t* c = Connection();
    if (!c) return struts;
    const xcb_screen_t* screen = RootScreen(c);
    const QSize size(screen->width_in_pixels, screen->height_in_pixels);
    const xcb_atom_t partial = Atom(c, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t plain = Atom(c, "_NET_WM_STRUT");
    for (long w : Values(c, screen->root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        std::vector<long> v = Values(c, xcb_window_t(w), partial, XCB_ATOM_CARDINAL);
        if (v.size() != 12) v = Values(c, xcb_window_t(w), plain, XCB_ATOM_CARDINAL);
        for (const Strut& s : StrutsOf(v, size)) struts.push_back(s);
    }
    return struts;
}

void KeepOffTaskbar(QWidget* window)
{
    // The skip states keep the window off the task bar and the pager, and
    // most window managers leave such windows out of the task switcher too. The
    // window stays a normal one, not a Qt tool window or a utility: Qt raises
    // tool windows just before it maps them, and a compositor may answer
    // that by moving the window from the place it asked for; weston also
    // shifts utility windows by its frame's margin.
    window->installEventFilter(new SkipStatesOnShow(window, false));
}

void KeepOffTaskbarAndSwitcher(QWidget* window)
{
    window->installEventFilter(new SkipStatesOnShow(window, true));
    // UKUI's switcher (ukui-window-switch) lists every window that libwnck
    // takes for a normal one, skip states or not. Elsewhere the window stays
    // a normal one (see KeepOffTaskbar): KWin also hides the utility windows
    // of an inactive program.
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP")
            .split(QLatin1Char(':'))
            .contains(QLatin1String("UKUI"), Qt::CaseInsensitive))
        ShowAsUtility(window);
}

void ShowAsCriticalMessage(QWidget* window)
{
    // The window manager takes the first type it knows.
    window->installEventFilter(
        new WindowTypesOnShow(window, {"_KDE_NET_WM_WINDOW_TYPE_CRITICAL_NOTIFICATION", "_NET_WM_WINDOW_TYPE_NORMAL"}));
}

void ShowAsUtility(QWidget* window)
{
    window->installEventFilter(new WindowTypesOnShow(window, {"_NET_WM_WINDOW_TYPE_UTILITY"}));
}

void KeepAbove(QWidget* window, bool above)
{
    xcb_connection_t* c = Connection();
    if (!c || !window->isVisible() || !window->testAttribute(Qt::WA_WState_Created)) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = Atom(c, "_NET_WM_STATE");
    message.data.data32[0] = above ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    message.data.data32[1] = Atom(c, "_NET_WM_STATE_ABOVE");
    message.data.data32[3] = 1;  // a normal application
    xcb_send_event(c, 0, RootScreen(c)->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

std::optional<QPoint> PlacedDevicePosition(const QWidget* window)
{
    xcb_connection_t* c = Connection();
    if (!c || !window->windowHandle() || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_translate_coordinates_reply_t* r =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, RootScreen(c)->root, 0, 0), nullptr);
    if (!r) return std::nullopt;
    const QPoint native(r->dst_x, r->dst_y);
    free(r);
    return native;
}

std::optional<QPoint> PlacedPosition(const QWidget* window)
{
    const std::optional<QPoint> native = PlacedDevicePosition(window);
    if (!native) return std::nullopt;
    // Device pixels to Qt's: scaled about the origin of the window's screen.
    const QWindow* handle = window->windowHandle();
    const qreal scale = handle->devicePixelRatio();
    const QPoint origin = handle->screen() ? handle->screen()->geometry().topLeft() : QPoint();
    return origin + (*native - origin) / scale;
}

namespace {

QString AtomName(xcb_connection_t* c, xcb_atom_t atom)
{
    xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr);
    if (!r) return {};
    const QString name = QString::fromUtf8(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    free(r);
    return name;
}

// The RandR monitor that Qt shows as `screen`, in device pixels: the one of
// its name, else the one at its corner (Qt keeps a screen's corner in device
// pixels); the whole screen when the server has no monitors to tell and Qt
// sees one screen only.
std::optional<QRect> MonitorOf(xcb_connection_t* c, const QScreen* screen)
{
    const xcb_screen_t* root = RootScreen(c);
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    std::optional<QRect> byName, byCorner;
    if (randr && randr->present) {
        xcb_randr_query_version_reply_t* version =
            xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr);
        const bool monitors = version && (version->major_version > 1 || version->minor_version >= 5);
        free(version);
        xcb_randr_get_monitors_reply_t* r =
            monitors ? xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root->root, 1), nullptr) : nullptr;
        if (r) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(r); it.rem; xcb_randr_monitor_info_next(&it)) {
                const xcb_randr_monitor_info_t& m = *it.data;
                const QRect rect(m.x, m.y, m.width, m.height);
                if (AtomName(c, m.name) == screen->name()) byName = rect;
                if (rect.topLeft() == screen->geometry().topLeft() && !byCorner) byCorner = rect;
            }
            free(r);
        }
    }
    if (byName) return byName;
    if (byCorner) return byCorner;
    if (QGuiApplication::screens().size() == 1) return QRect(0, 0, root->width_in_pixels, root->height_in_pixels);
    return std::nullopt;
}

}  // namespace

std::optional<QRect> DeviceWorkArea(const QScreen* screen)
{
    xcb_connection_t* c = Connection();
    if (!c || !screen) return std::nullopt;
    const std::optional<QRect> monitor = MonitorOf(c, screen);
    if (!monitor) return std::nullopt;
    const xcb_screen_t* root = RootScreen(c);
    // Qt reports a work area of the monitor from the window manager's
    // _NET_WORKAREA (of the first desktop) while it sees one monitor only.
    if (screen->availableGeometry() != screen->geometry()) {
        const std::vector<long> v = Values(c, root->root, Atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL);
        if (v.size() < 4) return std::nullopt;
        return *monitor & QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
    }
    return FreeArea(*monitor, QSize(root->width_in_pixels, root->height_in_pixels), PanelStruts());
}

std::optional<QSize> DeviceSize(QWidget* window)
{
    xcb_connection_t* c = Connection();
    if (!c) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_geometry_reply_t* r = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!r) return std::nullopt;
    const QSize size(r->width, r->height);
    free(r);
    return size;
}

namespace {

void Configure(QWidget* window, const QPoint& at)
{
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Signed coordinates travel in the request's 32-bit values.
    const std::uint32_t values[] = {std::uint32_t(at.x()), std::uint32_t(at.y())};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

const char kPendingMove[] = "deviceMoveAtShow";

// A move in device pixels of a window not shown yet, made once it is: a
// window manager may answer a move of a window it does not manage yet by
// placing the window elsewhere (weston puts X windows at its frame's offset
// then). A move in Qt's pixels in between drops it.
class MoveAtShow : public QObject {
public:
    MoveAtShow(QWidget* window, const QPoint& at) : QObject(window), at_(at), place_(window->pos())
    {
        setObjectName(QLatin1String(kPendingMove));
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            // After the map request, which Qt sends once the show event is through.
            if (window->pos() == place_) QTimer::singleShot(0, window, [window, at = at_] { Configure(window, at); });
            window->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPoint at_;
    QPoint place_;  // where Qt had the window when the move was asked
};

}  // namespace

void MoveInDevicePixels(QWidget* window, const QPoint& at)
{
    if (!Connection()) return;
    delete window->findChild<QObject*>(QLatin1String(kPendingMove), Qt::FindDirectChildrenOnly);
    if (window->isVisible())
        Configure(window, at);
    else
        new MoveAtShow(window, at);
}

void OnWorkAreaChanged(QObject* context, std::function<void()> changed)
{
    // Elsewhere the compositor places the windows: the program cannot.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // Several signals may come for one change: they are taken together, once
    // the event loop has handled them all.
    auto* pending = new QTimer(context);
    pending->setSingleShot(true);
    pending->setInterval(0);
    QObject::connect(pending, &QTimer::timeout, context, std::move(changed));
    const auto watch = [context, pending](QScreen* screen) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, context, [pending] { pending->start(); });
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, context, watch);
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, context, [pending] { pending->start(); });
    xcb_connection_t* c = Connection();
    if (!c) return;
    // Qt asks for the root window's property changes itself.
    auto* filter =
        new WorkAreaFilter(RootScreen(c)->root, Atom(c, "_NET_WORKAREA"), [pending = QPointer<QTimer>(pending)] {
            if (pending) pending->start();
        });
    qApp->installNativeEventFilter(filter);
    QObject::connect(context, &QObject::destroyed, qApp, [filter] {
        qApp->removeNativeEventFilter(filter);
        delete filter;
    });
}

}  // namespace plat
