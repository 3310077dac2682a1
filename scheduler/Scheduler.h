#pragma once
// The scheduler: the armed jobs, arming from the dialogs, the stop commands
// of the menu "停止操作", and the ticks with the installed actions.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// What an arming did.
struct ArmResult {
    JobId id = 0;  // the job armed; 0 when none was (Refusal says why)
    // A shutdown counting its last minute was cancelled: the new time
    // replaces it.
    bool replacedLastMinute = false;
    bool Armed() const { return id > 0; }
};

// The last date a time-of-day job can be given: the calendar's.
QDate LastJobDate();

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

    const JobList& Jobs() const { return jobs_; }
    // Called after every change of the armed jobs (armed, changed, fired,
    // stopped, restored), for the windows that show them.
    void OnJobsChanged(std::function<void()> changed) { listeners_.push_back(std::move(changed)); }

    // The rule of 工作日 from now on; Monday to Friday until one is set.
    void SetWorkingDays(WorkingDayRule workingDays) { facts_.workingDays = std::move(workingDays); }
    const WorkingDayRule& WorkingDays() const { return facts_.workingDays; }
    // The facts of a day the repeats are decided by: the working days above
    // and the Chinese calendar's lunar dates.
    const DayFacts& Facts() const { return facts_; }
    // The time zone the time-of-day jobs follow: the installed clock's (the
    // system's), read at every look at the jobs.
    const ZoneRules& Zone() const { return zone_; }

    // When `job` is next due on the wall clock: a countdown's deadline as
    // far from now as it is on the boot clock, a time-of-day job's moment in
    // the zone in force.
    WallMoment DueOf(const Job& job) const;

    // Arms a new job of `kind`, due from now on: a countdown on the boot
    // clock, a time-of-day job on the first date its repeat admits whose
    // time is still ahead; a reminder takes its text and a launch its
    // program from `job`. A job given a date (ChosenJob::on) comes first on
    // that date; a repeat that takes its day from the date takes it from
    // that one, or from today. Jobs armed before stay armed. A shutdown armed
    // while another counts its last minute means "later": that minute is
    // cancelled and the new time replaces it. Nothing is armed when the list
    // is full (JobList::kMaxJobs), the chosen date's moment has passed or is
    // after the last date a job can have, or no date comes for the repeat;
    // Refusal says which.
    ArmResult Arm(JobKind kind, const ChosenJob& job);
    // Gives the job `id` the timing and payload of `job` in place, keeping
    // its id; as Arm otherwise. Nothing when there is no such job.
    ArmResult Change(JobId id, const ChosenJob& job);
    // 稍后提醒: arms a one-off countdown of `minutes` of the same kind and
    // payload as `job` (one that has just come), marked as put off. The
    // job's own next occurrence, when it repeats, is not moved.
    ArmResult PutOff(const Job& job, int minutes);

    // A stop command, in one step: takes out every armed job of `kind`
    // (countdowns, time-of-day jobs, repeating ones with all their later
    // days), cancels a shutdown in its last minute ("停止关机"), keeps the
    // jobs once, and only then tells the user in one box what was stopped;
    // nothing when nothing was. A tick while the box stands finds nothing of
    // the kind.
    void Stop(JobKind kind);
    // The same without the box: the message it would show, or nothing when
    // nothing was stopped (for a request from the command line).
    QString StopQuietly(JobKind kind);
    // Takes out the one job `id`, for good when it repeats; the message
    // saying what was stopped, or nothing when there is no such job.
    QString StopJob(JobId id);
    // "停止闹钟": stops the alarm jobs and, before the box, silences the
    // alarm sound when an alarm has rung.
    void StopAlarm();
    // Silences the alarm sound when an alarm has rung, stopping no job.
    void SilenceAlarm();
    // Why the last Arm or Change armed nothing.
    const QString& Refusal() const { return refusal_; }
    // Whether an alarm has rung since the start.
    bool AlarmRang() const { return alarmRinging_; }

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
    // with the armed jobs.
    void SaveTo(JobStore& store);

    // The armed jobs, due moments on the wall clock.
    KeptJobs Kept() const;

    // While the jobs could not be saved, saving is tried again at every
    // change, every kRetrySeconds and here (at exit).
    static constexpr int kRetrySeconds = 30;
    void SaveIfFailing();
    bool SaveFailing() const { return saveFailing_; }

    // Arms the jobs kept by an earlier run, each with its id: a countdown's
    // wall-clock deadline becomes a boot-clock deadline as far from now as
    // it is, a time-of-day job keeps its date and is due at its time on that
    // date in the zone in force now. A moment that passed while the program
    // was not running is left to the ticks, which run the job when it is at
    // most kMaxLateSeconds late and report it missed otherwise. The dialogs'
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
    const std::optional<KeptLastMinute>& LastMinute() const { return lastMinute_; }

