/*
 * Builds the result grids that set actual values beside fits, forecasts or the other series of a
 * set. Row 1 holds the headings as ordinary cells, so period p stands in row p + 1. A fill first
 * rebuilds its grid, then writes labels and values and sets the number format. Errors are worked
 * out last, from the texts in columns 2 and 3 and not from the input numbers, so those columns
 * must be complete by then.
 */
#include "workbench/grids/result_grids.h"

#include <QCoreApplication>

#include "common/foundation/periods.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/grids/grid_formats.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/grids/row_labels.h"

namespace {

// Serves as the upper limit that the numeric result cells accept.
constexpr double kMissingValue = 99999999999.0;

// Rebuilt from nothing: no cell keeps a text or a format of the last run.
void prepare(SpreadGrid& grid, int cols, int rows) {
    grid.setMaxCols(0);
    grid.setMaxRows(0);
    grid.setMaxCols(cols);
    grid.setMaxRows(rows);
}

void centreHeadings(SpreadGrid& grid) {
    inBlock(grid, 1, 1, grid.MaxCols(), 1, [&] { grid.setAlignment(ALIGN_CENTRE); });
}

// An empty or non-numeric text raises the type-mismatch error and so ends the fill; it does not
// count as 0.
double number(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
    return value;
}

// Fifteen significant digits hide binary rounding: 0.3 - 0.1 is shown as 0.2, not
// 0.19999999999999998.
QString numberText(double value) { return QString::number(value, 'g', 15); }

// Columns 4 and 5 from the texts of columns 2 and 3, rows 2 to the last.
void errorColumns(SpreadGrid& grid, int decimals) {
    const int last = grid.MaxRows();
    for (int r = 2; r <= last; ++r) {
        const double actual = number(grid.cellText(2, r));
        const double error = actual - number(grid.cellText(3, r));
        grid.setCellText(4, r, numberText(error));
        grid.setCellText(5, r, percentError(actual, error));
    }
    // A grid with headings alone has no block to format.
    if (last >= 2) formatNumberBlock(grid, 4, 2, 5, last, decimals, kMissingValue);
}

}  // namespace

// The caller keeps `weekend` between calls and must ask for the rows in order from a = 1: row 1
// sets the counter, and a skipped row could step over the Saturday that raises it. The calendar's
// beginning year and period belong to row 1, but its first day belongs to observation 1, which is
// why the period is counted with `a` and the date with `k`. If firstObservation is 13, row 1 is
// observation 13 and lies 12 days after the first day, before weekends are added.
QString resultLabel(const ResultCalendar& c, int a, int& weekend) {
    int16_t year = 0, period = 0;
    EndPeriod(c.beginYear, c.beginPeriod, c.seasonality, static_cast<int16_t>(a), year, period);
    // Rows count from 1; a dated row names the observation it stands for, as the historical grid does.
    const int k = c.firstObservation + a - 1;
    if (c.setSeasonality == 1) return QStringLiteral("%1   %2").arg(a).arg(year);
    const QString yearPeriod = QStringLiteral("%1/%2").arg(year).arg(period);
    if (!c.firstDay || (c.setSeasonality != 5 && c.setSeasonality != 7))
        return QStringLiteral("%1   ").arg(a) + yearPeriod;
    int day = *c.firstDay + k - 1;
    // If the counter is 0 after a first row on a Friday, row 2 falls on Saturday, raises it to 2
    // and is dated Monday; row 3 is then Tuesday without a further change.
    if (c.setSeasonality == 5) {
        // The historical grid's rule: from the first row on, a day that would
        // be a Saturday moves on to the Monday. Rows of a later start catch up.
        if (a == 1) weekend = weekendSkip(*c.firstDay, k) + 1;
        else if (isSaturday(day + weekend)) weekend += 2;
        day += weekend;
    }
    // The date has to stay at the end, because a date is read back from a label's last ten
    // characters.
    return labelPad(a) + QString::number(k) + QStringLiteral("   ") + yearPeriod + QStringLiteral("   ") +
           shortDateText(day);
}

// The zero error is tested first, so an actual of 0 that was met exactly gives 0. An actual of 0
// with an error has no percentage and gets the fixed text -99.99. An actual of 50 with an error of
// -5 gives -10.
QString percentError(double actual, double error) {
    if (error == 0) return QStringLiteral("0");
    if (actual != 0) return numberText(error / actual * 100);
    return QStringLiteral("-99.99");
}

