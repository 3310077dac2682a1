#include "platform/services/RealServices.h"

#include "platform/desktop/CommandLine.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QStyleHints>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <ctime>
#include <memory>

#include "platform/core/Hot.h"
#include "platform/desktop/Monitors.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/services/FreedesktopNotifications.h"
#include "platform/services/LogindPowerOff.h"
#include "platform/services/RealSound.h"
#include "platform/services/WakeTimer.h"

namespace plat {
namespace {

class SystemClock : public IClock {
public:
    PLAT_EVERY_SECOND DateTime Now() const override
    {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate d = now.date();
        const QTime t = now.time();
        return EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
    }
    PLAT_EVERY_SECOND std::int64_t BootMs() const override
    {
        timespec ts{};
        clock_gettime(CLOCK_BOOTTIME, &ts);
        return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }
    PLAT_EVERY_SECOND std::int64_t UtcMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    // Qt converts through the C library after tzset(), which reads TZ and
    // /etc/localtime again when they changed: a change of the system's zone
    // while the program runs is followed from the next call on.
    int UtcOffsetAt(std::int64_t utcSecond) const override
    {
        return QDateTime::fromSecsSinceEpoch(utcSecond, Qt::UTC).toLocalTime().offsetFromUtc();
    }
    std::unique_ptr<IWakeTimer> NewWakeTimer(std::function<void()> woken) override
    {
        return NewKernelWakeTimer(std::move(woken));
    }
};

class ScreenDesktop : public IDesktop {
public:
    QRect WorkArea() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        if (!s) return QRect(0, 0, 1024, 768);
        const QRect monitor = s->geometry();
        const QRect available = s->availableGeometry();
        if (available != monitor) return available;
        // Qt reports each monitor whole once there are several: the panels'
        // struts say what they take. They are in device pixels: on a scaled
        // screen the free part is worked out in those and brought into Qt's.
        if (s->devicePixelRatio() != 1)
            if (const std::optional<QRect> device = plat::DeviceWorkArea(s))
                return QtPixels(*device, s->devicePixelRatio(), monitor.topLeft());
        return FreeArea(monitor, s->virtualSize(), PanelStruts());
    }
    QRect ScreenRect() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry() : QRect(0, 0, 1024, 768);
    }
    QRect MonitorAt(const QPoint& point) const override
    {
        const QScreen* s = QGuiApplication::screenAt(point);
        return s ? s->geometry() : ScreenRect();
    }
    std::vector<QRect> Monitors() const override
    {
        std::vector<QRect> all;
        for (const QScreen* s : QGuiApplication::screens()) all.push_back(s->geometry());
        return all;
    }
    QPoint CursorPos() const override { return QCursor::pos(); }
    std::optional<QRect> DeviceWorkArea() const override
    {
        return plat::DeviceWorkArea(QGuiApplication::primaryScreen());
    }
    std::optional<QSize> DeviceSize(QWidget* window) override { return plat::DeviceSize(window); }
    void MoveInDevicePixels(QWidget* window, const QPoint& at) override { plat::MoveInDevicePixels(window, at); }
};

QMessageBox::Icon BoxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Swallows the mouse clicks that reach a box within the double-click
// interval after it appeared. A command that shows two boxes one after the
// other (a stop command with both modes armed) puts the second where the
// first was, under the pointer: the second click of a double-click on the
// first box's OK, or a quick second click, would close it unseen. Keys are
// let through: a held key repeats only after a longer delay.
class FreshBoxGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == parent()) shown_.start();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (!shown_.isValid() || shown_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
                return true;
            break;
        default: break;
        }
        return false;
    }

private:
    QElapsedTimer shown_;
};

// Ctrl+C in a box copies its caption and text, as Windows' message boxes
// do: a message can be pasted where help is asked for.
void CopyOnCtrlC(QMessageBox* box)
{
    auto* copy = new QShortcut(QKeySequence::Copy, box);
    QObject::connect(copy, &QShortcut::activated, box, [box] {
        QGuiApplication::clipboard()->setText(box->windowTitle() + QLatin1Char('\n') + box->text());
    });
}

