#include "app/CommandRequests.h"

#include "platform/desktop/CommandLine.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SystemZone.h"
#include "scheduler/model/JobCommand.h"

namespace app {

plat::InstanceReply AnswerRequest(sched::Scheduler& scheduler, const QByteArray& line)
{
    using Command = sched::CommandArguments::Command;
    const std::variant<sched::JobRequest, QString> read = sched::ReadRequest(line);
    if (const auto* complaint = std::get_if<QString>(&read))
        return {2, {}, QStringLiteral("qingchuan-clock: ") + *complaint};
    const sched::JobRequest& request = std::get<sched::JobRequest>(read);
    switch (request.command) {
    case Command::List:
        return {0,
                sched::ListLines(scheduler.Kept(), scheduler.Zone(), sched::WallNow(), scheduler.WorkingDays())
                        .join(QLatin1Char('\n')) +
                    QLatin1Char('\n'),
                {}};
    case Command::Stop: {
        if (request.id > 0) {
            const QString message = scheduler.StopJob(request.id);
            // A job that is not there: nothing changed, and the caller is told.
            if (message.isEmpty())
                return {2, {}, QStringLiteral("qingchuan-clock: ") + sched::NoSuchJobMessage(request.id)};
            return {0, message + QLatin1Char('\n'), {}};
        }
        QString message = scheduler.StopQuietly(request.kind);
        if (message.isEmpty()) message = sched::NothingToStopMessage(request.kind);
        return {0, message + QLatin1Char('\n'), {}};
    }
    case Command::Arm: {
        const auto [message, armed] = sched::ArmAndDescribe(scheduler, request.kind, request.job);
        if (!armed.Armed()) return {1, {}, QStringLiteral("qingchuan-clock: ") + message};
        // A program that cannot be started now is armed all the same (a
        // drive may be mounted by then), and the caller is told why.
        QString note;
        if (request.kind == sched::JobKind::Launch)
            if (const QString why = plat::WhyLaunchNotStartable(request.job.programPath); !why.isEmpty())
                note = QStringLiteral("注意：程序现在无法启动（%1）；到时仍会启动它。\n").arg(why);
        return {0, message + QStringLiteral("\n编号：%1\n").arg(armed.id) + note, {}};
    }
    }
    return {1, {}, QStringLiteral("qingchuan-clock: 请求没有执行")};
}

}  // namespace app
