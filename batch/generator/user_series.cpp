/*
 * Appends the user-defined series named by the selections to the working set. addUsersSeries
 * checks the data type, forms the series name and passes both to the routine for the chosen kind;
 * addManualSeries fills a series from typed cells. Unusable input throws and ends the run, whereas
 * a series over the limit is logged as a refusal. The daily output is renamed last, and a reported
 * refusal returns before that.
 */
#include <cmath>

#include "batch/generator/period_calendar.h"
#include "batch/generator/user_kinds.h"

namespace vxgen {

namespace {

// A row beyond the end of the list leaves ok false and is reported like a bad number, so the list
// must cover every period asked for.
double cellValue(const QStringList& cells, int row, const QString& name) {
    bool ok = false;
    const double value = row < cells.size() ? cells[row].trimmed().toDouble(&ok) : 0.0;
    // "nan" and "inf" read as numbers, but a problem set holds none.
    if (!ok || !std::isfinite(value))
        throw GeneratorError(QStringLiteral("The value in row %1 of the %2 series is not a number. The file was not adjusted.")
                                 .arg(row + 1)
                                 .arg(name));
    return value;
}

}  // namespace

bool addManualSeries(RunContext& run, const UserSeries& user) {
    WorkingSet& set = run.set;
    // seriesCount includes the output series: 148 inputs make 149 and leave room for one more, 149
    // inputs do not.
    if (set.seriesCount() + 1 > kMaxSeries) {
        run.log.refuse(QStringLiteral("Adding the %1 series would exceed the maximum Number of Series allowed.  Therefore, "
                                      "none of the \"Manual\" series may be added.")
                           .arg(user.name));
        return false;
    }
    // For types 1 to 3 this may also set the file's future span from the forecast horizon. Type 0
    // gets no future values, so the typed future cells are then not read.
    GenSeries series = set.zeroSeries(user.name, user.type);
    for (int p = 0; p < set.observations; ++p) series.history[static_cast<std::size_t>(p)] = cellValue(run.manual.history, p, user.name);
    for (int q = 0; q < static_cast<int>(series.future.size()); ++q)
        series.future[static_cast<std::size_t>(q)] = cellValue(run.manual.future, q, user.name);
    // Appended only once every cell has been read, so a bad cell leaves no partial series in the
    // set.
    set.append(std::move(series));
    return true;
}

void addUsersSeries(RunContext& run) {
    const QString kind = run.sel[UserDefMethod].trimmed();
    const QString typeText = run.sel[UserDefType].trimmed();
    const double typeValue = leadingNumber(typeText);
    const int type = roundedInteger(typeValue);
    // Empty text is tested by itself because it would read as 0, a valid type. Rounding comes
    // before the range test: 2.5 becomes 2 and passes, 3.5 becomes 4 and is refused.
    if (typeText.isEmpty() || type < 0 || type > 3)
        throw GeneratorError(QStringLiteral("The data type of the user defined series, \"%1\", is not 0 to 3. The file was not adjusted.")
                                 .arg(run.sel[UserDefType]));
    const UserSeries user{(QStringLiteral("G_") + run.sel[UserDefName].trimmed()).trimmed(), static_cast<std::int16_t>(type)};

    if (kind == QLatin1String("Day") || kind == QLatin1String("1st of each Month") ||
        kind == QLatin1String("15th of each Month") || kind == QLatin1String("1st and 15th of each Month"))
        addDayIndicator(run, user, kind);
    else if (kind == QLatin1String("Month")) addMonthIndicator(run, user);
    else if (kind == QLatin1String("4-4-5")) addFourFourFive(run, user);
    else if (kind == QLatin1String("Quarter")) addQuarterDummy(run, user);
    else if (kind == QLatin1String("MonthlyEffect") || kind == QLatin1String("WeeklyEffect") ||
             kind == QLatin1String("QuarterlyEffect")) {
        if (!addEffectGroup(run, user.type, kind)) return;
    } else if (kind == QLatin1String("Business Days")) {
        // The limit is tested here because addBusinessDays returns nothing and could not tell this
        // function to skip the renaming.
        if (run.set.seriesCount() + 1 > kMaxSeries) {
            run.log.refuse(QStringLiteral("Adding the \"Business Days\" series would exceed the maximum Number of Series "
                                          "allowed.  Therefore, none of the \"Business Days\" series may be added."));
            return;
        }
        addBusinessDays(run, user);
    } else if (kind == QLatin1String("Manual")) {
        if (!addManualSeries(run, user)) return;
    }
    renameDailyOutput(run, run.sel[DateOfFirstObservation]);
}

}  // namespace vxgen
