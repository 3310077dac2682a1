#pragma once
// 定时闹钟: arms the alarm, after a countdown or at a time of day.
#include "scheduler/JobDialog.h"

namespace sched {

class AlarmDialog : public JobDialog {
    Q_OBJECT
public:
    explicit AlarmDialog(Scheduler& scheduler);
};

}  // namespace sched
