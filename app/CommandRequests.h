#pragma once
// The running clock's answers to the command line (--arm, --stop, --list),
// asked over the one-instance socket. Nothing is shown: what a dialog's OK or
// a stop command would say in a box goes back to the command instead.
#include <QByteArray>

#include "platform/desktop/Session.h"

namespace sched {
class Scheduler;
}  // namespace sched

namespace app {

// Reads `line` (ReadRequest) and does it: arms a new job as a dialog's OK
// does and says its id ("编号：3"), stops one job by its id or every job of a
// kind as the menu's stop command does, or lists the armed jobs. A request
// that cannot be read, or names a job that is not there, changes nothing
// and is answered with status 2 and the complaint; an arming refused (the
// list is full) with status 1.
plat::InstanceReply AnswerRequest(sched::Scheduler& scheduler, const QByteArray& line);

}  // namespace app
