/*
 * Builds 0/1 columns from a country's holiday calendar and adds them as inputs to daily (GENHOL)
 * or weekly (HOLW) models. Both check switches, options and the date in the output series' name,
 * load the calendar, turn day serials into rows, and hand the columns to addGeneratedSeries. The
 * builders work on their arguments alone, while GENHOL and HOLW change the shared series, model
 * and option tables. Columns are added all together or not at all, depending on the room in the
 * table, and a failed commit ends the run with its code left in IRETC.
 */
#include "engine/data/holiday_series.h"

#include <algorithm>
#include <set>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

bool isOn(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }

void mark(std::vector<double>& v, int t) {
    // Rows count from 1. Rows outside the column are dropped, so callers may mark past either end.
    if (t >= 1 && t <= static_cast<int>(v.size())) v[static_cast<std::size_t>(t - 1)] = 1.0;
}

void markSpan(std::vector<double>& v, int from, int to) {
    for (int t = from; t <= to; ++t) mark(v, t);
}

// The long weekend around a holiday on row t (weekday w, Sunday 7).
void markLongWeekend(int t, int w, int nrows, std::vector<double>& before, std::vector<double>& after,
                     std::vector<double>& weekend) {
    // A Saturday holiday on row 10 marks Friday 9 in before, Monday 12 in after, and rows 9 to 12
    // in weekend. A Monday holiday on row 10 marks rows 7 to 10 and has no Monday after. Tuesday
    // to Thursday holidays make no long weekend.
    switch (w) {
        case 1:
            if (t > 3) {
                mark(before, t - 3);
                markSpan(weekend, t - 3, t);
            }
            break;
        case 5:
            if (t <= nrows - 3) {
                mark(after, t + 3);
                markSpan(weekend, t, t + 3);
            }
            break;
        case 6:
            if (t > 3) mark(before, t - 1);
            if (t <= nrows - 2) mark(after, t + 2);
            markSpan(weekend, t - 1, t + 2);
            break;
        case 7:
            if (t > 3) mark(before, t - 2);
            if (t <= nrows - 1) mark(after, t + 1);
            markSpan(weekend, t - 2, t + 1);
            break;
        default: break;
    }
}

// The model's constant on, from 10, for an output without differencing.
void constantForUndifferencedOutput() {
    if (MODTAB.NDIF(static_cast<std::size_t>(SER.NSERIE)) != 0) return;
    MODTAB.ICONST = 1;
    MODTAB.CONST = 10.0;
}

bool modellingAutomatically() {
    return OPT.OPTINT(opt::ESTIMATION) == 1 && OPT.OPTINT(opt::AUTOMATIC) == 1;
}

// The calendar of the run, or false with the reason in the run log.
bool loadCalendar(std::vector<HolidayDates>& holidays, const char* missingBefore, const char* missingAfter) {
    const std::string file = holidayFileName(countryNumber());
    if (!readHolidayFile(file, holidays)) {
        // The caller supplies the words around the file name, as the two generators log a missing
        // calendar differently.
        logLine(std::string(missingBefore) + file + missingAfter);
        return false;
    }
    logLine(" READING COUNTRY " + file);
    return true;
}

// Holidays stop at the calendar's last year: a run reaching past it is told.
void noteCalendarEnd(const std::vector<HolidayDates>& holidays, int lastSerial) {
    int m = 0, d = 0, y = 0;
    FINDDATE(lastSerial, m, d, y);
    const int last = lastHolidayYear(holidays);
    // Only years are compared, so a calendar that ends earlier within the same year is not
    // reported.
    if (y > last)
        logLine(" HOLIDAY DATES OF " + holidayFileName(countryNumber()) + " END WITH YEAR " + std::to_string(last) +
                ": LATER HOLIDAYS ARE NOT MARKED");
}

}  // namespace

std::vector<GeneratedSeries> dailyHolidaySeries(const std::vector<HolidayDates>& holidays, int firstSerial,
                                                int nrows, bool longWeekends) {
    std::vector<GeneratedSeries> out;
    // These three columns are shared by all holidays; where long weekends overlap the marks merge
    // and stay 1.
    std::vector<double> before(static_cast<std::size_t>(nrows), 0.0), after = before, weekend = before;
    for (const HolidayDates& h : holidays) {
        GeneratedSeries g{h.name, 3, std::vector<double>(static_cast<std::size_t>(nrows), 0.0), 0.1};
        for (int s : h.serials) {
            // With firstSerial 1000, serial 1004 falls on row 5.
            const int t = s - firstSerial + 1;
            if (t < 1 || t > nrows) continue;
            g.values[static_cast<std::size_t>(t - 1)] = 1.0;
            if (longWeekends) markLongWeekend(t, weekdayOf(s, true), nrows, before, after, weekend);
        }
        // A holiday without a date in range still gives a column of zeros, so the result has
        // exactly the number of series that GENHOL counted when it checked for room.
        out.push_back(std::move(g));
    }
    if (longWeekends) {
        out.push_back({"FRIDAY-BEFORE", 1, before, 0.1});
        out.push_back({"MONDAY_AFTER", 1, after, 0.1});
        out.push_back({"LONGWEEKEND", 1, weekend, 0.1});
    }
    return out;
}

