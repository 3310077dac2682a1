#pragma once
// The scheduler: the armed jobs, arming from the dialogs, the stop commands
// of the menu "停止操作", and the ticks with the installed actions.
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QTimer;

#include "scheduler/JobActions.h"
#include "scheduler/JobStore.h"
#include "scheduler/model/Jobs.h"
#include "scheduler/model/Ticks.h"
#include "scheduler/model/WallClock.h"

namespace plat {
class IWakeTimer;
}

namespace sched {

// The one owner of the jobs' state and of their timer. It keeps one wake
// timer (IClock::NewWakeTimer) for the soonest due moment: the earliest
// countdown's deadline on the boot clock and the earliest time-of-day job's
// moment on the wall clock, asked again after every change of the jobs and
// every look; nothing is asked while nothing is armed. Which clock window
// shows does not matter to it.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The actions fired jobs run; installed once at start, before any tick.
    void SetActions(JobActions& actions);

    const JobSlots& Jobs() const { return jobs_; }

    // The rule of 工作日 from now on; Monday to Friday until one is set.
    void SetWorkingDays(WorkingDayRule workingDays) { workingDays_ = std::move(workingDays); }
    const WorkingDayRule& WorkingDays() const { return workingDays_; }
    // The time zone the time-of-day jobs follow: the installed clock's (the
    // system's), read on every tick.
    const ZoneRules& Zone() const { return zone_; }

    // When the time-of-day job of `kind` is next due, in the zone in force;
    // nothing when none is armed.
    std::optional<WallMoment> NextMoment(JobKind kind) const;

    // Arms the slot of `kind` and the job's mode, due from now on: a
    // countdown on the boot clock, a time-of-day job on the first date its
    // repeat admits whose time is still ahead. A launch also takes its
    // program path. Arming over an armed job replaces it. A shutdown armed
    // while another counts its last minute means "later": that minute is
    // cancelled and the new time replaces it; true then.
    bool Arm(JobKind kind, const ChosenJob& job, const QString& programPath = {});

    // A stop command, in one step: spends every armed job of `kind` (the
    // countdown, the time-of-day job, a repeating one with all its later
    // days), cancels a shutdown in its last minute ("停止关机"), keeps the
    // jobs once, and only then tells the user in one box what was stopped;
    // nothing when nothing was. A tick while the box stands finds nothing of
    // the kind.
    void Stop(JobKind kind);
    // The same without the box: the message it would show, or nothing when
    // nothing was stopped (for a request from the command line).
    QString StopQuietly(JobKind kind);
    // "停止闹钟": stops the alarm jobs and, before the box, silences the
    // alarm sound when an alarm has rung.
    void StopAlarm();

    // Looks at the jobs now, as the wake timer does when it wakes: the
    // countdowns, then the time-of-day jobs that came due are kept in their
    // new state first, the timer is asked for the next due moment, then
    // their actions run. A look before any moment changes nothing.
    void Look();
    // The moments the wake timer is asked for now: the soonest armed
    // countdown's deadline on the boot clock and the soonest time-of-day
    // job's moment on the wall clock, in the zone in force.
    std::optional<BootDeadline> NextDeadline() const;
    std::optional<WallMoment> NextWallMoment() const;
    // Looks at the jobs, while any is armed, when since the last call the
    // wall clock was set by more than a second or the boot clock leapt by
    // more than a few seconds. The kernel tells the wake timer of both (a
    // set wall clock, a resume); clocks faked for the program alone (as
    // libfaketime does) are not the kernel's, so the shown clock's hand
    // tick calls this once a second, for the cost of two clock readings.
    void NoticeClockSteps();

    // From now on every arming, stop, firing and missed job rewrites `store`
    // with the armed jobs; `reminderText` gives the text kept with an armed
    // reminder.
    void SaveTo(JobStore& store, std::function<QString()> reminderText);

    // The armed jobs, due moments on the wall clock.
    KeptJobs Kept() const;

    // While the jobs could not be saved, saving is tried again at every
    // change, every kRetrySeconds and here (at exit).
    static constexpr int kRetrySeconds = 30;
    void SaveIfFailing();
    bool SaveFailing() const { return saveFailing_; }

    // Arms the jobs kept by an earlier run: a countdown's wall-clock
    // deadline becomes a boot-clock deadline as far from now as it is, a
    // time-of-day job keeps its date and is due at its time on that date in
    // the zone in force now. A moment that passed while the program was not
    // running is left to the ticks, which run the job when it is at most
    // kMaxLateSeconds late and report it missed otherwise. The dialogs'
    // fields are kept on as they were. `file` is what the file holds and
    // `taken` what was recorded beside it: those occurrences ran or were
    // reported already, and are left out (LeaveOutTaken).
    void Restore(const KeptJobs& file, const TakenJobs& taken = {});

