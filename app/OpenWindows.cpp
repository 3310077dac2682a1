#include "app/OpenWindows.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

#include "app/Program.h"
#include "calendar_view/CalendarWindow.h"
#include "scheduler/JobListWindow.h"
#include "scheduler/model/JobCommand.h"

namespace app {
namespace {

const OpenableWindow kWindows[] = {
    {"calendar", "万年历表", [](Program& program) { program.Calendar().ShowInFront(); }},
    {"jobs", "定时任务", [](Program& program) { program.JobListWindow().ShowInFront(); }},
};

const OpenableWindow* Find(const QString& name)
{
    const auto found = std::find_if(std::begin(kWindows), std::end(kWindows), [&name](const OpenableWindow& window) {
        return name == QLatin1String(window.name);
    });
    return found == std::end(kWindows) ? nullptr : found;
}

QString Unknown(const QString& name)
{
    return QStringLiteral("--open %1: 窗口应为 %2。").arg(name, OpenableWindowNames());
}

}  // namespace

std::span<const OpenableWindow> OpenableWindows()
{
    return kWindows;
}

QString OpenableWindowNames()
{
    QStringList names;
    for (const OpenableWindow& window : kWindows) names << QLatin1String(window.name);
    return names.join(QStringLiteral(", "));
}

std::variant<QByteArray, QString> OpenRequest(const QString& name)
{
    if (!Find(name)) return Unknown(name);
    const QJsonObject request{{QStringLiteral("v"), sched::kRequestVersion},
                              {QStringLiteral("command"), QStringLiteral("open")},
                              {QStringLiteral("window"), name}};
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

std::optional<plat::InstanceReply> AnswerOpenRequest(Program& program, const QByteArray& line)
{
    const QJsonObject request = QJsonDocument::fromJson(line).object();
    if (request.value(QStringLiteral("command")) != QLatin1String("open")) return std::nullopt;
    if (request.value(QStringLiteral("v")) != sched::kRequestVersion)
        return plat::InstanceReply{
            2, {}, QStringLiteral("qingchuan-clock: 请求的版本不是 %1。").arg(sched::kRequestVersion)};
    const QString name = request.value(QStringLiteral("window")).toString();
    const OpenableWindow* window = Find(name);
    if (!window) return plat::InstanceReply{2, {}, QStringLiteral("qingchuan-clock: ") + Unknown(name)};
    window->show(program);
    return plat::InstanceReply{0, {}, {}};
}

}  // namespace app