void fillActFit(SpreadGrid& grid, const SpreadGrid& history, const ActFitInput& in) {
    const int f = static_cast<int>(in.fitted.size());
    prepare(grid, 5, f + 1);
    grid.setCellText(1, 1, history.cellText(0, 0));
    grid.setCellText(2, 1, QStringLiteral("Actual"));
    grid.setCellText(3, 1, QStringLiteral("Fit"));
    grid.setCellText(4, 1, QStringLiteral("Error"));
    grid.setCellText(5, 1, QStringLiteral("% Error"));
    centreHeadings(grid);
    int weekend = 0;
    // Labels only where there are rows: the counts agree when the engine
    // returned the forecasts it was asked for.
    for (int a = 1; a <= std::min(in.labelRows, f); ++a) grid.setCellText(1, a + 1, resultLabel(in.calendar, a, weekend));
    if (f < 1) return;
    inBlock(grid, 1, 2, 1, f + 1, [&] { grid.setAlignment(ALIGN_LEFT); });
    // The actuals start at the first observation used, so with firstObservation 13 the first
    // result row takes row 13 of the history.
    for (int a = 1; a <= f; ++a)
        grid.setCellText(2, a + 1, history.cellText(1, in.calendar.firstObservation + a - 1));
    for (int a = 1; a <= f; ++a) grid.setCellValue(3, a + 1, in.fitted[static_cast<std::size_t>(a - 1)]);
    formatNumberBlock(grid, 2, 2, 3, f + 1, in.decimals, kMissingValue);
    // Waiting window events run at this point, with the error columns still empty.
    QCoreApplication::processEvents();
    errorColumns(grid, in.decimals);
    // Blanking has to follow errorColumns, which would raise an error on an empty fit. With
    // startUp 2, rows 2 and 3 keep their actual value and lose fit, error and percentage.
    for (int a = 1; a <= std::min(in.startUp, f); ++a)
        for (int c = 3; c <= 5; ++c) grid.setCellText(c, a + 1, QString());
    fitResultColumns(grid);
}

void fillActFore(SpreadGrid& grid, const SpreadGrid& retained, const SpreadGrid& forecast, int nf, int decimals) {
    prepare(grid, 5, nf + 1);
    inBlock(grid, 1, 1, 5, nf + 1, [&] { grid.setAlignment(ALIGN_CENTRE); });
    // Starting at the retained grid's row 0 makes its column header the heading in row 1.
    for (int r = 1; r <= nf + 1; ++r) grid.setCellText(1, r, retained.cellText(0, r - 1).trimmed());
    grid.setCellText(2, 1, QStringLiteral("Actual"));
    grid.setCellText(3, 1, QStringLiteral("Forecast"));
    grid.setCellText(4, 1, QStringLiteral("Error"));
    grid.setCellText(5, 1, QStringLiteral("% Error"));
    if (nf < 1) return;
    // The forecasts are read from column 3 of a four-column forecast grid and from column 2 of any
    // other.
    const int forecastCol = forecast.MaxCols() == 4 ? 3 : 2;
    for (int i = 1; i <= nf; ++i) grid.setCellText(2, i + 1, retained.cellText(1, i));
    // Period i is row i of the retained grid but row i + 1 of the forecast grid.
    for (int i = 1; i <= nf; ++i) grid.setCellText(3, i + 1, forecast.cellText(forecastCol, i + 1));
    formatNumberBlock(grid, 2, 2, 3, nf + 1, decimals, kMissingValue);
    QCoreApplication::processEvents();
    errorColumns(grid, decimals);
    fitResultColumns(grid);
}

void fillActFVs(SpreadGrid& grid, const ActFVsInput& in) {
    const int n = static_cast<int>(in.names.size());
    const int m = in.periods;
    prepare(grid, n + 1, m + 1);
    grid.setCellText(1, 1, labelColumnHeader(in.calendar.firstDay.has_value()));
    if (n >= 1) grid.setCellText(2, 1, in.names[static_cast<std::size_t>(n - 1)].trimmed());
    // The output series comes last in `names` but is shown first: of three names, the third heads
    // column 2 and the first two head columns 3 and 4. The values below follow the same mapping.
    for (int c = 3; c <= n + 1; ++c) grid.setCellText(c, 1, in.names[static_cast<std::size_t>(c - 3)].trimmed());
    centreHeadings(grid);
    // The same condition under which resultLabel appends a date; those longer labels are aligned
    // left.
    const bool dated = in.calendar.firstDay && (in.calendar.setSeasonality == 5 || in.calendar.setSeasonality == 7);
    int weekend = 0;
    for (int p = 1; p <= m; ++p) {
        grid.setCellText(1, p + 1, resultLabel(in.calendar, p, weekend));
        if (dated) inBlock(grid, 1, p + 1, 1, p + 1, [&] { grid.setAlignment(ALIGN_LEFT); });
    }
    if (n < 1 || m < 1) return;
    // Headings and labels are already written when this error is raised, so the grid then stays
    // without values.
    if (in.values.size() < static_cast<std::size_t>(n)) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
    const auto column = [&](int col, int series) {
        const std::vector<double>& values = in.values[static_cast<std::size_t>(series)];
        // A series may hold more values than there are periods, and the surplus is ignored; a
        // shorter one raises the subscript error.
        if (values.size() < static_cast<std::size_t>(m)) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
        for (int p = 1; p <= m; ++p) grid.setCellValue(col, p + 1, values[static_cast<std::size_t>(p - 1)]);
    };
    for (int c = 3; c <= n + 1; ++c) column(c, c - 3);
    column(2, n - 1);
    formatNumberBlock(grid, 2, 2, n + 1, m + 1, in.decimals, kMissingValue);
    fitResultColumns(grid);
}
