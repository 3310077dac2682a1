#pragma once
// The public holidays that the law fixes (全国年节及纪念日放假办法), worked
// out from the Chinese calendar engine: what a year without an announced
// schedule still knows of its days off. The yearly notice only adds the
// bridging days and the weekend days worked.
#include <QDate>
#include <QString>

namespace workdays {

// The holiday the law gives `date` off, as the schedules name it ("元旦",
// "春节", "清明节", "劳动节", "端午节", "中秋节", "国庆节"; two on one day
// joined with "、"), by the text in force on that date; empty for any other
// day, before 1950 and outside the years the calendar engine covers.
QString StatutoryHoliday(QDate date);

}  // namespace workdays
