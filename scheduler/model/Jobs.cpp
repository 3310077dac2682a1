#include "scheduler/model/Jobs.h"

#include "platform/core/Errors.h"

namespace sched {
namespace {

// The whole number in `text` (blanks around it allowed) if it lies in
// [low, high]; otherwise an error naming the field and quoting the text.
int ReadField(const QString& text, const QString& field, int low, int high)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < low || v > high)
        throw plat::EConvertError(QStringLiteral("“%1”应为 %2 到 %3 之间的整数，输入的“%4”不符合。")
                                      .arg(field)
                                      .arg(low)
                                      .arg(high)
                                      .arg(text)
                                      .toStdString());
    return v;
}

}  // namespace

QString JobName(JobKind kind)
{
    switch (kind) {
    case JobKind::Reminder: return QStringLiteral("定时提醒");
    case JobKind::Shutdown: return QStringLiteral("定时关机");
    case JobKind::Alarm: return QStringLiteral("定时闹钟");
    case JobKind::Launch: return QStringLiteral("定时开启");
    }
    return {};
}

TimeOfDay ReadTimeOfDay(const QString& hour, const QString& minute, const QString& second)
{
    return {ReadField(hour, QStringLiteral("时"), 0, 23), ReadField(minute, QStringLiteral("分"), 0, 59),
            ReadField(second, QStringLiteral("秒"), 0, 59)};
}

QString TimeOfDay::Text() const
{
    return QStringLiteral("%1:%2:%3")
        .arg(hour)
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

std::int32_t CountdownSeconds(const QString& minutes)
{
    return ReadField(minutes, QStringLiteral("分钟"), 0, kMaxCountdownMinutes) * 60;
}

}  // namespace sched
