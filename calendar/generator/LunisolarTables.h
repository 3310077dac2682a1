#pragma once
// From the astronomical moments to the calendar and its tables: the lunar
// months of the Beijing civil days, their numbers and leap months, the days
// of the 24 solar terms, and the engine's rows (one per Gregorian year).
#include <cstdint>
#include <string>
#include <vector>

namespace calgen {

// A Beijing civil day as a Julian day number.
using DayNumber = long;

struct Event {
    double jdUT;    // the moment
    DayNumber day;  // its Beijing day, after any decision below
    int term;       // solar term 1-24 (1 = 小寒, 24 = 冬至); 0 for a new moon
    bool decided;   // day set by a decision, not by the moment
};

// A day on which published Chinese calendars place a new moon or a term
// other than where its computed moment falls (a moment within minutes of
// midnight, where the official reckoning decides).
struct Decision {
    int term;                    // 0 for a new moon
    int year, month, day;        // the Beijing day of the computed moment
    int toYear, toMonth, toDay;  // the day the calendar gives it
};

struct LunarMonth {
    DayNumber firstDay;
    int number;  // 1-12
    bool leap;
};

struct Calendar {
    int firstYear = 0;
    int lastYear = 0;
    std::vector<Event> newMoons;  // in order, covering the years and the months beyond
    std::vector<Event> terms;     // in order, every term of the years and their neighbours
    std::vector<LunarMonth> months;
};

// Computes the calendar for the Gregorian years first..last (the moments of
// a few months before and after included), then applies the decisions.
Calendar ComputeCalendar(int firstYear, int lastYear, const std::vector<Decision>& decisions);

// The engine's tables for the years of the calendar, as the text of the
// header calendar/DateCnTables.h.
std::string TablesHeader(const Calendar& calendar);

// The decisions the tables are generated with (see the .cpp for each one's
// reason).
const std::vector<Decision>& OfficialDecisions();

}  // namespace calgen
