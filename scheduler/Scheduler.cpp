#include "scheduler/Scheduler.h"

#include <QTimer>
#include <cstdlib>

#include "platform/core/Hot.h"
#include "platform/services/Services.h"
#include "scheduler/Messages.h"
#include "scheduler/RunJobs.h"
#include "scheduler/SystemZone.h"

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

QString StopMessage(JobKind kind, const StoppedJobs& stopped)
{
    QStringList what;
    if (stopped.lastMinute) what << QStringLiteral("正在倒数的关机已取消");
    if (stopped.countdown) what << QStringLiteral("倒计时已取消");
    if (const auto& fixed = stopped.fixedTime) {
        if (fixed->repeat.Repeats())
            what << QStringLiteral("%1 %2 的定时已取消，以后各天也不再执行")
                        .arg(RepeatName(fixed->repeat), fixed->at.Text());
        else
            what << QStringLiteral("%1 的定时已取消").arg(fixed->at.Text());
    }
    return StopMessage(kind) + QLatin1Char('\n') + what.join(QStringLiteral("；")) + QStringLiteral("。");
}

QString NothingToStopMessage(JobKind kind)
{
    return QStringLiteral("没有设定的%1，没有停止什么。").arg(JobName(kind));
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

QString ArmedMessage(const QString& message, const Scheduler& scheduler, JobKind kind, JobMode mode)
{
    const TimeOfDayJob& job = scheduler.Jobs().FixedTime(kind);
    if (mode != JobMode::FixedTime || job.state != Armed) return message;
    return message + QLatin1Char('\n') + NextOccurrenceText(job, scheduler.WorkingDays());
}

QString ArmAndDescribe(Scheduler& scheduler, JobKind kind, const ChosenJob& job, const QString& programPath)
{
    const bool replacedLastMinute = scheduler.Arm(kind, job, programPath);
    return ArmedMessage(ArmingMessage(kind), scheduler, kind, job.mode) +
           (replacedLastMinute ? QStringLiteral("正在倒数的关机已取消，改在新设定的时间关机。") : QString());
}

QString MissedMessage(const TickChanges& due, const JobSlots& jobs, const ZoneRules& zone)
{
    QStringList lines;
    const auto stillArmed = [&jobs](const DueJob& job) {
        const TimeOfDayJob& next = jobs.FixedTime(job.kind);
        return QStringLiteral("仍按“%1”定时，下次：%2 %3 %4")
            .arg(RepeatName(next.repeat), next.date.toString(Qt::ISODate), WeekdayName(next.date), next.at.Text());
    };
    std::vector<const DueJob*> missed;
    for (const DueJob& job : due)
        if (!job.runs) missed.push_back(&job);
    if (missed.empty()) return {};
    if (missed.size() == 1) {
        const DueJob& job = *missed.front();
        QString text = MissedMessage(job.kind, LocalTimeOf(job.due, zone));
        if (job.rearmed) text += QStringLiteral("\n它") + stillArmed(job) + QStringLiteral("。");
        return text;
    }
    QString text = QStringLiteral("以下定时任务错过了预定时刻，没有执行：");
    for (const DueJob* job : missed) {
        text += QStringLiteral("\n%1 %2").arg(JobName(job->kind), MomentText(LocalTimeOf(job->due, zone)));
        if (job->rearmed) text += QStringLiteral("（") + stillArmed(*job) + QStringLiteral("）");
    }
    return text;
}

QString UnrecordedMessage(JobKind kind, DateTime due, const QString& why)
{
    return QStringLiteral(
               "%1（预定 %2）这次没有执行：定时任务无法保存，也无法记下它已执行（%3），"
               "下次启动时它会被再执行一次。为免执行两次，这次不执行。")
        .arg(JobName(kind), MomentText(due), why);
}

QString InterruptedShutdownMessage(const KeptLastMinute& minute)
{
    return QStringLiteral(
               "上次程序结束时，定时关机（预定 %1）正在关机前的最后一分钟倒数，关机没有执行。"
               "它不会自己再执行；如仍要关机，请重新设定“定时关机”。")
        .arg(MomentText(LocalTimeOf(minute.due, InstalledZone())));
}

bool Scheduler::Arm(JobKind kind, const ChosenJob& job, const QString& programPath)
{
    // A new shutdown during the last minute: the user means "later". The
    // minute is dropped first, so that its end is kept once, below.
    if (kind == JobKind::Shutdown) lastMinute_.reset();
    const bool replaced = kind == JobKind::Shutdown && actions_ && actions_->CancelShutdown();
    const QString path = kind == JobKind::Launch ? programPath : QString();
    if (job.mode == JobMode::Countdown) {
        jobs_.Countdown(kind) = {Armed, {plat::BootMs() + std::int64_t(job.seconds) * 1000}, path};
    } else {
        const WallMoment now = WallNow();
        const std::optional<QDate> date =
            NextDate(job.at, job.repeat, LocalDateOf(now, zone_).addDays(-1), now, zone_, workingDays_);
        // No date at all (a working-days rule without working days) arms nothing.
        if (!date) {
            if (replaced) Save();
            return replaced;
        }
        jobs_.FixedTime(kind) = {Armed, job.at, job.repeat, *date, path};
    }
    AskWake();
    Save();
    return replaced;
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
    if (CountdownJob& countdown = jobs_.Countdown(kind); countdown.state == Armed) {
        countdown.state = Spent;
        stopped.countdown = true;
    }
    if (TimeOfDayJob& fixed = jobs_.FixedTime(kind); fixed.state == Armed) {
        fixed.state = Spent;
        stopped.fixedTime = fixed;
    }
    if (kind == JobKind::Alarm && jobs_.alarmRinging && actions_) actions_->StopAlarmSound();
    if (!stopped.Any()) {
        if (minuteKept) Save();
        return {};
    }
    AskWake();
    Save();
    return StopMessage(kind, stopped);
}

void Scheduler::StopAlarm()
{
    Stop(JobKind::Alarm);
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
    // Both kinds of job are taken before any action runs, so that one that
    // waits for the user (a message box) holds up none of the others' timer.
    TickChanges due = TakeDueCountdowns(jobs_, {plat::BootMs()}, WallNow());
    const TickChanges fixed = TakeDueFixedTimes(jobs_, WallNow(), zone_, workingDays_);
    due.insert(due.end(), fixed.begin(), fixed.end());
    AskWake();
    SaveThenRun(std::move(due));
}

void Scheduler::SaveThenRun(TickChanges due)
{
    if (due.empty()) return;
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
            std::erase_if(due, [&](const DueJob& job) {
                const bool outside = job.kind == JobKind::Launch || job.kind == JobKind::Shutdown;
                if (!job.runs || !outside || !OnDiskStillDue(job)) return false;
                plat::PostMessage(QStringLiteral("提示"), UnrecordedMessage(job.kind, LocalTimeOf(job.due, zone_), why),
                                  plat::MsgIcon::Warning);
                return true;
            });
        }
    }
    RunDueJobs(due, jobs_.alarmRinging, *actions_);
    const QString missed = MissedMessage(due, jobs_, zone_);
    if (!missed.isEmpty()) plat::PostMessage(QStringLiteral("提示"), missed, plat::MsgIcon::Warning);
}

