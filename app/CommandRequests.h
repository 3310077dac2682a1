#pragma once
// The running clock's answers to the command line (--arm, --stop, --list),
// asked over the one-instance socket. Nothing is shown: what a dialog's OK or
// a stop command would say in a box goes back to the command instead.
#include <QByteArray>

#include "platform/desktop/Session.h"

namespace sched {
class Scheduler;
class Reminder;
}  // namespace sched

namespace app {

// Reads `line` (ReadRequest) and does it: arms as a dialog's OK does (a
// reminder's text goes to the reminder window), stops as the menu's stop
// command does, or lists the armed jobs. A request that cannot be read
// changes nothing and is answered with status 2 and the complaint.
plat::InstanceReply AnswerRequest(sched::Scheduler& scheduler, sched::Reminder& reminder, const QByteArray& line);

}  // namespace app
