#pragma once
// Recording fakes of the services, for tests. FakeServices installs itself on
// construction and restores the previous services on destruction.
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/services/Notifications.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakePowerOff.h"

namespace plat {

// One list in which the fakes below note what the program asked of them, in
// the order it asked: "message <text>", "url <address>", "script <path>",
// "start <program> <args...>", "open <file>", "play <file>", "stop <file>"
// (sound files by their name without folder), "power off", "notify <summary>",
// "withdraw notification".
using Journal = QStringList;

// A wake timer on the fake clocks (FakeClock::NewWakeTimer): it notes what
// was asked; FakeClock::WakeDue wakes it as the kernel would.
class FakeWakeTimer : public IWakeTimer {
public:
    std::optional<std::int64_t> bootMs;  // the moments asked, absent when none
    std::optional<std::int64_t> utcMs;
    int asked = 0;  // WakeAt calls so far

    void WakeAt(std::optional<std::int64_t> boot, std::optional<std::int64_t> utc) override
    {
        bootMs = boot;
        utcMs = utc;
        ++asked;
        askedAt_ = clock_();
    }

private:
    friend class FakeClock;
    // What wakes it: the wall clock as it stood against the boot clock, and
    // the zone, when the moments were asked.
    struct ClockState {
        std::int64_t wallFromBootMs;
        int baseOffset;
        std::vector<std::pair<std::int64_t, int>> offsetChanges;
        bool operator==(const ClockState&) const = default;
    };
    std::function<ClockState()> clock_;
    ClockState askedAt_{};
    std::function<void()> woken_;
    std::function<void()> unregister_;

public:
    ~FakeWakeTimer() override
    {
        if (unregister_) unregister_();
    }
};

// The wall clock and the boot clock. Time passing (also a stall or a suspend)
// moves both; setting or stepping the wall clock moves only the wall clock,
// as a change of the system time does.
class FakeClock : public IClock {
public:
    // Both clocks in whole milliseconds, so that many steps add up exactly.
    // The wall clock shows local time.
    std::int64_t wallMs = 0;
    std::int64_t bootMs = 1'000'000;
    // The time zone: local time is `baseOffset` seconds ahead of UTC, and
    // from each change's UTC second on by its offset (summer time).
    struct OffsetChange {
        std::int64_t utcSecond;
        int offset;
    };
    int baseOffset = 0;
    std::vector<OffsetChange> offsetChanges;  // in order

    DateTime Now() const override { return double(wallMs) / 86400000.0; }
    std::int64_t BootMs() const override { return bootMs; }
    std::int64_t UtcMs() const override { return wallMs - kUnixDay * 86400000LL - std::int64_t(offset_) * 1000; }
    int UtcOffsetAt(std::int64_t utcSecond) const override
    {
        int offset = baseOffset;
        for (const OffsetChange& c : offsetChanges)
            if (utcSecond >= c.utcSecond) offset = c.offset;
        return offset;
    }
    // Local time; of a time shown twice, the first.
    void Set(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        wallMs = std::llround((EncodeDate(y, mo, d) + EncodeTime(h, mi, s)) * 86400000.0);
        const std::int64_t local = wallMs / 1000 - kUnixDay * 86400LL;
        offset_ = baseOffset;
        for (const OffsetChange& c : offsetChanges)
            if (local - c.offset >= c.utcSecond) offset_ = c.offset;
    }
    void AddSeconds(int s) { AddMs(std::int64_t(s) * 1000); }
    // Time passes: the wall clock follows the zone's changes.
    void AddMs(std::int64_t ms)
    {
        const std::int64_t utc = UtcMs() + ms;
        bootMs += ms;
        const int offset = UtcOffsetAt(utc >= 0 ? utc / 1000 : -((-utc + 999) / 1000));
        wallMs += ms + std::int64_t(offset - offset_) * 1000;
        offset_ = offset;
    }
    // The system time is set: the wall clock moves, the zone's offset stays.
    void StepWall(int seconds) { wallMs += std::int64_t(seconds) * 1000; }