// Room for what a title bar shows beside the caption: the window's icon and
// the window manager's buttons (close, and maximise and minimise where it
// puts them), with their margins.
constexpr int kTitleBarExtras = 120;

// The box at least as wide as its caption as the title bar shows it. Qt
// sizes a box by its text and its bare title ("提示"), while the window
// system is given the title with the program's name after it ("提示 — 晴川
// 桌面时钟"): in a box for a short text the window manager then cut the
// caption short ("提示 —… 面时钟"). The width is taken in the title bar's
// font made bold, as window managers draw titles; a row of no height
// across the box's grid holds it, so that Qt keeps it each time it sizes
// the box.
void FitCaption(QMessageBox* box)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid) return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    int room = QFontMetrics(font).horizontalAdvance(CaptionAsShown(box->windowTitle())) + kTitleBarExtras;
    if (const QScreen* screen = box->screen()) room = std::min(room, screen->availableGeometry().width() * 9 / 10);
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  std::max(1, grid->columnCount()));
}

// Calls `gone` once a box is gone, however it went: closed (its OK, Escape,
// Enter, a window manager's close request, a close event), hidden by the
// program, its window destroyed, or the box deleted. Whatever waits for the
// box is then never left waiting, and the next box shows. A spontaneous
// hide (the window manager minimising it) is not an end.
class BoxEnd : public QObject {
public:
    BoxEnd(QMessageBox* box, std::function<void()> gone) : QObject(box), gone_(std::move(gone))
    {
        QObject::connect(box, &QDialog::finished, this, [this] { End(); });
        box->installEventFilter(this);
        box->winId();  // its window, made now, to be watched
        if (QWindow* window = box->windowHandle()) {
            window->installEventFilter(this);
            QObject::connect(window, &QObject::destroyed, this, [this] { End(); });
        }
    }
    ~BoxEnd() override { End(); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool hidden = event->type() == QEvent::Hide && !event->spontaneous();
        const bool windowGoes = event->type() == QEvent::PlatformSurface &&
                                static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                                    QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed;
        if (hidden || windowGoes) End();
        return false;
    }

private:
    void End()
    {
        if (auto gone = std::exchange(gone_, nullptr)) gone();
    }
    std::function<void()> gone_;
};

class QtMessageBox : public IMessageBox {
public:
    void Show(const QString& caption, const QString& text, MsgIcon icon) override
    {
        // On the heap: whatever deletes the box leaves nothing to delete
        // twice.
        QPointer<QMessageBox> box = new QMessageBox(BoxIcon(icon), caption, text, QMessageBox::Ok);
        FitCaption(box);
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        auto* guard = new FreshBoxGuard(box);
        box->installEventFilter(guard);
        for (QWidget* child : box->findChildren<QWidget*>()) child->installEventFilter(guard);
        CopyOnCtrlC(box);
        // A QMessageBox is modal unless told otherwise.
        box->setWindowModality(Qt::NonModal);
        // Waits in a loop of its own without being modal (QDialog::exec
        // would block every other window): the warning of a shutdown's last
        // minute and the clock's menu stay usable while the box stands.
        QEventLoop loop;
        bool gone = false;
        new BoxEnd(box, [&] {
            gone = true;
            loop.quit();
        });
        box->show();
        box->raise();
        box->activateWindow();
        if (!gone && box && box->isVisible()) loop.exec(QEventLoop::DialogExec);
        delete box;
    }
    void Post(const QString& caption, const QString& text, MsgIcon icon) override
    {
        // Without a loop of its own and not modal: several boxes may stand
        // at once, the newest in front, and none blocks another window.
        auto* box = new QMessageBox(BoxIcon(icon), caption, text, QMessageBox::Ok);
        FitCaption(box);
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box->setWindowModality(Qt::NonModal);
        CopyOnCtrlC(box);
        // Deleted once gone, however it went.
        new BoxEnd(box, [box = QPointer<QMessageBox>(box)] {
            if (box) box->deleteLater();
        });
        box->show();
        box->raise();
        box->activateWindow();
    }
};