    // A dialog's fields as the user left it, kept with the jobs when they
    // changed.
    void SaveDialog(JobKind kind, const DialogFields& fields);
    // A dialog's fields as last saved or restored; none when never left.
    std::optional<DialogFields> DialogFieldsOf(JobKind kind) const { return dialogs_[static_cast<std::size_t>(kind)]; }

    // The last minute of a shutdown began, for the job due at `due`; it is
    // kept with the jobs until LastMinuteEnded, so that a run ended during
    // it (a crash, kill -9, 退出软件) is told at the next start.
    void LastMinuteBegan(WallMoment due, WallMoment ends);
    // The minute ended: powered off, cancelled or missed.
    void LastMinuteEnded();
    bool InLastMinute() const { return lastMinute_.has_value(); }

private:
    // Saves the armed jobs to the store; false when they could not be.
    bool Save();
    // Saves the jobs that came due, or else records them as taken, then
    // runs them and reports the missed ones in one box.
    void SaveThenRun(TickChanges due);
    // Whether a start would find the occurrence `job` still due in the file
    // as last saved, and so run it again.
    bool OnDiskStillDue(const DueJob& job) const;
    // Asks the wake timer for the soonest due moment, or for nothing.
    void AskWake();

    JobSlots jobs_{};
    ZoneRules zone_;
    WorkingDayRule workingDays_ = WorkingDayRule::MondayToFriday();
    JobActions* actions_ = nullptr;
    JobStore* store_ = nullptr;
    std::function<QString()> reminderText_;
    std::array<std::optional<DialogFields>, 4> dialogs_{};
    std::optional<KeptLastMinute> lastMinute_;
    // What the file holds as last saved (or read), and the occurrences taken
    // since, not yet in it.
    std::optional<KeptJobs> onDisk_;
    TakenJobs taken_;
    TakenJobs recorded_;  // as the record beside the file holds them
    bool saveFailing_ = false;
    std::unique_ptr<QTimer> retry_;
    bool toldInterrupted_ = false;
    std::unique_ptr<plat::IWakeTimer> wake_;
    // Whether the wake timer waits for a moment now.
    bool asked_ = false;
    // The clocks as NoticeClockSteps last read them.
    std::optional<std::int64_t> noticedBootMs_;
    std::int64_t noticedWallFromBootMs_ = 0;
};

// What one stop command stopped.
struct StoppedJobs {
    bool lastMinute = false;  // a shutdown counting its last minute
    bool countdown = false;
    std::optional<TimeOfDayJob> fixedTime;  // as it was armed
    bool Any() const { return lastMinute || countdown || fixedTime.has_value(); }
};

// The first line of a stop command's message for `kind`.
QString StopMessage(JobKind kind);
// The whole message: the first line, then what was stopped.
QString StopMessage(JobKind kind, const StoppedJobs& stopped);

// Said to the command line when a stop command found nothing of `kind` armed.
QString NothingToStopMessage(JobKind kind);

// The message of an arming of `kind`: "定时关机已开始！".
QString ArmingMessage(JobKind kind);
// The message of an arming: `message`, and for a time-of-day job its repeat
// and next occurrence (NextOccurrenceText).
QString ArmedMessage(const QString& message, const Scheduler& scheduler, JobKind kind, JobMode mode);
// What OK in a scheduling dialog does once every value is checked, and what
// --arm on the command line does: arms `job` of `kind` (a launch with its
// program) and gives the arming message to tell the user.
QString ArmAndDescribe(Scheduler& scheduler, JobKind kind, const ChosenJob& job, const QString& programPath);

// The one box of the jobs in `due` that were missed (empty when none was):
// each job, when it was due and, for one that repeats, that it stays armed
// and when it next comes (as `jobs` now hold it).
QString MissedMessage(const TickChanges& due, const JobSlots& jobs, const ZoneRules& zone);

// Told when a launch or a shutdown is not run because the file still holds
// it as due and neither the file nor the record beside it could be written
// (`why`): the next start would run it a second time.
QString UnrecordedMessage(JobKind kind, DateTime due, const QString& why);

// Told at a start that finds a shutdown kept in its last minute.
QString InterruptedShutdownMessage(const KeptLastMinute& minute);

// What the arming message adds for an armed time-of-day job: its repeat and
// its next occurrence with date and weekday ("下次：2026-12-21 星期一
// 7:00:00"), and, for 工作日 in a year whose holidays are not known, that
// Monday to Friday are taken.
QString NextOccurrenceText(const TimeOfDayJob& job, const WorkingDayRule& workingDays);

}  // namespace sched
