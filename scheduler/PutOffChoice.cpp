#include "scheduler/PutOffChoice.h"

#include "platform/widgets/CompactList.h"
#include "platform/widgets/Controls.h"

namespace sched {

QComboBox* MakePutOffDelays(QWidget* parent, const QRect& geometry)
{
    auto* box = plat::Place(new plat::CompactList(parent), "PutOffDelay", geometry);
    box->setFont(plat::BodyFont(12));
    for (int minutes : kPutOffMinutes) box->addItem(QStringLiteral("%1 分钟").arg(minutes), minutes);
    box->setCurrentIndex(0);
    box->setAccessibleName(QStringLiteral("稍后提醒的时间"));
    return box;
}

int ChosenPutOffMinutes(const QComboBox& delays)
{
    const int minutes = delays.currentData().toInt();
    return minutes > 0 ? minutes : kPutOffMinutes[0];
}

QString CameJobText(const Job& job)
{
    QString how;
    if (job.putOff)
        how = QStringLiteral("稍后提醒");
    else if (job.mode == JobMode::Countdown)
        how = ModeName(JobMode::Countdown);
    else
        how = job.at.Text() + QLatin1Char(' ') + RepeatName(job.repeat);
    return JobName(job.kind) + QLatin1Char(' ') + how;
}

}  // namespace sched
