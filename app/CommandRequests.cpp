#include "app/CommandRequests.h"

#include "scheduler/ReminderWindow.h"
#include "scheduler/Scheduler.h"
#include "scheduler/model/JobCommand.h"

namespace app {

plat::InstanceReply AnswerRequest(sched::Scheduler& scheduler, sched::Reminder& reminder, const QByteArray& line)
{
    using Command = sched::CommandArguments::Command;
    const std::variant<sched::JobRequest, QString> read = sched::ReadRequest(line);
    if (const auto* complaint = std::get_if<QString>(&read))
        return {2, {}, QStringLiteral("qingchuan-clock: ") + *complaint};
    const sched::JobRequest& request = std::get<sched::JobRequest>(read);
    switch (request.command) {
    case Command::List:
        return {
            0, sched::ListLines(scheduler.Kept(), scheduler.Zone()).join(QLatin1Char('\n')) + QLatin1Char('\n'), {}};
    case Command::Stop: {
        QString message = scheduler.StopQuietly(request.kind);
        if (message.isEmpty()) message = sched::NothingToStopMessage(request.kind);
        return {0, message + QLatin1Char('\n'), {}};
    }
    case Command::Arm:
        // One text serves every reminder: the latest arming's, as from the dialog.
        if (request.kind == sched::JobKind::Reminder) reminder.SetText(request.text);
        return {0,
                sched::ArmAndDescribe(scheduler, request.kind, request.job, request.programPath) + QLatin1Char('\n'),
                {}};
    }
    return {1, {}, QStringLiteral("qingchuan-clock: request not done")};
}

}  // namespace app