private:
    // The job armed from `chosen`, without an id; nothing when no date
    // comes, with the reason in refusal_.
    std::optional<Job> NewJob(JobKind kind, const ChosenJob& chosen);
    // Cancels a shutdown counting its last minute, for a new shutdown time.
    bool ReplaceLastMinute(JobKind kind);
    // After the jobs changed: the timer, the file, the listeners.
    void Changed();
    // Saves the armed jobs to the store; false when they could not be.
    bool Save();
    // Saves the jobs that came due, or else records them as taken, then
    // runs them and reports the missed ones in one box.
    void SaveThenRun(TickChanges due);
    // Whether a start would find the occurrence still due in the file as
    // last saved, and so run it again.
    bool OnDiskStillDue(const Occurrence& occurrence) const;
    // Keeps the jobs again when the wall clock was set since they were last
    // kept and a countdown is armed: its moment on the wall clock moved.
    void KeepCountdownsTrue();
    // A change of the wall clock against the boot clock larger than this is
    // a step, not drift.
    static constexpr std::int64_t kWallSetMs = 1000;
    // Asks the wake timer for the soonest due moment, or for nothing.
    void AskWake();
    void TellListeners();

    JobList jobs_;
    ZoneRules zone_;
    DayFacts facts_;
    QString refusal_;
    JobActions* actions_ = nullptr;
    JobStore* store_ = nullptr;
    std::vector<std::function<void()>> listeners_;
    std::array<std::optional<DialogFields>, 4> dialogs_{};
    std::optional<KeptLastMinute> lastMinute_;
    // Set once a tick has started the alarm sound; never reset, so a later
    // "停止闹钟" always silences the player.
    bool alarmRinging_ = false;
    // What the file holds as last saved (or read), and the occurrences taken
    // since, not yet in it.
    std::optional<KeptJobs> onDisk_;
    // The wall clock less the boot clock when the file was last written or read.
    std::int64_t keptWallFromBootMs_ = 0;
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

// Why nothing was armed: the list is full, the chosen date will not come, or
// no date comes for the repeat.
QString RefusalMessage(const Scheduler& scheduler);

// What one stop command stopped.
struct StoppedJobs {
    bool lastMinute = false;  // a shutdown counting its last minute
    std::vector<Job> jobs;    // as they were armed
    bool Any() const { return lastMinute || !jobs.empty(); }
};

// The first line of a stop command's message for `kind`.
QString StopMessage(JobKind kind);
// The whole message: the first line, then what was stopped.
QString StopMessage(JobKind kind, const StoppedJobs& stopped);

// Said to the command line when a stop command found nothing of `kind` armed.
QString NothingToStopMessage(JobKind kind);
// Said when no job has the id asked for.
QString NoSuchJobMessage(JobId id);

// The message of an arming of `kind`: "定时关机已开始！".
QString ArmingMessage(JobKind kind);
// The message of the arming of job `id`: `message`, how many jobs of its
// kind are armed now when that is more than one, and for a time-of-day job
// its repeat and next occurrence (NextOccurrenceText).
QString ArmedMessage(const QString& message, const Scheduler& scheduler, JobId id);
// What OK in a scheduling dialog does once every value is checked, and what
// --arm on the command line does: arms `job` of `kind` (or, with `change`,
// changes that job) and gives the message to tell the user; the result says
// which job it was.
std::pair<QString, ArmResult> ArmAndDescribe(Scheduler& scheduler, JobKind kind, const ChosenJob& job,
                                             JobId change = 0);

// The one box of the jobs in `due` that were missed (empty when none was):
// each job, every moment of it that was missed (a long run of them by its
// first and last and their number) and, for one that repeats, that it stays
// armed and when it next comes (as `jobs` now hold it).
QString MissedMessage(const TickChanges& due, const JobList& jobs, const ZoneRules& zone);

// Told when a launch or a shutdown is not run because the file still holds
// it as due and neither the file nor the record beside it could be written
// (`why`): the next start would run it a second time.
QString UnrecordedMessage(JobKind kind, DateTime due, const QString& why);

// Told at a start that finds a shutdown kept in its last minute.
QString InterruptedShutdownMessage(const KeptLastMinute& minute);

// What the arming message adds for an armed time-of-day job: its repeat and
// its next occurrence with date and weekday ("下次：2026-12-21 星期一
// 7:00:00", with the lunar date for a lunar repeat: "（农历八月十五）"), and,
// for 工作日 in a year whose holidays are not known, that Monday to Friday are
// taken; for a repeat with no later date, that this is its last.
QString NextOccurrenceText(const Job& job, const DayFacts& facts);

}  // namespace sched