    // Wake timers: a timer is woken, once, when a moment it asked for has
    // come, or, while it asks for a wall-clock moment, when the wall clock
    // was set (StepWall, Set) or the zone changed since it asked. True when
    // one was woken.
    bool WakeDue()
    {
        bool any = false;
        const std::vector<FakeWakeTimer*> timers = *wakeTimers_;
        for (FakeWakeTimer* t : timers) {
            if (std::find(wakeTimers_->begin(), wakeTimers_->end(), t) == wakeTimers_->end()) continue;
            const bool due = (t->bootMs && bootMs >= *t->bootMs) ||
                             (t->utcMs && (UtcMs() >= *t->utcMs || !(State() == t->askedAt_)));
            if (!due) continue;
            t->bootMs.reset();
            t->utcMs.reset();
            any = true;
            t->woken_();
        }
        return any;
    }
    // The wake timers alive, in the order they were made.
    const std::vector<FakeWakeTimer*>& WakeTimers() const { return *wakeTimers_; }
    std::unique_ptr<IWakeTimer> NewWakeTimer(std::function<void()> woken) override
    {
        auto timer = std::make_unique<FakeWakeTimer>();
        timer->woken_ = std::move(woken);
        timer->clock_ = [this] { return State(); };
        FakeWakeTimer* raw = timer.get();
        wakeTimers_->push_back(raw);
        timer->unregister_ = [list = std::weak_ptr(wakeTimers_), raw] {
            if (auto l = list.lock()) l->erase(std::remove(l->begin(), l->end(), raw), l->end());
        };
        return timer;
    }

private:
    static constexpr std::int64_t kUnixDay = 25569;  // 1970-01-01 as a date value
    FakeWakeTimer::ClockState State() const
    {
        FakeWakeTimer::ClockState state{UtcMs() - bootMs, baseOffset, {}};
        for (const OffsetChange& c : offsetChanges) state.offsetChanges.emplace_back(c.utcSecond, c.offset);
        return state;
    }
    int offset_ = 0;
    std::shared_ptr<std::vector<FakeWakeTimer*>> wakeTimers_ = std::make_shared<std::vector<FakeWakeTimer*>>();
};

class FakeDesktop : public IDesktop {
public:
    QRect workArea{0, 0, 1024, 738};
    QRect screen{0, 0, 1024, 768};
    QPoint cursor;
    // Further monitors beside `screen`, for MonitorAt.
    std::vector<QRect> monitors;
    QRect WorkArea() const override { return workArea; }
    QRect ScreenRect() const override { return screen; }
    QRect MonitorAt(const QPoint& point) const override
    {
        for (const QRect& m : monitors)
            if (m.contains(point)) return m;
        return screen;
    }
    // `screen`, then the further monitors.
    std::vector<QRect> Monitors() const override
    {
        std::vector<QRect> all{screen};
        for (const QRect& m : monitors)
            if (m != screen) all.push_back(m);
        return all;
    }
    QPoint CursorPos() const override { return cursor; }

