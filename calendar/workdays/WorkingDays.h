#pragma once
// China's working days: the days off and the adjusted working days (调休上班)
// that the State Council announces for each year, read from a small text
// file (workdays.txt beside this file documents its format). For the days a
// schedule does not list, Monday to Friday are working days; a year after the
// newest one with a schedule, whose notice is not out yet, has Monday to
// Friday less the holidays the law fixes (StatutoryHolidays.h).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <map>

namespace workdays {

// What a schedule says of one day.
// What the information lines say of a day off by law.
inline constexpr char16_t kByLawText[] = u"法定假日（调休安排未公布）";

struct DayInfo {
    enum class Kind {
        Ordinary,  // not listed: a working day from Monday to Friday
        DayOff,    // a day off of a public holiday (休)
        Workday,   // a weekend day worked in exchange (班)
    };
    Kind kind = Kind::Ordinary;
    // DayOff: the holiday's name (国庆节); Workday: the holiday it makes up
    // for, when the file names one.
    QString holiday;
    // DayOff: a holiday of the law in a year whose schedule is not announced
    // yet, not of a notice.
    bool byLaw = false;

    // The mark a calendar shows: "休", "班", or empty.
    QString Mark() const;
    // The day in words for an information line: "国庆节 休", "调休上班",
    // "国庆节 法定假日（调休安排未公布）" by law, or empty for an ordinary day.
    QString Text() const;

    friend bool operator==(const DayInfo&, const DayInfo&) = default;
};

class WorkingDays {
public:
    struct Parsed;

    // Whether a schedule for `year` is known.
    bool YearKnown(int year) const;
    // Whether the schedule of `year` is still to be announced: a year after
    // the newest one with a schedule. Its days off are the holidays of the
    // law. An earlier year without a schedule had its notice (it is just not
    // here), and counts Monday to Friday; with no schedule at all, so does
    // every year.
    bool Unannounced(int year) const;
    // Whether `date` is a working day: as announced where its year's
    // schedule lists it, else Monday to Friday, less the holidays of the law
    // in a year still to be announced.
    bool IsWorkingDay(QDate date) const;
    // What the schedules say of `date`.
    DayInfo Info(QDate date) const;
    // The same, and in a year still to be announced the holiday of the law
    // (byLaw), as IsWorkingDay counts it.
    DayInfo InfoByLaw(QDate date) const;
    // The years with a schedule, in order.
    QList<int> Years() const;

    // Reads the text of a schedule file. A line that cannot be read leaves
    // out the whole year it belongs to (half a schedule would be wrong
    // without a word) and is named in `problems`; the other years are kept.
    static Parsed FromText(QStringView text);

    // Adds the years of `other`, each replacing the same year here whole.
    void Replace(const WorkingDays& other);

    // The schedules the program uses, empty (Monday to Friday) until the
    // program installs the ones it read at start.
    static const WorkingDays& Installed();
    static void Install(WorkingDays days);

private:
    using Year = std::map<QDate, DayInfo>;
    const DayInfo* Find(QDate date) const;

    std::map<int, Year> years_;
};

struct WorkingDays::Parsed {
    WorkingDays days;
    // One text per bad line, naming it: "第 12 行：日期“2026-02-30”无效".
    QStringList problems;
    // The years left out for a bad line.
    QList<int> dropped;
};

}  // namespace workdays
