#pragma once
// What the lists of armed jobs share: the jobs soonest first, how each is
// timed, and the time left until it comes (--list, the face's tooltip, the
// job list window).
#include <QString>
#include <cstdint>
#include <vector>

#include "scheduler/model/JobCodec.h"
#include "scheduler/model/WallClock.h"

namespace sched {

// A kept job with the moment it is next due.
struct DueKeptJob {
    const KeptJob* job;
    WallMoment due;
};

// Whether a kept time-of-day job is due at the later showing of its time
// (Job::laterPass): its kept moment is that showing, not the first.
bool KeptInLaterPass(const KeptJob& job, const ZoneRules& zone);

// The job a start arms from `kept`, its deadline on a boot clock that reads
// `bootFromWallMs` less than the wall clock (the text only of a reminder, the
// program only of a launch).
Job JobOfKept(const KeptJob& kept, const ZoneRules& zone, std::int64_t bootFromWallMs);

// The jobs of `kept`, soonest first (in the order kept when due together).
std::vector<DueKeptJob> SoonestFirst(const KeptJobs& kept, const ZoneRules& zone);

// What a 工作日 job running in a year without a schedule of working days
// counts: "2027 年调休安排未公布，按法定节日和周一至周五计算".
QString UnscheduledYearNote(int year);
// What the lists add to a time-of-day job next due on `date`: for 工作日
// in a year whose schedule `facts` does not know, its UnscheduledYearNote;
// for a lunar repeat on its last date before the lunar calendar ends,
// "最后一次：农历只算到 2100-12-31"; empty otherwise.
QString JobDateNote(const Repeat& repeat, QDate date, const DayFacts& facts);

// How a job is timed for the lists: 倒计时, 定时, or 稍后提醒 for a job put off.
QString HowTimedText(const KeptJob& job);

// The time from `now` to `due`: "2 天 3 小时", "2 小时 5 分", "4 分 30 秒",
// "30 秒"; "不到 1 秒" when due.
QString TimeLeftText(WallMoment now, WallMoment due);

}  // namespace sched