    // The work area in device pixels; nothing: the window system places
    // windows in Qt's pixels only.
    std::optional<QRect> deviceWorkArea;
    struct DeviceMove {
        QWidget* window;
        QPoint at;
    };
    // The windows moved in device pixels, in order.
    std::vector<DeviceMove> deviceMoves;
    std::optional<QRect> DeviceWorkArea() const override { return deviceWorkArea; }
    std::optional<QSize> DeviceSize(QWidget* window) override
    {
        if (!deviceWorkArea) return std::nullopt;
        return window->size() * window->devicePixelRatio();
    }
    void MoveInDevicePixels(QWidget* window, const QPoint& at) override { deviceMoves.push_back({window, at}); }
};

class FakeMessageBox : public IMessageBox {
public:
    struct Shown {
        QString caption;
        QString text;
        MsgIcon icon;
        bool waited;  // Show, which returns when the box is closed; not Post
    };
    std::vector<Shown> shown;
    // Run while a box is "open", to let a test act during it.
    std::function<void(const Shown&)> onShow;
    Journal* journal = nullptr;
    void Show(const QString& caption, const QString& text, MsgIcon icon) override { Note({caption, text, icon, true}); }
    void Post(const QString& caption, const QString& text, MsgIcon icon) override
    {
        Note({caption, text, icon, false});
    }
    QStringList Texts() const;

private:
    void Note(const Shown& box)
    {
        shown.push_back(box);
        if (journal) *journal << QStringLiteral("message ") + box.text;
        if (onShow) onShow(Shown(shown.back()));
    }
};

class FakeShell : public IShell {
public:
    struct Started {
        QString program;
        QStringList args;
    };
    QStringList urls;
    QStringList scripts;
    std::vector<Started> programs;
    QStringList existingFiles;
    bool succeed = true;
    Journal* journal = nullptr;
    bool OpenUrl(const QString& url) override
    {
        urls << url;
        Note(QStringLiteral("url ") + url);
        return succeed;
    }
    // The end of each script started, in order: a test ends one with its
    // status and error output.
    std::vector<ScriptEnd> scriptEnds;
    bool RunScript(const QString& path, ScriptEnd ended) override
    {
        scripts << path;
        scriptEnds.push_back(std::move(ended));
        Note(QStringLiteral("script ") + path);
        return succeed;
    }
    // What a start that does not succeed says.
    QString startFailure = QStringLiteral("文件不存在");
    QString StartProgram(const QString& program, const QStringList& args) override
    {
        programs.push_back({program, args});
        Note((QStringList{QStringLiteral("start"), program} + args).join(QLatin1Char(' ')));
        return succeed ? QString() : startFailure;
    }
    bool FileExists(const QString& path) const override { return existingFiles.contains(path); }

private:
    void Note(const QString& entry)
    {
        if (journal) *journal << entry;
    }
};

class FakeSoundPlayer : public ISoundPlayer {
public:
    QString fileName;
    bool open = false;
    bool failOpen = false;
    QStringList calls;  // "open", "play", "stop" in order
    Journal* journal = nullptr;
    void SetFileName(const QString& path) override { fileName = path; }
    QString FileName() const override { return fileName; }
    void Open() override;
    bool IsOpen() const override { return open; }
    void Play() override { Call(QStringLiteral("play")); }
    void Stop() override { Call(QStringLiteral("stop")); }
    void OnLateFailure(std::function<void(const QString&)> report) override { lateFailure = std::move(report); }
    // What the player reports when a sound did not start after Play.
    std::function<void(const QString&)> lateFailure;

private:
    void Call(const QString& what);
};

class FakeSoundFactory : public ISoundFactory {
public:
    std::vector<FakeSoundPlayer*> players;  // in creation order, owned by their users
    Journal* journal = nullptr;             // handed to every player made
    std::unique_ptr<ISoundPlayer> CreatePlayer() override;
};

class FakeFileDialog : public IFileDialog {
public:
    QString answer;  // empty: the user cancels
    int shown = 0;
    QString lastFilterName, lastPattern;
    QString GetOpenFileName(const QString& filterName, const QString& pattern) override
    {
        ++shown;
        lastFilterName = filterName;
        lastPattern = pattern;
        return answer;
    }
};

// Several notifications may stand at once, each under its key; the fields
// of one are those of the notification last shown.
class FakeNotifications : public INotifications {
public:
    QString summary, body;  // of the notification last shown
    bool critical = false;
    bool standing = false;  // whether that one still stands
    int notified = 0;
    Journal* journal = nullptr;
    // The standing ones by key, in the order of their keys.
    std::map<QString, Notification> shown;

    void Notify(const QString& key, const Notification& n) override
    {
        summary = n.summary;
        body = n.body;
        critical = n.critical;
        standing = true;
        lastKey_ = key;
        shown[key] = n;
        ++notified;
        if (journal) *journal << QStringLiteral("notify ") + n.summary;
    }
    void Withdraw(const QString& key) override
    {
        if (shown.erase(key) == 0) return;
        if (key == lastKey_) standing = false;
        if (journal) *journal << QStringLiteral("withdraw notification");
    }
    // The standing notification of `key`, or null.
    const Notification* Standing(const QString& key) const
    {
        const auto it = shown.find(key);
        return it == shown.end() ? nullptr : &it->second;
    }
    // The user presses the action `actionKey` of the notification `key`, as
    // the service reports it: the notification is gone, then the action
    // runs. False when no such notification or action stands.
    bool Invoke(const QString& key, const QString& actionKey)
    {
        const Notification* n = Standing(key);
        if (!n) return false;
        for (const NotificationAction& action : n->actions)
            if (action.key == actionKey) {
                const std::function<void()> invoked = action.invoked;
                shown.erase(key);
                if (key == lastKey_) standing = false;
                if (invoked) invoked();
                return true;
            }
        return false;
    }
    // The service takes the notification `key` away by itself. False when
    // none stands.
    bool Expire(const QString& key)
    {
        const auto it = shown.find(key);
        if (it == shown.end()) return false;
        const std::function<void()> expired = it->second.expired;
        shown.erase(it);
        if (key == lastKey_) standing = false;
        if (expired) expired();
        return true;
    }

private:
    QString lastKey_;
};

class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    FakeClock clock;
    FakeDesktop desktop;
    FakeMessageBox messageBox;
    FakeShell shell;
    FakeSoundFactory sound;
    FakeFileDialog fileDialog;
    FakePowerOff powerOff;
    FakeNotifications notifications;
    // What the program asked of the message box, shell, sound players and
    // login manager, in order.
    Journal journal;

private:
    Services previous_;
};

}  // namespace plat
