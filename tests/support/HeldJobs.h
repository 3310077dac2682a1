#pragma once
// What the tests ask of the armed jobs when they arm one job of a kind and
// mode: whether one is armed, and which.
#include <gtest/gtest.h>

#include "scheduler/model/JobCodec.h"
#include "scheduler/model/Jobs.h"

enum class Held { None, Armed };

inline void PrintTo(Held held, std::ostream* os)
{
    *os << (held == Held::Armed ? "armed" : "not armed");
}

// The first armed job of `kind` and `mode`; null when there is none.
inline const sched::Job* FirstOf(const sched::JobList& jobs, sched::JobKind kind, sched::JobMode mode)
{
    for (const sched::Job& job : jobs.All())
        if (job.kind == kind && job.mode == mode) return &job;
    return nullptr;
}

// The armed job of `kind` and `mode` armed last; null when there is none.
inline const sched::Job* LastOf(const sched::JobList& jobs, sched::JobKind kind, sched::JobMode mode)
{
    const sched::Job* last = nullptr;
    for (const sched::Job& job : jobs.All())
        if (job.kind == kind && job.mode == mode) last = &job;
    return last;
}

// Whether a job of `kind` and `mode` is armed.
inline Held HeldOf(const sched::JobList& jobs, sched::JobKind kind, sched::JobMode mode)
{
    return FirstOf(jobs, kind, mode) ? Held::Armed : Held::None;
}

// A job of `kind` at `at` on `date`, repeating as `repeat`; `payload` is a
// launch's program or a reminder's text.
inline sched::Job AtTimeJob(sched::JobKind kind, sched::TimeOfDay at, sched::Repeat repeat, QDate date,
                            const QString& payload = {})
{
    sched::Job job;
    job.kind = kind;
    job.mode = sched::JobMode::FixedTime;
    job.at = at;
    job.repeat = repeat;
    job.date = date;
    (kind == sched::JobKind::Reminder ? job.text : job.programPath) = payload;
    return job;
}

// A countdown of `kind` running out at `deadline` on the boot clock.
inline sched::Job CountdownJob(sched::JobKind kind, sched::BootDeadline deadline, const QString& payload = {})
{
    sched::Job job;
    job.kind = kind;
    job.mode = sched::JobMode::Countdown;
    job.deadline = deadline;
    (kind == sched::JobKind::Reminder ? job.text : job.programPath) = payload;
    return job;
}

// Whether `kept` holds nothing: no job, no dialog, no last minute (the id
// the next job gets aside, which never goes back).
inline bool HoldsNothing(sched::KeptJobs kept)
{
    kept.nextId = 1;
    return kept == sched::KeptJobs{};
}
