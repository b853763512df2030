/*
 * Adds one series of zeros and ones for each chosen holiday, with the holiday's name as the series
 * name. Dates for the periods come from periodDates, and isHoliday decides on each of them.
 * Afterwards the output of daily data is renamed to show its first date. firstObservationDate also
 * serves the dated effect groups.
 */
#include <algorithm>

#include "batch/generator/holiday_rules.h"
#include "batch/generator/period_calendar.h"
#include "batch/generator/run_context.h"

namespace vxgen {

// Only data by day, working day or week need a real first date; for the others the text is not
// even looked at. A text that is no date throws, which ends the run before anything is written.
vxcal::CivilDate firstObservationDate(const QString& text, int seasonality) {
    if (seasonality != 5 && seasonality != 7 && seasonality != 52) return zeroDate();
    const auto date = parseDateText(text);
    if (!date)
        throw GeneratorError(QStringLiteral("The date of the first observation, \"%1\", is not a date. The file was not adjusted.")
                                 .arg(text));
    return *date;
}

void renameDailyOutput(RunContext& run, const QString& dateText) {
    WorkingSet& set = run.set;
    // An output that already starts with two underscores is left alone, so running the generator
    // again does not stack a second date on it.
    if (set.seasonality != 7 || set.output.name.startsWith(QLatin1String("__"))) return;
    const auto date = parseDateText(dateText);
    if (!date) return;
    const QString stamp = QStringLiteral("%1%2%3")
                              .arg(date->month, 2, 10, QLatin1Char('0'))
                              .arg(date->day, 2, 10, QLatin1Char('0'))
                              .arg(date->year % 100, 2, 10, QLatin1Char('0'));
    // Month, day and two-digit year, then at most six characters of the old name: SALES with 5
    // March 2024 becomes __030524SALES.
    set.output.name = (QStringLiteral("__") + stamp + set.output.name.left(6)).trimmed();
    run.log.note(QStringLiteral("The name of the output series has been changed to incorporate the date of the first "
                                "observation in your data: ") + set.output.name);
}

void addSelectedHolidays(RunContext& run) {
    WorkingSet& set = run.set;
    const int seasonality = run.savedSeasonality();
    const vxcal::CivilDate first = firstObservationDate(run.sel[Dateof1stHolidayObservation], seasonality);
    const std::int16_t type = (set.seasonality == 5 || set.seasonality == 7) ? 3 : 1;
    const int count = std::min(run.sel.holidaysSelected, static_cast<int>(run.sel.holidays.size()));
    // The last chosen first: the selections file lists the wizard's list backwards.
    for (int k = count; k >= 1; --k) {
        GenSeries series = set.zeroSeries(run.sel.holidays[k - 1].trimmed(), type);
        const int periods = set.filledPeriods(series);
        const auto dates = periodDates(seasonality, first, set.begYear, set.begPeriod, periods);
        for (int i = 0; i < static_cast<int>(dates.size()); ++i)
            if (isHoliday(dates[static_cast<std::size_t>(i)], series.name, seasonality)) WorkingSet::set(series, i, 1.0);
        // Moved from, so the series must not be used after this.
        set.append(std::move(series));
    }
    renameDailyOutput(run, run.sel[Dateof1stHolidayObservation]);
}

}  // namespace vxgen
