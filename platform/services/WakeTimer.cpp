#include "platform/services/WakeTimer.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <QDateTime>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

namespace plat {
namespace {

// A wake-up comes this long after its moment, so that the clocks read then
// (in whole milliseconds) show the moment come.
constexpr std::int64_t kLagMs = 2;

// The file the C library reads the local time zone from: the one TZ names,
// or /etc/localtime without TZ; none for a zone that TZ spells out.
std::string ZoneFile()
{
    const char* tz = std::getenv("TZ");
    if (!tz) return "/etc/localtime";
    std::string name = tz;
    if (!name.empty() && name.front() == ':') name.erase(0, 1);
    if (name.empty()) return "/etc/localtime";
    if (name.front() == '/') return name;
    const std::string inZoneinfo = "/usr/share/zoneinfo/" + name;
    return access(inZoneinfo.c_str(), R_OK) == 0 ? inZoneinfo : std::string();
}

std::int64_t BootNowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

class KernelWakeTimer final : public IWakeTimer {
public:
    explicit KernelWakeTimer(std::function<void()> woken) : woken_(std::move(woken))
    {
        deadline_ = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        wallSet_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        zoneFile_ = ZoneFile();
        deadlineNote_ = Notifier(deadline_, QSocketNotifier::Read);
        wallSetNote_ = Notifier(wallSet_, QSocketNotifier::Read);
    }
    ~KernelWakeTimer() override
    {
        deadlineNote_.reset();
        wallSetNote_.reset();
        zoneNote_.reset();
        mountsNote_.reset();
        for (int fd : {deadline_, wallSet_, zone_, mounts_})
            if (fd >= 0) close(fd);
    }

    void WakeAt(std::optional<std::int64_t> bootMs, std::optional<std::int64_t> utcMs) override
    {
        // The soonest moment, as a span on the boot clock: both clocks run
        // alike (a suspend included) until the wall clock is set, which the
        // wall-clock timer tells.
        std::optional<std::int64_t> inMs;
        if (bootMs) inMs = *bootMs - BootNowMs();
        if (utcMs) {
            const std::int64_t wallIn = *utcMs - QDateTime::currentMSecsSinceEpoch();
            inMs = inMs ? std::min(*inMs, wallIn) : wallIn;
        }
        itimerspec span{};
        if (inMs) {
            const std::int64_t ms = std::max<std::int64_t>(*inMs, 0) + kLagMs;
            span.it_value.tv_sec = ms / 1000;
            span.it_value.tv_nsec = long(ms % 1000) * 1000000;
        }
        if (deadline_ >= 0) timerfd_settime(deadline_, 0, &span, nullptr);
        if (deadlineNote_) deadlineNote_->setEnabled(inMs.has_value());
        WatchWallClock(utcMs.has_value());
    }

private:
    std::unique_ptr<QSocketNotifier> Notifier(int fd, QSocketNotifier::Type type)
    {
        if (fd < 0) return nullptr;
        auto note = std::make_unique<QSocketNotifier>(fd, type);
        note->setEnabled(false);
        QObject::connect(note.get(), &QSocketNotifier::activated, [this, fd] { Woken(fd); });
        return note;
    }

    // While a wall-clock moment is asked: the kernel's notice of a set wall
    // clock (or a resume), and of a change of the zone's file. Nothing is
    // watched otherwise.
    void WatchWallClock(bool on)
    {
        if (wallSet_ >= 0) {
            itimerspec never{};
            // Due only in the far future: it is there for its cancellation.
            if (on) never.it_value.tv_sec = std::time_t(1) << 33;
            timerfd_settime(wallSet_, on ? TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET : 0, &never, nullptr);
            wallSetNote_->setEnabled(on);
        }
        if (on == watchingZone_) return;
        watchingZone_ = on;
        if (on) {
            WatchZoneFile();
            if (mounts_ < 0) {
                // A change of the mounts may put another file over the zone's.
                mounts_ = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
                mountsNote_ = Notifier(mounts_, QSocketNotifier::Exception);
            }
        } else if (zone_ >= 0) {
            zoneNote_.reset();
            close(zone_);
            zone_ = -1;
        }
        if (mountsNote_) mountsNote_->setEnabled(on);
    }

    // Watches the zone's file, the link and what it points to: replaced,
    // moved, written or its link changed.
    void WatchZoneFile()
    {
        if (zoneFile_.empty()) return;
        if (zone_ < 0) {
            zone_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (zone_ < 0) return;
            zoneNote_ = Notifier(zone_, QSocketNotifier::Read);
            zoneNote_->setEnabled(true);
        }
        constexpr std::uint32_t kChanges = IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
        inotify_add_watch(zone_, zoneFile_.c_str(), kChanges | IN_DONT_FOLLOW);
        inotify_add_watch(zone_, zoneFile_.c_str(), kChanges);
    }

    void Woken(int fd)
    {
        if (fd == zone_) {
            // Drained, and watched anew: the file may be another one now.
            char events[4096];
            while (read(zone_, events, sizeof events) > 0) {
            }
            WatchZoneFile();
        } else if (fd == mounts_) {
            WatchZoneFile();
        } else {
            std::uint64_t expired = 0;
            // A set wall clock reads as ECANCELED until the timer is set again.
            if (read(fd, &expired, sizeof expired) < 0 && errno == ECANCELED && fd == wallSet_) WatchWallClock(true);
        }
        woken_();
    }

    std::function<void()> woken_;
    std::string zoneFile_;
    int deadline_ = -1;
    int wallSet_ = -1;
    int zone_ = -1;
    int mounts_ = -1;
    bool watchingZone_ = false;
    std::unique_ptr<QSocketNotifier> deadlineNote_;
    std::unique_ptr<QSocketNotifier> wallSetNote_;
    std::unique_ptr<QSocketNotifier> zoneNote_;
    std::unique_ptr<QSocketNotifier> mountsNote_;
};

}  // namespace

std::unique_ptr<IWakeTimer> NewKernelWakeTimer(std::function<void()> woken)
{
    return std::make_unique<KernelWakeTimer>(std::move(woken));
}

}  // namespace plat