bool Scheduler::OnDiskStillDue(const DueJob& job) const
{
    if (!onDisk_) return false;
    // What a start would arm: the file less what is recorded beside it.
    KeptJobs file = *onDisk_;
    LeaveOutTaken(file, recorded_, zone_, workingDays_);
    TakenJobs only;
    RecordTaken(only, {job});
    return LeaveOutTaken(file, only, zone_, workingDays_);
}

std::optional<BootDeadline> Scheduler::NextDeadline() const
{
    std::optional<BootDeadline> soonest;
    for (JobKind kind : kTickOrder) {
        const CountdownJob& job = jobs_.Countdown(kind);
        if (job.state == Armed && (!soonest || job.deadline < *soonest)) soonest = job.deadline;
    }
    return soonest;
}

std::optional<WallMoment> Scheduler::NextWallMoment() const
{
    std::optional<WallMoment> soonest;
    for (JobKind kind : kTickOrder)
        if (const std::optional<WallMoment> moment = NextMoment(kind); moment && (!soonest || *moment < *soonest))
            soonest = moment;
    return soonest;
}

PLAT_EVERY_SECOND void Scheduler::NoticeClockSteps()
{
    constexpr std::int64_t kWallSetMs = 1000;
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

void Scheduler::SaveTo(JobStore& store, std::function<QString()> reminderText)
{
    store_ = &store;
    reminderText_ = std::move(reminderText);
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
    const WallMoment wallNow = WallNow();
    const std::int64_t bootMs = plat::BootMs();
    for (JobKind kind : kTickOrder) {
        const CountdownJob& countdown = jobs_.Countdown(kind);
        if (countdown.state == Armed)
            kept.jobs.push_back({kind,
                                 JobMode::Countdown,
                                 {wallNow.utcMs + (countdown.deadline.ms - bootMs)},
                                 {},
                                 {},
                                 {},
                                 countdown.programPath});
        const TimeOfDayJob& fixed = jobs_.FixedTime(kind);
        if (fixed.state == Armed)
            kept.jobs.push_back({kind, JobMode::FixedTime, DueMoment(fixed.at, fixed.date, zone_), fixed.at,
                                 fixed.repeat, fixed.date, fixed.programPath});
        if (kind == JobKind::Reminder && (countdown.state == Armed || fixed.state == Armed) && reminderText_)
            kept.reminderText = reminderText_();
    }
    return kept;
}

void Scheduler::Restore(const KeptJobs& file, const TakenJobs& taken)
{
    const WallMoment wallNow = WallNow();
    const std::int64_t bootMs = plat::BootMs();
    onDisk_ = file;
    taken_ = recorded_ = taken;
    KeptJobs kept = file;
    LeaveOutTaken(kept, taken, zone_, workingDays_);
    dialogs_ = kept.dialogs;
    // A shutdown whose last minute was counting when the last run ended is
    // told, never run again by itself; the next write leaves it out.
    if (kept.lastMinute) {
        plat::PostMessage(QStringLiteral("提示"), InterruptedShutdownMessage(*kept.lastMinute), plat::MsgIcon::Warning);
        toldInterrupted_ = true;
    }
    for (const KeptJob& job : kept.jobs) {
        if (job.mode == JobMode::Countdown)
            jobs_.Countdown(job.kind) = {Armed, {bootMs + (job.due.utcMs - wallNow.utcMs)}, job.programPath};
        else
            jobs_.FixedTime(job.kind) = {Armed, job.at, job.repeat, job.date, job.programPath};
    }
    AskWake();
}

std::optional<WallMoment> Scheduler::NextMoment(JobKind kind) const
{
    const TimeOfDayJob& job = jobs_.FixedTime(kind);
    if (job.state != Armed) return std::nullopt;
    return DueMoment(job.at, job.date, zone_);
}

QString NextOccurrenceText(const TimeOfDayJob& job, const WorkingDayRule& workingDays)
{
    QString text = job.repeat.Repeats() ? QStringLiteral("重复：%1，直到停止。").arg(RepeatName(job.repeat))
                                        : QStringLiteral("重复：%1").arg(RepeatName(job.repeat));
    text +=
        QStringLiteral("\n下次：%1 %2 %3").arg(job.date.toString(Qt::ISODate), WeekdayName(job.date), job.at.Text());
    const int year = job.date.year();
    if (job.repeat == Repeat::Workdays() && !(workingDays.yearKnown && workingDays.yearKnown(year)))
        text += QStringLiteral("\n%1 年的节假日安排未知，暂按周一至周五计算。").arg(year);
    return text;
}

bool Scheduler::Save()
{
    // A failed write is told by the store; the jobs still run in this run,
    // and the save is tried again.
    if (!store_) return true;
    KeptJobs kept = Kept();
    saveFailing_ = !store_->Save(kept);
    if (!saveFailing_) {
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
