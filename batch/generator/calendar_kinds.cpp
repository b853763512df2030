// The calendar indicators of the user-defined series: a weekday or day of
// the month in daily data, a month in monthly data, the weeks of a 4-4-5
// calendar month, a quarter in quarterly data.
#include "batch/generator/period_calendar.h"
#include "batch/generator/user_kinds.h"

namespace vxgen {

namespace {

using vxcal::CivilDate;

// The selected day is compared as text with the weekday number, so "2" can match but "02" cannot.
// Any kind other than the three named ones marks both the 1st and the 15th.
bool dayMatches(const QString& kind, const CivilDate& d, const QString& selectedDay) {
    if (kind == QLatin1String("Day")) return QString::number(weekdayNumber(d)) == selectedDay;
    if (kind == QLatin1String("1st of each Month")) return d.day == 1;
    if (kind == QLatin1String("15th of each Month")) return d.day == 15;
    return d.day == 1 || d.day == 15;
}

}  // namespace

// Marks with 1 the daily periods that match the kind. For data that are not daily the series is
// still appended, all zero, unlike the month and quarter indicators, which then add nothing.
void addDayIndicator(RunContext& run, const UserSeries& user, const QString& kind) {
    WorkingSet& set = run.set;
    GenSeries series = set.zeroSeries(user.name, user.type);
    const int seasonality = run.savedSeasonality();
    if (seasonality == 5 || seasonality == 7) {
        const QString day = run.sel[SelectedDay].trimmed();
        const auto dates = periodDates(seasonality, firstObservationDate(run.sel[DateOfFirstObservation], seasonality),
                                       set.begYear, set.begPeriod, set.filledPeriods(series));
        for (int i = 0; i < static_cast<int>(dates.size()); ++i) {
            const CivilDate d = dates[static_cast<std::size_t>(i)];
            // A weekend belongs to the working day before it.
            const int span = (seasonality == 5 && vxcal::weekdayOf(d) == vxcal::Friday) ? 2 : 0;
            // For five-day data a Friday also tests the Saturday and Sunday after it. Friday 31
            // May 2024 is marked for the 1st of the month because 1 June is the Saturday. Two
            // matches in one span still give 1, as the value is set and not summed.
            for (int k = 0; k <= span; ++k)
                if (dayMatches(kind, vxcal::addDays(d, k), day)) WorkingSet::set(series, i, 1.0);
        }
    }
    set.append(std::move(series));
}

void addMonthIndicator(RunContext& run, const UserSeries& user) {
    // Leaves before a series is made, so other data get no column at all.
    if (run.savedSeasonality() != 12) return;
    WorkingSet& set = run.set;
    GenSeries series = set.zeroSeries(user.name, user.type);
    // Compared as text with the month number written without a leading zero: "3" selects March,
    // "03" selects nothing.
    const QString month = run.sel[SelectedMonth].trimmed();
    // The date of the first observation is not read here; the months follow from the beginning
    // year and period.
    const auto dates = periodDates(12, zeroDate(), set.begYear, set.begPeriod, set.filledPeriods(series));
    for (int i = 0; i < static_cast<int>(dates.size()); ++i)
        if (QString::number(dates[static_cast<std::size_t>(i)].month) == month) WorkingSet::set(series, i, 1.0);
    set.append(std::move(series));
}

// Gives the number of weeks in the period's month: 5 in March, June, September and December, 4 in
// the others. In daily data each day carries its month's value. Other seasonalities get an
// all-zero series.
void addFourFourFive(RunContext& run, const UserSeries& user) {
    WorkingSet& set = run.set;
    GenSeries series = set.zeroSeries(user.name, user.type);
    const int seasonality = run.savedSeasonality();
    if (seasonality == 12 || seasonality == 5 || seasonality == 7) {
        const auto dates = periodDates(seasonality, firstObservationDate(run.sel[DateOfFirstObservation], seasonality),
                                       set.begYear, set.begPeriod, set.filledPeriods(series));
        // The third month of each quarter has five weeks.
        for (int i = 0; i < static_cast<int>(dates.size()); ++i)
            WorkingSet::set(series, i, dates[static_cast<std::size_t>(i)].month % 3 == 0 ? 5.0 : 4.0);
    }
    set.append(std::move(series));
}

void addQuarterDummy(RunContext& run, const UserSeries& user) {
    if (run.savedSeasonality() != 4) return;
    bool ok = false;
    const int quarter = run.sel[SelectedQuarter].trimmed().toInt(&ok);
    // Text that is no whole number stops the run before a series is made. A number outside 1 to 4
    // passes, but matches no period and leaves the series at zero.
    if (!ok)
        throw GeneratorError(QStringLiteral("The selected quarter, \"%1\", is not a number. The file was not adjusted.")
                                 .arg(run.sel[SelectedQuarter]));
    WorkingSet& set = run.set;
    GenSeries series = set.zeroSeries(user.name, user.type);
    // The quarter is counted on from begPeriod, which starts at 1. With begPeriod 3, i = 0 gives 2
    // % 4 + 1 = 3, and i = 2 gives 4 % 4 + 1 = 1, the first quarter of the next year.
    for (int i = 0; i < set.filledPeriods(series); ++i)
        if ((set.begPeriod - 1 + i) % 4 + 1 == quarter) WorkingSet::set(series, i, 1.0);
    set.append(std::move(series));
}

}  // namespace vxgen
