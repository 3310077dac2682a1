#pragma once
// The scheduler: the two schedule banks (one for each clock window), arming
// from the dialogs, the stop commands of the menu "停止操作", and the ticks
// run on a bank with the installed actions.
#include <QString>
#include <array>
#include <functional>

#include "scheduler/JobActions.h"
#include "scheduler/JobStore.h"
#include "scheduler/ScheduleBank.h"
#include "scheduler/Ticks.h"

namespace sched {

// Which clock window a bank belongs to.
enum class Face { Square, Round };

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The actions fired jobs run; installed once at start, before any tick.
    void SetActions(JobActions& actions) { actions_ = &actions; }

    ScheduleBank& Bank(Face face) { return banks_[static_cast<std::size_t>(face)]; }
    const ScheduleBank& Bank(Face face) const { return banks_[static_cast<std::size_t>(face)]; }

    // The bank that the ticks run on now: the one of the clock window that
    // holds the timers.
    void SetTicking(Face face) { ticking_ = face; }
    Face Ticking() const { return ticking_; }

    // Arms the slot of `kind` and the job's mode, first in the square
    // window's bank, then in the round one's, due from now on; a launch slot
    // also takes its program path.
    void Arm(JobKind kind, const ChosenJob& job, const QString* programPath = nullptr);

    // A stop command: sets every armed slot of `kind` in both banks to Spent,
    // the countdowns first, then the fixed-time jobs, and shows the kind's
    // message once for each mode whose job was still armed in the ticking
    // bank (the other bank's copy may hold a job that has fired already).
    // "停止关机" first cancels a shutdown in its last minute, with the
    // message once for it.
    void Stop(JobKind kind);
    // "停止闹钟": stops the alarm jobs, then silences the alarm sound when an
    // alarm has rung.
    void StopAlarm();

    // The ticks of one bank, with the installed actions. A job they fire or
    // report missed is gone from the kept jobs at once.
    void TickCountdowns(ScheduleBank& bank);
    void TickFixedTimes(ScheduleBank& bank);

    // From now on every arming, stop, firing and missed job rewrites `store`
    // with the armed jobs of the ticking bank; `reminderText` gives the text
    // kept with an armed reminder.
    void KeepIn(JobStore& store, std::function<QString()> reminderText);

    // The armed jobs of `bank`, due moments on the wall clock.
    KeptJobs Kept(const ScheduleBank& bank) const;

    // Arms the jobs kept by an earlier run in both banks at their kept
    // moments: a countdown's wall-clock deadline becomes a boot-clock due as
    // far from now as the deadline is. A moment that passed while the
    // program was not running is left to the ticks, which run the job when
    // it is at most kMaxLateSeconds late and report it missed otherwise.
    // The dialogs' fields are kept on as they were.
    void Restore(const KeptJobs& kept);

    // A dialog's fields as the user left it, kept with the jobs when they
    // changed.
    void KeepDialog(JobKind kind, const DialogFields& fields);

private:
    // Rewrites the store with the armed jobs of `bank`.
    void Keep(const ScheduleBank& bank);

    std::array<ScheduleBank, 2> banks_{};
    JobActions* actions_ = nullptr;
    JobStore* store_ = nullptr;
    std::function<QString()> reminderText_;
    std::array<std::optional<DialogFields>, 4> dialogs_{};
    bool keepFailureShown_ = false;
    Face ticking_ = Face::Square;
};

// The message a stop command shows for `kind`.
QString StopMessage(JobKind kind);

}  // namespace sched
