// Cost of the calendar engine: every day of its range, and one month view.
#include <benchmark/benchmark.h>

#include <string>

#include "calendar/DateCn.h"

namespace {

// Everything the month view shows for one day of a month.
void ShowDay(int day, DateTime monthDate, DateTime date)
{
    benchmark::DoNotOptimize(DateCn::GetLunarMonthDay(date));
    benchmark::DoNotOptimize(DateCn::GetLunarMonthName(date));
    benchmark::DoNotOptimize(DateCn::GetLunarDayName(date));
    benchmark::DoNotOptimize(DateCn::GetSolarTerm(date));
    benchmark::DoNotOptimize(DateCn::GetLunarHoliday(date));
    benchmark::DoNotOptimize(DateCn::GetGregorianHoliday(day, monthDate));
    benchmark::DoNotOptimize(DateCn::GetConstellation(date));
    benchmark::DoNotOptimize(DateCn::GetYearStem(date));
    benchmark::DoNotOptimize(DateCn::GetZodiac(date));
}

// Every day of the engine's range, 1 January 1900 to 31 December 2100.
void BM_WholeRange(benchmark::State& state)
{
    std::int64_t days = 0;
    for (auto _ : state) {
        for (int y = DateCn::kFirstYear; y <= DateCn::kLastYear; ++y) {
            for (int m = 1; m <= 12; ++m) {
                const DateTime first = EncodeDate(y, m, 1);
                const int n = DaysInMonth(y, m);
                for (int d = 1; d <= n; ++d) ShowDay(d, first, first + (d - 1));
                days += n;
            }
        }
    }
    state.SetItemsProcessed(days);
}
BENCHMARK(BM_WholeRange)->Unit(benchmark::kMillisecond);

// One month view: the year line, every day cell (day name, month name on the
// first of a lunar month, observance, term, festival) and the information
// lines of the chosen day.
void BM_MonthView(benchmark::State& state)
{
    const int year = 2034, month = 1, chosen = 20;
    for (auto _ : state) {
        const DateTime first = EncodeDate(year, month, 1);
        std::string yearLine = DateCn::GetYearStem(first).substr(0, 2) + DateCn::GetZodiac(first);
        benchmark::DoNotOptimize(yearLine);
        for (int d = 1; d <= DaysInMonth(year, month); ++d) {
            const DateTime c = first + (d - 1);
            std::string caption = DateCn::GetLunarDayName(c);
            if (caption == "\xB3\xF5\xD2\xBB") caption = DateCn::GetLunarMonthName(c);  // 初一
            if (std::string o = DateCn::GetGregorianHoliday(d, first); o.size() > 3) caption = o;
            if (std::string t = DateCn::GetSolarTerm(c); !t.empty()) caption = t;
            if (std::string f = DateCn::GetLunarHoliday(c); !f.empty()) caption = f;
            benchmark::DoNotOptimize(caption);
        }
        const DateTime c = EncodeDate(year, month, chosen);
        std::string line2 = DateCn::GetYearStem(c).substr(0, 2) + DateCn::GetZodiac(c).substr(0, 2) +
                            DateCn::GetLunarMonthName(c) + DateCn::GetLunarDayName(c);
        std::string line3 =
            DateCn::GetSolarTerm(c) + DateCn::GetLunarHoliday(c) + DateCn::GetGregorianHoliday(chosen, c);
        std::string sign = DateCn::GetConstellationOfDay(chosen, c);
        benchmark::DoNotOptimize(line2);
        benchmark::DoNotOptimize(line3);
        benchmark::DoNotOptimize(sign);
    }
}
BENCHMARK(BM_MonthView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