std::vector<GeneratedSeries> weeklyHolidaySeries(const std::vector<HolidayDates>& holidays, int firstWeekEnd,
                                                 int nrows) {
    std::vector<GeneratedSeries> out;
    for (const HolidayDates& h : holidays) {
        GeneratedSeries g{h.name, 3, std::vector<double>(static_cast<std::size_t>(nrows), 0.0), 0.1};
        for (int s : h.serials) {
            // Days since the first day of week 1. With firstWeekEnd 1006, serials 1000 to 1006
            // give offsets 0 to 6 and row 1, and 1007 gives row 2. Negative offsets must go before
            // the division, which rounds toward zero and would put the six days before week 1 into
            // row 1.
            const int offset = s - (firstWeekEnd - 6);
            if (offset < 0) continue;
            mark(g.values, offset / 7 + 1);
        }
        out.push_back(std::move(g));
    }
    return out;
}

// A Sunday (7) returns itself; a Wednesday (3) moves on four days.
int weekEndingOn(int serial) { return serial + 7 - weekdayOf(serial, true); }

void GENHOL() {
    Routine r("GENHOL");
    if (isOn(TRIG_USEMOD) || isOn(TRIG_NOHOLDUM) || isOn(TRIG_2SEASON) || SER.NOB < 366) return;
    // Comes before the name and option checks, so the constant is set even when no holidays are
    // added.
    constantForUndifferencedOutput();
    NameDate date;
    if (!nameDate(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), date) || !modellingAutomatically()) return;
    std::vector<HolidayDates> holidays;
    if (!loadCalendar(holidays, " COUNTRY HOLIDAYS FILE NOT FOUND ", "")) return;

    const bool longWeekends = !isOn(TRIG_NOMONFRI);
    // Must match what dailyHolidaySeries returns, or the room check below is wrong.
    const int count = static_cast<int>(holidays.size()) + (longWeekends ? 3 : 0);
    // Series dated before 2000 get none: their rows would stay empty.
    if (SER.NSERIE + count <= MAX_SERIES && nameYear(date.year2) >= 2000 && count > 0) {
        const int rows = generatedRows();
        noteCalendarEnd(holidays, rowSerial(rows));
        addGeneratedSeries(dailyHolidaySeries(holidays, rowSerial(1), rows, longWeekends), 2700);
        if (IRETC != RC_OK) return;
    }
    // Reached also when no series were added; the table is then committed as it stands.
    commitSeriesTable(2701, 49);
}

void HOLW() {
    Routine r("HOLW");
    NameDate date;
    if (SER.NOB <= 104 || !isOn(TRIG_USEWHOL) || isOn(TRIG_USEMOD) || isOn(TRIG_NOHOLDUM) || isOn(TRIG_2SEASON) ||
        !nameDate(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), date) ||
        OPT.OPTINT(opt::ESTIMATION) == 0 || OPT.OPTINT(opt::AUTOMATIC) == 0)
        return;
    constantForUndifferencedOutput();
    std::vector<HolidayDates> holidays;
    if (!loadCalendar(holidays, " ", " DOES NOT EXIST ")) return;
    const int count = static_cast<int>(holidays.size());
    if (count > 0 && SER.NSERIE + count <= MAX_SERIES) {
        int first = 0;
        FINDSEQ(first, date.month, date.day, nameYear(date.year2));
        // The first observation is the week (ending on a Sunday) that holds the date.
        const int firstWeekEnd = weekEndingOn(first);
        const int rows = generatedRows();
        noteCalendarEnd(holidays, firstWeekEnd + 7 * (rows - 1));
        addGeneratedSeries(weeklyHolidaySeries(holidays, firstWeekEnd, rows), 2760);
        if (IRETC != RC_OK) return;
        // Turned off only once the holidays are in, so a later GENHOL would stop at
        // modellingAutomatically.
        OPT.OPTINT(opt::AUTOMATIC) = 0;
    }
    commitSeriesTable(2701, 49);
    if (IRETC != RC_OK) return;
    // These settings wait for a successful commit, but apply even when the table had no room for
    // the holidays.
    for (int slot : {TRIG_NOMONDUM, TRIG_NOSEASAR, TRIG_NOFIXED}) TRG.ITRIGGER(static_cast<std::size_t>(slot)) = 1;
    OPT.OPTINT(opt::SEASONAL_PULSES) = 0;
    OPT.OPTINT(opt::FIXUP) = 0;
}

}  // namespace tamberly
