/*
 * Implements the service interfaces with Qt: the clock, desktop, message box, shell and file
 * dialog here, sound through QtSoundFactory. RealServices owns one object of each in Impl and
 * hands out a Services table of plain pointers to them. That table is therefore valid only while
 * its RealServices lives.
 */
#include "platform/RealServices.h"

#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QUrl>

#include "platform/Hot.h"
#include "platform/RealSound.h"

namespace plat {
namespace {

class SystemClock : public IClock {
public:
    PLAT_EVERY_SECOND DateTime Now() const override
    {
        // Date and time come from one reading; two readings around midnight could pair the old
        // date with the new time.
        const QDateTime now = QDateTime::currentDateTime();
        const QDate d = now.date();
        const QTime t = now.time();
        return EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
    }
};

class ScreenDesktop : public IDesktop {
public:
    QRect WorkArea() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        // Without a screen a fixed 1024 by 768 area stands in, so callers always get a rectangle
        // they can place windows in.
        return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    QRect ScreenRect() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry() : QRect(0, 0, 1024, 768);
    }
    QPoint CursorPos() const override { return QCursor::pos(); }
};

class QtMessageBox : public IMessageBox {
public:
    void Show(const QString& caption, const QString& text, MsgIcon icon) override
    {
        // With no parent window the box is not tied to any form; exec() returns only when the user
        // has dismissed it.
        QMessageBox box(icon == MsgIcon::Error     ? QMessageBox::Critical
                        : icon == MsgIcon::Warning ? QMessageBox::Warning
                                                   : QMessageBox::Information,
                        caption, text, QMessageBox::Ok);
        // Keeps the box above other windows, where it could otherwise be hidden while the caller
        // waits.
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box.exec();
    }
};

class DesktopShell : public IShell {
public:
    bool OpenUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
    bool RunScript(const QString& path) override
    {
        // The script is an argument to the shell, so it needs no execute permission, and it runs
        // in its own folder so that relative paths in it resolve there. True means only that the
        // shell started, not that the script succeeded.
        return QProcess::startDetached(QStringLiteral("/bin/sh"), {path}, QFileInfo(path).absolutePath());
    }
    bool StartProgram(const QString& program, const QStringList& args) override
    {
        return QProcess::startDetached(program, args);
    }
    bool FileExists(const QString& path) const override { return QFileInfo(path).isFile(); }
};

class QtFileDialog : public IFileDialog {
public:
    QString GetOpenFileName(const QString& filterName, const QString& pattern) override
    {
        // Builds a filter such as "Name (*.wav)"; the result is empty when the user cancels.
        return QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                            QStringLiteral("%1 (%2)").arg(filterName, pattern));
    }
};

}  // namespace

struct RealServices::Impl {
    SystemClock clock;
    ScreenDesktop desktop;
    QtMessageBox messageBox;
    DesktopShell shell;
    QtSoundFactory sound;
    QtFileDialog fileDialog;
};

RealServices::RealServices() : impl_(std::make_unique<Impl>())
{
    // The order must match the members of Services, since the list fills them by position.
    services_ = {&impl_->clock, &impl_->desktop, &impl_->messageBox, &impl_->shell, &impl_->sound, &impl_->fileDialog};
}

// Defined here because unique_ptr needs the complete Impl to delete it.
RealServices::~RealServices() = default;

}  // namespace plat
