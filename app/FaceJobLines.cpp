#include "app/FaceJobLines.h"

#include "scheduler/model/JobTexts.h"

namespace app {

QStringList FaceJobLines(const sched::KeptJobs& kept, sched::WallMoment now, const sched::ZoneRules& zone,
                         const sched::WorkingDayRule& workingDays)
{
    QStringList lines;
    const QDate today = sched::LocalDateOf(now, zone);
    for (const sched::DueKeptJob& due : sched::SoonestFirst(kept, zone)) {
        const sched::KeptJob& job = *due.job;
        int y, mo, d, h, mi, s, ms;
        const DateTime local = sched::LocalTimeOf(due.due, zone);
        DecodeDate(local, y, mo, d);
        DecodeTime(local, h, mi, s, ms);
        const QDate date(y, mo, d);
        QString when = sched::TimeOfDay{h, mi, s}.Text();
        if (date == today.addDays(1))
            when = QStringLiteral("明天 ") + when;
        else if (date != today)
            when = date.toString(Qt::ISODate) + QLatin1Char(' ') + when;
        const QString how =
            job.mode == sched::JobMode::Countdown ? sched::HowTimedText(job) : sched::RepeatName(job.repeat);
        QString line = QStringLiteral("%1 %2 %3（还有 %4）")
                           .arg(sched::JobName(job.kind), how, when, sched::TimeLeftText(now, due.due));
        if (job.mode == sched::JobMode::FixedTime)
            if (const QString note = sched::JobDateNote(job.repeat, job.date, workingDays); !note.isEmpty())
                line += QStringLiteral("，") + note;
        lines << line;
    }
    return lines;
}

}  // namespace app
