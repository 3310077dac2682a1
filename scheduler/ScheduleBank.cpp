#include "scheduler/ScheduleBank.h"

#include <cmath>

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

TimeKey MakeTimeKey(const QString& hour, const QString& minute, const QString& second)
{
    const int h = ReadField(hour, QStringLiteral("时"), 0, 23);
    const int m = ReadField(minute, QStringLiteral("分"), 0, 59);
    const int s = ReadField(second, QStringLiteral("秒"), 0, 59);
    return MakeTimeKey(h, m, s);
}

std::int64_t WallSecond(DateTime t)
{
    return std::llround(t * 86400000.0) / 1000;
}

std::int64_t NextSecondAt(TimeKey key, std::int64_t nowSecond)
{
    const std::int64_t ofDay = key / 10000 * 3600 + key / 100 % 100 * 60 + key % 100;
    const std::int64_t today = nowSecond - nowSecond % 86400 + ofDay;
    return today >= nowSecond ? today : today + 86400;
}

void ArmSlot(JobSlot& slot, const ChosenJob& job, std::int64_t bootMs, std::int64_t wallSecond)
{
    slot.value = job.value;
    slot.due =
        job.mode == JobMode::Countdown ? bootMs + std::int64_t(job.value) * 1000 : NextSecondAt(job.value, wallSecond);
    slot.state = Armed;
}

std::int32_t CountdownSeconds(const QString& minutes)
{
    return ReadField(minutes, QStringLiteral("分钟"), 0, kMaxCountdownMinutes) * 60;
}

}  // namespace sched
