/*
 * Looks up long and short weekday names in one constant table, through a shared index step.
 */
#include "platform/core/Weekdays.h"

namespace plat {
namespace {

struct Names {
    const char16_t* name;
    const char16_t* shortName;
};
constexpr Names kNames[] = {
    {u"星期一", u"周一"}, {u"星期二", u"周二"}, {u"星期三", u"周三"}, {u"星期四", u"周四"},
    {u"星期五", u"周五"}, {u"星期六", u"周六"}, {u"星期日", u"周日"},
};

const Names& Of(int isoWeekday)
{
    // Monday's 1 gives (1 + 6) % 7 = 0, Sunday's 7 gives 6; 0 gives 6 as well.
    return kNames[(isoWeekday + 6) % 7];
}

}  // namespace

const char16_t* WeekdayName(int isoWeekday)
{
    return Of(isoWeekday).name;
}

const char16_t* ShortWeekdayName(int isoWeekday)
{
    return Of(isoWeekday).shortName;
}

}  // namespace plat
