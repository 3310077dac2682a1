#pragma once
// Keeps the program's own windows (its dialogs, message boxes, the reminder
// window and the last minute before a shutdown) from being covered by its
// clock. The clock stays above other programs' windows; while a window of the
// program's own is shown, the clock leaves the window manager's layer of
// windows kept above, so that the window opened over it stays over it, and
// takes its place back once the last of them is gone. Menus, tool tips and
// the tray icon do not count.
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace app {

class DialogsOverClock : public QObject {
public:
    // Asks the window system to keep a clock window above other windows, or
    // to stop doing so.
    using KeepAbove = std::function<void(QWidget* clock, bool above)>;

    // Watches every window of the application from now on.
    DialogsOverClock(std::vector<QWidget*> clocks, KeepAbove keepAbove, QObject* parent = nullptr);
    ~DialogsOverClock() override;

    // A window of the program's own is shown: the clock gives way to it.
    bool GivingWay() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsClock(const QObject* object) const;
    // A top-level window that one works in, neither a clock nor a popup.
    bool Counts(const QWidget* window) const;
    void Changed(bool wasGivingWay);
    void Forget(const QObject* window);

    std::vector<QPointer<QWidget>> clocks_;
    KeepAbove keepAbove_;
    std::vector<QPointer<QWidget>> open_;
};

}  // namespace app