class DesktopShell : public IShell {
public:
    bool OpenUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
    bool RunScript(const QString& path, ScriptEnd ended) override
    {
        // Not a child that the program's end would kill: the process object
        // is left alone until the script ends, and a script that outlives
        // the program (it shuts the machine down) goes on.
        auto* script = new QProcess;
        script->setProgram(QStringLiteral("/bin/sh"));
        script->setArguments({path});
        // As the user's session started the clock, not with its own Qt settings.
        script->setProcessEnvironment(StartEnvironment());
        script->setWorkingDirectory(QFileInfo(path).absolutePath());
        script->setStandardInputFile(QProcess::nullDevice());
        script->setStandardOutputFile(QProcess::nullDevice());
        auto errors = std::make_shared<QByteArray>();
        QObject::connect(script, &QProcess::readyReadStandardError, script, [script, errors] {
            // The first lines are what the user is told; the rest is dropped.
            const QByteArray more = script->readAllStandardError();
            if (errors->size() < 4096) errors->append(more.left(4096 - errors->size()));
        });
        QObject::connect(script, &QProcess::finished, script,
                         [script, errors, ended = std::move(ended)](int code, QProcess::ExitStatus how) {
                             errors->append(script->readAllStandardError());
                             script->deleteLater();
                             const QStringList lines =
                                 QString::fromLocal8Bit(*errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                             if (ended)
                                 ended(how == QProcess::CrashExit ? -1 : code, lines.mid(0, 5).join(QLatin1Char('\n')));
                         });
        script->start();
        if (script->waitForStarted(3000)) return true;
        delete script;
        return false;
    }
    QString StartProgram(const QString& program, const QStringList& args) override
    {
        if (QString why = WhyNotStartable(program); !why.isEmpty()) return why;
        QProcess process;
        process.setProgram(program);
        process.setArguments(args);
        // As the user's session started the clock, not with its own Qt
        // settings: a Qt program launched on Wayland stays on Wayland.
        process.setProcessEnvironment(StartEnvironment());
        if (process.startDetached()) return {};
        const QString why = process.errorString();
        return why.isEmpty() ? QStringLiteral("程序未能运行") : why;
    }
    bool FileExists(const QString& path) const override { return QFileInfo(path).isFile(); }
};

class QtFileDialog : public IFileDialog {
public:
    QString GetOpenFileName(const QString& filterName, const QString& pattern) override
    {
        return QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                            QStringLiteral("%1 (%2)").arg(filterName, pattern));
    }
};

}  // namespace

std::unique_ptr<IClock> MakeSystemClock()
{
    return std::make_unique<SystemClock>();
}

QString CaptionAsShown(const QString& caption)
{
    // As Qt gives it to X and to Wayland: the program's name after an em
    // dash, unless the caption already ends with it.
    const QString name = QGuiApplication::applicationDisplayName();
    if (name.isEmpty() || caption.endsWith(name)) return caption.isEmpty() ? name : caption;
    return caption.isEmpty() ? name : caption + QStringLiteral(" \u2014 ") + name;
}

std::unique_ptr<IMessageBox> MakeQtMessageBox()
{
    return std::make_unique<QtMessageBox>();
}

struct RealServices::Impl {
    SystemClock clock;
    ScreenDesktop desktop;
    QtMessageBox messageBox;
    DesktopShell shell;
    QtSoundFactory sound;
    QtFileDialog fileDialog;
    LogindPowerOff powerOff;
    FreedesktopNotifications notifications;
};

RealServices::RealServices() : impl_(std::make_unique<Impl>())
{
    services_ = {&impl_->clock, &impl_->desktop,    &impl_->messageBox, &impl_->shell,
                 &impl_->sound, &impl_->fileDialog, &impl_->powerOff,   &impl_->notifications};
}

RealServices::~RealServices() = default;

}  // namespace plat
