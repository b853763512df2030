/*
 * Builds one intervention series from the start and end saved in the selections. A row of kKinds
 * says which fields to read and how to name the series; the start then becomes an index into the
 * file's periods, from which the values are filled. Anything that does not fit throws a
 * GeneratorError, which ends the whole run with the file unwritten.
 */
#include "batch/generator/period_calendar.h"
#include "batch/generator/run_context.h"

namespace vxgen {

namespace {

struct Kind {
    const char* argument;
    const char* words;  // in the messages
    const char* prefix;
    // Kinds without an end name their start fields again here; ranged decides whether the end is
    // read at all.
    SelectionField startYear, startPeriod, endYear, endPeriod;
    bool ranged;  // level and trend run from a start to an end
    bool trailingBlank;
};

constexpr Kind kKinds[] = {
    {"Level", "Level", "IIL", LevelStartYear, LevelStartPeriod, LevelEndYear, LevelEndPeriod, true, false},
    {"Pulse", "Pulse", "IIP", PulseStartYear, PulseStartPeriod, PulseStartYear, PulseStartPeriod, false, false},
    {"Seasonal", "Seasonal Pulse", "IIS", SPStartYear, SPStartPeriod, SPStartYear, SPStartPeriod, false, true},
    {"Trend", "Trend", "IIT", TrendStartYear, TrendStartPeriod, TrendEndYear, TrendEndPeriod, true, true},
};

int field(const Selections& sel, SelectionField f) { return roundedInteger(leadingNumber(sel[f])); }

}  // namespace

void addInterventionSeries(RunContext& run, const QString& argument) {
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (argument == QLatin1String(k.argument)) kind = &k;
    if (!kind) return;
    WorkingSet& set = run.set;
    const int S = set.seasonality;
    // Annual data have no period within the year.
    const auto period = [&](SelectionField f) { return S == 1 ? 0 : field(run.sel, f); };
    // Counts from 0 at the first period of the file, so a negative value lies before the data.
    const int s = periodIndex(set.begYear, set.begPeriod, field(run.sel, kind->startYear), period(kind->startPeriod), S);
    // Both ends belong to the series, hence the 1 added to their distance. An end more than one
    // period before the start gives a negative length; one period before gives 0. Both are refused
    // below.
    const int n = kind->ranged ? periodIndex(field(run.sel, kind->startYear), period(kind->startPeriod),
                                             field(run.sel, kind->endYear), period(kind->endPeriod), S) + 1
                               : 1;
    const QString ending = kind->trailingBlank ? QStringLiteral(" The file was not adjusted. ")
                                               : QStringLiteral(" The file was not adjusted.");
    // A start outside the file's periods, or an end before the start, would
    // give a series of zeros under a name that points nowhere.
    if (s < 0 || s >= set.periods())
        throw GeneratorError(QStringLiteral("The indicated %1 series starts outside the range of your dataset.")
                                 .arg(QLatin1String(kind->words)) + ending);
    if (n < 1)
        throw GeneratorError(QStringLiteral("The indicated %1 series ends before it starts.").arg(QLatin1String(kind->words)) +
                             ending);

    // The name carries the position counted from 1: a level from index 14 with output SALES is
    // IIL00015SALES. Two series of one kind with the same start therefore get the same name.
    const QString name = (QLatin1String(kind->prefix) + QString::number(s + 1).rightJustified(5, QLatin1Char('0')) +
                          set.outputNameAsRead.trimmed().toUpper()).trimmed().toUpper();
    // Only the inputs as read are compared; those replaced earlier in the run are marked with an
    // asterisk and cannot clash.
    for (const QString& existing : set.namesAsRead)
        if (existing.toUpper() == name)
            throw GeneratorError(QStringLiteral("The indicated %1 series name %2 is a duplicate of an existing series.")
                                     .arg(QLatin1String(kind->words), name) + ending);

    GenSeries series = set.zeroSeries(name, 1);
    const int periods = set.filledPeriods(series);
    if (argument == QLatin1String("Seasonal")) {
        // Repeats once a year to the end of the periods: with S = 12 and s = 2 the indexes 2, 14,
        // 26 and so on become 1.
        for (int i = s; i < periods; i += S) WorkingSet::set(series, i, 1.0);
    } else {
        const bool trend = argument == QLatin1String("Trend");
        // A trend counts up from 1, a level stays at 1: s = 4 and n = 3 give 1, 2, 3 at indexes 4
        // to 6, and 0 after that. An end beyond the filled periods is cut off there.
        for (int i = s; i < s + n && i < periods; ++i) WorkingSet::set(series, i, trend ? i - s + 1 : 1.0);
    }
    set.append(std::move(series));
}

}  // namespace vxgen
