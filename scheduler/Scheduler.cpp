#include "scheduler/Scheduler.h"

#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "platform/core/Hot.h"
#include "platform/services/Services.h"
#include "scheduler/Messages.h"
#include "scheduler/RunJobs.h"
#include "scheduler/SystemZone.h"
#include "scheduler/model/JobTexts.h"

namespace sched {

Scheduler::Scheduler() : zone_(InstalledZone()) {}

Scheduler::~Scheduler() = default;

void Scheduler::SetActions(JobActions& actions)
{
    actions_ = &actions;
    // Jobs armed before (kept ones) are looked at from now on.
    AskWake();
}

QString StopMessage(JobKind kind)
{
    switch (kind) {
    case JobKind::Reminder: return QStringLiteral("定时提醒功能已关闭！");
    case JobKind::Shutdown: return QStringLiteral("定时关机功能已关闭！");
    case JobKind::Alarm: return QStringLiteral("闹钟定时已关闭！");
    case JobKind::Launch: return QStringLiteral("定时打开功能已关闭！");
    }
    return {};
}

namespace {

// One stopped job as the stop messages name it.
QString StoppedText(const Job& job)
{
    if (job.mode == JobMode::Countdown)
        return job.putOff ? QStringLiteral("稍后提醒已取消") : QStringLiteral("倒计时已取消");
    if (job.repeat.Repeats())
        return QStringLiteral("%1 %2 的定时已取消，以后各天也不再执行").arg(RepeatName(job.repeat), job.at.Text());
    return QStringLiteral("%1 的定时已取消").arg(job.at.Text());
}

// "（共 2 个定时闹钟）" when more than one job of `kind` is armed.
QString HowManyText(const JobList& jobs, JobKind kind)
{
    const int count = jobs.Count(kind);
    return count > 1 ? QStringLiteral("（共 %1 个%2）").arg(count).arg(JobName(kind)) : QString();
}

}  // namespace

QString StopMessage(JobKind kind, const StoppedJobs& stopped)
{
    QStringList what;
    if (stopped.lastMinute) what << QStringLiteral("正在倒数的关机已取消");
    for (const Job& job : stopped.jobs) what << StoppedText(job);
    return StopMessage(kind) + QLatin1Char('\n') + what.join(QStringLiteral("；")) + QStringLiteral("。");
}

QString NothingToStopMessage(JobKind kind)
{
    return QStringLiteral("没有设定的%1，没有停止什么。").arg(JobName(kind));
}

QString NoSuchJobMessage(JobId id)
{
    return QStringLiteral("没有编号为 %1 的定时任务，没有停止什么。").arg(id);
}

QString ArmingMessage(JobKind kind)
{
    switch (kind) {
    case JobKind::Reminder: return QStringLiteral("定时消息提醒已开始！");
    case JobKind::Shutdown: return QStringLiteral("定时关机已开始！");
    case JobKind::Alarm: return QStringLiteral("闹钟定时已开始！");
    case JobKind::Launch: return QStringLiteral("定时打开程序已开始！");
    }
    return {};
}

QString ArmedMessage(const QString& message, const Scheduler& scheduler, JobId id)
{
    const Job* job = scheduler.Jobs().Find(id);
    if (!job) return message;
    QString text = message + HowManyText(scheduler.Jobs(), job->kind);
    if (job->mode == JobMode::FixedTime) text += QLatin1Char('\n') + NextOccurrenceText(*job, scheduler.Facts());
    return text;
}

std::pair<QString, ArmResult> ArmAndDescribe(Scheduler& scheduler, JobKind kind, const ChosenJob& job, JobId change)
{
    const ArmResult armed = change > 0 ? scheduler.Change(change, job) : scheduler.Arm(kind, job);
    const QString replaced =
        armed.replacedLastMinute ? QStringLiteral("正在倒数的关机已取消，改在新设定的时间关机。") : QString();
    if (!armed.Armed()) return {RefusalMessage(scheduler) + replaced, armed};
    const QString first = change > 0 ? QStringLiteral("%1已修改！").arg(JobName(kind)) : ArmingMessage(kind);
    return {ArmedMessage(first, scheduler, armed.id) + replaced, armed};
}

QString RefusalMessage(const Scheduler& scheduler)
{
    if (scheduler.Jobs().Full())
        return QStringLiteral("已设定 %1 个定时任务，不能再添加。请先停止不再需要的任务。").arg(JobList::kMaxJobs);
    return scheduler.Refusal();
}

QString MissedMessage(const TickChanges& due, const JobList& jobs, const ZoneRules& zone)
{
    const auto stillArmed = [&jobs](JobId id) {
        const Job* next = jobs.Find(id);
        if (!next) return QString();
        return QStringLiteral("仍按“%1”定时，下次：%2 %3 %4")
            .arg(RepeatName(next->repeat), next->date.toString(Qt::ISODate), WeekdayName(next->date), next->at.Text());
    };
    // The missed occurrences job by job, in the order they came.
    struct Missed {
        const Occurrence* first;
        QStringList moments;
    };
    std::vector<Missed> missed;
    for (const Occurrence& occurrence : due) {
        if (occurrence.runs) continue;
        const auto same = std::find_if(missed.begin(), missed.end(), [&](const Missed& m) {
            return m.first->job.mode == JobMode::FixedTime && m.first->job.id == occurrence.job.id &&
                   occurrence.job.mode == JobMode::FixedTime;
        });
        const QString moment = DateTimeText(LocalTimeOf(occurrence.due, zone));
        if (same != missed.end())
            same->moments << moment;
        else
            missed.push_back({&occurrence, {moment}});
    }
    if (missed.empty()) return {};
    // A long gap names its first and last days and how many there were.
    constexpr qsizetype kNamed = 6;
    const auto momentsText = [](const QStringList& moments) {
        if (moments.size() <= kNamed) return moments.join(QStringLiteral("、"));
        return QStringLiteral("%1、……、%2（共 %3 次）")
            .arg(moments.mid(0, kNamed / 2).join(QStringLiteral("、")),
                 moments.mid(moments.size() - kNamed / 2).join(QStringLiteral("、")))
            .arg(moments.size());
    };
    if (missed.size() == 1 && missed.front().moments.size() == 1) {
        const Occurrence& one = *missed.front().first;
        QString text = MissedJobText(one.job.kind, LocalTimeOf(one.due, zone));
        const QString still = one.rearmed ? stillArmed(one.job.id) : QString();
        if (!still.isEmpty()) text += QStringLiteral("\n它") + still + QStringLiteral("。");
        return text;
    }
    QString text = QStringLiteral("以下定时任务错过了预定时刻，没有执行：");
    for (const Missed& one : missed) {
        text += QStringLiteral("\n%1 %2").arg(JobName(one.first->job.kind), momentsText(one.moments));
        const QString still = one.first->rearmed ? stillArmed(one.first->job.id) : QString();
        if (!still.isEmpty()) text += QStringLiteral("（") + still + QStringLiteral("）");
    }
    return text;
}

QString UnrecordedMessage(JobKind kind, DateTime due, const QString& why)
{
    return QStringLiteral(
               "%1（预定 %2）这次没有执行：定时任务无法保存，也无法记下它已执行（%3），"
               "下次启动时它会被再执行一次。为免执行两次，这次不执行。")
        .arg(JobName(kind), DateTimeText(due), why);
}

QString InterruptedShutdownMessage(const KeptLastMinute& minute)
{
    return QStringLiteral(
               "上次程序结束时，定时关机（预定 %1）正在关机前的最后一分钟倒数，关机没有执行。"
               "它不会自己再执行；如仍要关机，请重新设定“定时关机”。")
        .arg(DateTimeText(LocalTimeOf(minute.due, InstalledZone())));
}

QDate LastJobDate()
{
    return LastLunarDate();
}

std::optional<Job> Scheduler::NewJob(JobKind kind, const ChosenJob& chosen)
{
    Job job;
    job.kind = kind;
    job.mode = chosen.mode;
    if (kind == JobKind::Reminder) job.text = chosen.text;
    if (kind == JobKind::Launch) job.programPath = chosen.programPath;
    if (chosen.mode == JobMode::Countdown) {
        job.deadline = {plat::BootMs() + std::int64_t(chosen.seconds) * 1000};
        return job;
    }
    const WallMoment now = WallNow();
    const QDate today = LocalDateOf(now, zone_);
    const QDate on = chosen.on;
    if (on.isValid() && on > LastJobDate()) {
        refusal_ = QStringLiteral("所选日期 %1 晚于 %2，没有设定。")
                       .arg(on.toString(Qt::ISODate), LastJobDate().toString(Qt::ISODate));
        return std::nullopt;
    }
    // The day of 每月, 每年 and the lunar repeats is the chosen date's.
    Repeat repeat = chosen.repeat;
    if (repeat.TakesDayFromDate() && !repeat.HasDay()) {
        const std::optional<Repeat> withDay = repeat.WithDayOf(on.isValid() ? on : today, facts_);
        if (!withDay) {
            refusal_ =
                QStringLiteral("%1 没有农历日期（农历只算到 %2），没有设定。")
                    .arg((on.isValid() ? on : today).toString(Qt::ISODate), LastLunarDate().toString(Qt::ISODate));
            return std::nullopt;
        }
        repeat = *withDay;
    }
    std::optional<QDate> date;
    if (on.isValid() && (repeat.TakesDayFromDate() || !repeat.Repeats())) {
        // The chosen date is the first: a repeat with its day from it runs
        // on it even where its rule alone would not (a leap month's day).
        if (DueMoment(chosen.at, on, zone_) >= now || DueInLaterPass(chosen.at, on, now, zone_))
            date = on;
        else if (repeat.Repeats())
            date = NextDate(chosen.at, repeat, on.addDays(1), now, zone_, facts_);
        else {
            refusal_ =
                QStringLiteral("所选的时刻 %1 %2 已经过去，没有设定。").arg(on.toString(Qt::ISODate), chosen.at.Text());
            return std::nullopt;
        }
    } else {
        date = NextDate(chosen.at, repeat, on.isValid() ? on : today.addDays(-1), now, zone_, facts_);
    }
    if (!date) {
        refusal_ = repeat.Lunar() ? QStringLiteral("所选的重复在 %1 以前没有可执行的日子（农历只算到那天），没有设定。")
                                        .arg(LastLunarDate().toString(Qt::ISODate))
                                  : QStringLiteral("所选的重复在今后四年内没有可执行的日子，没有设定。");
        return std::nullopt;
    }
    job.at = chosen.at;
    job.repeat = repeat;
    job.date = *date;
    job.laterPass = DueInLaterPass(chosen.at, *date, now, zone_);
    return job;
}

bool Scheduler::ReplaceLastMinute(JobKind kind)
{
    // A new shutdown during the last minute: the user means "later". The
    // minute is dropped first, so that its end is kept once, with the rest.
    if (kind != JobKind::Shutdown) return false;
    lastMinute_.reset();
    return actions_ && actions_->CancelShutdown();
}

ArmResult Scheduler::Arm(JobKind kind, const ChosenJob& chosen)
{
    ArmResult result;
    if (jobs_.Full()) return result;
    const std::optional<Job> job = NewJob(kind, chosen);
    result.replacedLastMinute = ReplaceLastMinute(kind);
    if (job) result.id = jobs_.Add(*job);
    if (job || result.replacedLastMinute) Changed();
    return result;
}

ArmResult Scheduler::Change(JobId id, const ChosenJob& chosen)
{
    ArmResult result;
    Job* old = jobs_.Find(id);
    if (!old) return result;
    std::optional<Job> job = NewJob(old->kind, chosen);
    result.replacedLastMinute = ReplaceLastMinute(old->kind);
    if (job) {
        job->id = id;
        *old = *job;
        result.id = id;
    }
    if (job || result.replacedLastMinute) Changed();
    return result;
}

ArmResult Scheduler::PutOff(const Job& came, int minutes)
{
    ArmResult result;
    if (jobs_.Full()) return result;
    Job job;
    job.kind = came.kind;
    job.mode = JobMode::Countdown;
    job.deadline = {plat::BootMs() + std::int64_t(minutes) * 60 * 1000};
    job.text = came.text;
    job.programPath = came.programPath;
    job.putOff = true;
    result.id = jobs_.Add(job);
    Changed();
    return result;
}

void Scheduler::Stop(JobKind kind)
{
    // Everything first, then one box: the ticks go on while it stands, and
    // find nothing of the kind left to run.
    const QString message = StopQuietly(kind);
    if (!message.isEmpty()) Inform(message);
}

QString Scheduler::StopQuietly(JobKind kind)
{
    StoppedJobs stopped;
    // The minute is dropped before it is cancelled, so that its end is kept
    // once, with the rest.
    const bool minuteKept = kind == JobKind::Shutdown && lastMinute_.has_value();
    if (kind == JobKind::Shutdown) lastMinute_.reset();
    if (kind == JobKind::Shutdown && actions_) stopped.lastMinute = actions_->CancelShutdown();
    stopped.jobs = jobs_.RemoveKind(kind);
    if (kind == JobKind::Alarm) SilenceAlarm();
    if (!stopped.Any()) {
        if (minuteKept) Save();
        return {};
    }
    Changed();
    return StopMessage(kind, stopped);
}

QString Scheduler::StopJob(JobId id)
{
    const std::optional<Job> job = jobs_.Remove(id);
    if (!job) return {};
    Changed();
    return QStringLiteral("已停止定时任务 %1（%2）：%3。").arg(id).arg(JobName(job->kind), StoppedText(*job));
}

void Scheduler::StopAlarm()
{
    Stop(JobKind::Alarm);
}

void Scheduler::SilenceAlarm()
{
    if (alarmRinging_ && actions_) actions_->StopAlarmSound();
}

void Scheduler::Changed()
{
    AskWake();
    Save();
    TellListeners();
}

void Scheduler::TellListeners()
{
    for (const auto& changed : listeners_) changed();
}

void Scheduler::LastMinuteBegan(WallMoment due, WallMoment ends)
{
    lastMinute_ = KeptLastMinute{due, ends};
    Save();
}

void Scheduler::LastMinuteEnded()
{
    if (!lastMinute_) return;
    lastMinute_.reset();
    Save();
}

void Scheduler::Look()
{
    if (!actions_) return;
    KeepCountdownsTrue();
    // Both kinds of job are taken before any action runs, so that one that
    // waits for the user (a message box) holds up none of the others' timer.
    TickChanges due = TakeDueCountdowns(jobs_, {plat::BootMs()}, WallNow());
    const TickChanges fixed = TakeDueFixedTimes(jobs_, WallNow(), zone_, facts_);
    due.insert(due.end(), fixed.begin(), fixed.end());
    AskWake();
    if (due.empty()) return;
    SaveThenRun(std::move(due));
}

void Scheduler::SaveThenRun(TickChanges due)
{
    // Kept before anything runs: a launch or a shutdown that ends the
    // program (or a crash) cannot make it run again at the next start. When
    // the file cannot be saved, what was taken is recorded beside it; when
    // neither can be written, a launch or a shutdown that the next start
    // would find still due is not run, rather than run twice.
    RecordTaken(taken_, due);
    if (!Save() && store_) {
        const QString why = store_->RecordTaken(taken_);
        if (why.isEmpty()) {
            recorded_ = taken_;
        } else {
            std::erase_if(due, [&](const Occurrence& occurrence) {
                const JobKind kind = occurrence.job.kind;
                const bool outside = kind == JobKind::Launch || kind == JobKind::Shutdown;
                if (!occurrence.runs || !outside || !OnDiskStillDue(occurrence)) return false;
                plat::PostMessage(QStringLiteral("提示"),
                                  UnrecordedMessage(kind, LocalTimeOf(occurrence.due, zone_), why),
                                  plat::MsgIcon::Warning);
                return true;
            });
        }
    }
    TellListeners();
    RunDueJobs(due, alarmRinging_, *actions_);
    const QString missed = MissedMessage(due, jobs_, zone_);
    if (!missed.isEmpty()) plat::PostMessage(QStringLiteral("提示"), missed, plat::MsgIcon::Warning);
}

bool Scheduler::OnDiskStillDue(const Occurrence& occurrence) const
{
    if (!onDisk_) return false;
    // What a start would arm: the file less what is recorded beside it.
    KeptJobs file = *onDisk_;
    LeaveOutTaken(file, recorded_, zone_, facts_);
    TakenJobs only;
    RecordTaken(only, {occurrence});
    return LeaveOutTaken(file, only, zone_, facts_);
}

std::optional<BootDeadline> Scheduler::NextDeadline() const
{
    std::optional<BootDeadline> soonest;
    for (const Job& job : jobs_.All())
        if (job.mode == JobMode::Countdown && (!soonest || job.deadline < *soonest)) soonest = job.deadline;
    return soonest;
}

std::optional<WallMoment> Scheduler::NextWallMoment() const
{
    std::optional<WallMoment> soonest;
    for (const Job& job : jobs_.All())
        if (job.mode == JobMode::FixedTime) {
            const WallMoment moment = DueMoment(job.at, job.date, zone_, job.laterPass);
            if (!soonest || moment < *soonest) soonest = moment;
        }
    return soonest;
}

WallMoment Scheduler::DueOf(const Job& job) const
{
    if (job.mode == JobMode::FixedTime) return DueMoment(job.at, job.date, zone_, job.laterPass);
    return {WallNow().utcMs + (job.deadline.ms - plat::BootMs())};
}

void Scheduler::KeepCountdownsTrue()
{
    // A countdown runs on the boot clock: a set wall clock moves its moment
    // on the wall clock, which the file keeps, so that a restart after the
    // step keeps its remaining time.
    const bool countdown = std::ranges::any_of(jobs_.All(), [](const Job& j) { return j.mode == JobMode::Countdown; });
    if (countdown && std::abs(WallNow().utcMs - plat::BootMs() - keptWallFromBootMs_) > kWallSetMs) Save();
}

PLAT_EVERY_SECOND void Scheduler::NoticeClockSteps()
{
    constexpr std::int64_t kBootLeapMs = 5000;
    const std::int64_t bootMs = plat::BootMs();
    const std::int64_t wallFromBootMs = plat::UtcMs() - bootMs;
    const bool stepped = noticedBootMs_ && (std::abs(wallFromBootMs - noticedWallFromBootMs_) > kWallSetMs ||
                                            bootMs - *noticedBootMs_ > kBootLeapMs);
    noticedBootMs_ = bootMs;
    noticedWallFromBootMs_ = wallFromBootMs;
    if (stepped && asked_) Look();
}

void Scheduler::AskWake()
{
    const std::optional<BootDeadline> deadline = NextDeadline();
    const std::optional<WallMoment> moment = NextWallMoment();
    asked_ = deadline || moment;
    if (!wake_) {
        if (!deadline && !moment) return;
        wake_ = plat::InstalledServices().clock->NewWakeTimer([this] { Look(); });
    }
    wake_->WakeAt(deadline ? std::optional(deadline->ms) : std::nullopt,
                  moment ? std::optional(moment->utcMs) : std::nullopt);
}

void Scheduler::SaveTo(JobStore& store)
{
    store_ = &store;
    // Told once: the file no longer holds the interrupted minute, nor the
    // occurrences taken in the last run.
    if (toldInterrupted_ || !taken_.Empty()) Save();
    toldInterrupted_ = false;
}

void Scheduler::SaveDialog(JobKind kind, const DialogFields& fields)
{
    std::optional<DialogFields>& kept = dialogs_[static_cast<std::size_t>(kind)];
    if (kept == fields) return;
    kept = fields;
    Save();
}

KeptJobs Scheduler::Kept() const
{
    KeptJobs kept;
    kept.dialogs = dialogs_;
    kept.lastMinute = lastMinute_;
    kept.nextId = jobs_.NextId();
    const WallMoment wallNow = WallNow();
    const std::int64_t bootMs = plat::BootMs();
    kept.jobs.reserve(jobs_.All().size());
    for (const Job& job : jobs_.All()) {
        KeptJob& k = kept.jobs.emplace_back();
        k.id = job.id;
        k.kind = job.kind;
        k.mode = job.mode;
        if (job.mode == JobMode::Countdown) {
            k.due = {wallNow.utcMs + (job.deadline.ms - bootMs)};
        } else {
            k.due = DueMoment(job.at, job.date, zone_, job.laterPass);
            k.at = job.at;
            k.repeat = job.repeat;
            k.date = job.date;
        }
        k.text = job.text;
        k.programPath = job.programPath;
        k.putOff = job.putOff;
    }
    return kept;
}

void Scheduler::Restore(const KeptJobs& read, const TakenJobs& taken)
{
    const WallMoment wallNow = WallNow();
    const std::int64_t bootMs = plat::BootMs();
    // Jobs of a file that kept no ids get them here, as every start gives
    // them to that file, so that what is recorded beside it names the same
    // jobs.
    KeptJobs file = read;
    GiveIds(file);
    onDisk_ = file;
    keptWallFromBootMs_ = wallNow.utcMs - bootMs;
    taken_ = recorded_ = taken;
    KeptJobs kept = file;
    LeaveOutTaken(kept, taken, zone_, facts_);
    dialogs_ = kept.dialogs;
    // A shutdown whose last minute was counting when the last run ended is
    // told, never run again by itself; the next write leaves it out.
    if (kept.lastMinute) {
        plat::PostMessage(QStringLiteral("提示"), InterruptedShutdownMessage(*kept.lastMinute), plat::MsgIcon::Warning);
        toldInterrupted_ = true;
    }
    jobs_.SetNextId(kept.nextId);
    for (const KeptJob& k : kept.jobs) {
        if (jobs_.Full()) break;
        jobs_.Add(JobOfKept(k, zone_, wallNow.utcMs - bootMs));
    }
    AskWake();
    TellListeners();
}

QString NextOccurrenceText(const Job& job, const DayFacts& facts)
{
    QString text = job.repeat.Repeats() ? QStringLiteral("重复：%1，直到停止。").arg(RepeatName(job.repeat))
                                        : QStringLiteral("重复：%1").arg(RepeatName(job.repeat));
    text +=
        QStringLiteral("\n下次：%1 %2 %3").arg(job.date.toString(Qt::ISODate), WeekdayName(job.date), job.at.Text());
    if (job.repeat.Lunar())
        if (const std::optional<LunarDay> lunar = facts.Lunar(job.date))
            text += QStringLiteral("（农历%1）").arg(LunarDateName(*lunar));
    // The next run's year, or, armed in December, the next year's runs soon.
    const WorkingDayRule& workingDays = facts.workingDays;
    const auto unknown = [&](int year) { return !(workingDays.yearKnown && workingDays.yearKnown(year)); };
    int year = job.date.year();
    if (!unknown(year) && job.date.month() == 12) ++year;
    if (job.repeat == Repeat::Workdays() && unknown(year)) text += QLatin1Char('\n') + UnscheduledYearNote(year);
    if (job.repeat.Lunar() && !NextDate(
                                  job.at, job.repeat, job.date.addDays(1), {}, [](std::int64_t) { return 0; }, facts))
        text += QStringLiteral("\n这是最后一次：农历只算到 %1，此后没有可执行的日子。")
                    .arg(LastLunarDate().toString(Qt::ISODate));
    return text;
}

bool Scheduler::Save()
{
    // A failed write is told by the store; the jobs still run in this run,
    // and the save is tried again.
    if (!store_) return true;
    KeptJobs kept = Kept();
    const std::int64_t wallFromBootMs = WallNow().utcMs - plat::BootMs();
    saveFailing_ = !store_->Save(kept);
    if (!saveFailing_) {
        keptWallFromBootMs_ = wallFromBootMs;
        onDisk_ = std::move(kept);
        taken_ = recorded_ = {};
        if (retry_) retry_->stop();
        return true;
    }
    if (!retry_) {
        retry_ = std::make_unique<QTimer>();
        retry_->setObjectName(QStringLiteral("SaveRetryTimer"));
        retry_->setInterval(kRetrySeconds * 1000);
        QObject::connect(retry_.get(), &QTimer::timeout, [this] { Save(); });
    }
    if (!retry_->isActive()) retry_->start();
    return false;
}

void Scheduler::SaveIfFailing()
{
    if (saveFailing_) Save();
}

}  // namespace sched
