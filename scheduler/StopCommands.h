#pragma once
// The stop commands of the menu "停止操作": they disarm the jobs of one kind
// in both schedule banks.
#include "scheduler/ScheduleBank.h"

namespace sched {

// The message a stop command shows for `kind`.
QString StopMessage(JobKind kind);

// Sets every armed slot of `kind` in both banks to Spent, the countdowns
// first, then the fixed-time jobs, and shows the kind's message once for
// each mode that had a job armed.
void StopJobs(JobKind kind);

// "停止闹钟": stops the alarm jobs, then silences the alarm sound when an
// alarm has rung and the alarm player is open.
void StopAlarm();

}  // namespace sched
