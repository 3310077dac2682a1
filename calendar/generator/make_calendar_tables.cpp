// Generates the calendar engine's tables from the astronomy.
//
//   make_calendar_tables FIRST LAST OUT.h
//       writes the tables of the Gregorian years FIRST..LAST to OUT.h
//   make_calendar_tables FIRST LAST --near-midnight MINUTES
//       lists the new moons and terms of those years whose moment lies
//       within MINUTES of a Beijing midnight, with the day the tables give
//
// The engine's tables are calendar/DateCnTables.h, made with 1900 2100; a
// test makes them again and compares the bytes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "calendar/generator/Astronomy.h"
#include "calendar/generator/LunisolarTables.h"

namespace {

void PrintMoment(const calgen::Event& e)
{
    int y = 0, m = 0, d = 0;
    const long civil = calgen::BeijingDayNumber(e.jdUT);
    calgen::GregorianDate(civil, y, m, d);
    const double minutes = calgen::MinutesAfterBeijingMidnight(e.jdUT);
    int ty = 0, tm = 0, td = 0;
    calgen::GregorianDate(e.day, ty, tm, td);
    std::printf("%-9s %04d-%02d-%02d %02d:%02d:%02d Beijing  -> %04d-%02d-%02d%s\n",
                e.term == 0 ? "new moon" : ("term " + std::to_string(e.term)).c_str(), y, m, d,
                static_cast<int>(minutes / 60), static_cast<int>(std::fmod(minutes, 60)),
                static_cast<int>(std::fmod(minutes * 60, 60)), ty, tm, td, e.decided ? " (decided)" : "");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: %s FIRST LAST OUT.h\n"
                     "       %s FIRST LAST --near-midnight MINUTES\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        const int first = std::atoi(argv[1]), last = std::atoi(argv[2]);
        if (first < 1800 || last > 2200 || first > last) {
            std::fprintf(stderr, "years %d to %d: the delta T model covers 1800 to 2200\n", first, last);
            return 2;
        }
        const calgen::Calendar calendar = calgen::ComputeCalendar(first, last, calgen::OfficialDecisions());
        if (argc == 5) {
            const double window = std::atof(argv[4]);
            const long from = static_cast<long>(calgen::JulianDay(first, 1, 1) + 0.5);
            const long to = static_cast<long>(calgen::JulianDay(last, 12, 31) + 0.5);
            for (const auto* list : {&calendar.newMoons, &calendar.terms})
                for (const calgen::Event& e : *list) {
                    const double minutes = calgen::MinutesAfterBeijingMidnight(e.jdUT);
                    const long civil = calgen::BeijingDayNumber(e.jdUT);
                    if (civil >= from && civil <= to && (minutes < window || minutes > 1440 - window)) PrintMoment(e);
                }
            return 0;
        }
        const std::string text = calgen::TablesHeader(calendar);
        std::ofstream out(argv[3], std::ios::binary);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
