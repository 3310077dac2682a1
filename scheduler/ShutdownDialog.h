#pragma once
// 自动关机: arms the shutdown, after a countdown or at a time of day.
#include "scheduler/JobDialog.h"

namespace sched {

class ShutdownDialog : public JobDialog {
    Q_OBJECT
public:
    explicit ShutdownDialog(Scheduler& scheduler);
};

}  // namespace sched
