/*
 * Builds the read-only forecast table from one engine result, with headers in row 1 and forecast i
 * in row i + 1. fillForecastGrid picks two or four columns from the number of returned values,
 * asks forecastLabel for each row's label and then writes the numbers. The weekend allowance
 * passes through the label calls by reference, so rows are labelled in ascending order. Alignment,
 * widths and locks come last, over the finished cells.
 */
#include "workbench/grids/forecast_grid.h"

#include <cmath>

#include "common/foundation/periods.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/grids/grid_formats.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/grids/row_labels.h"

namespace {

constexpr double kMissingValue = 99999999999.0;
constexpr int kLockGrey = 0xC0C0C0;  // RGB 192, 192, 192
constexpr int kBlack = 0x000000;

// The confidence level as the number is written: 95 or 97.5.
QString levelText(double level) { return QString::number(level, 'g', 15).trimmed(); }

}  // namespace

// Numbering continues after the observations: with 24 of them, row 1 has j = 25, and year 2001,
// period 3 reads "25   2001/3". A date follows only for seasonality 5 or 7 with a first day. j is
// narrowed to int16_t, so it must not exceed 32767.
QString forecastLabel(const ForecastGridInput& in, int i, int& weekend) {
    const int j = in.observations + i;
    int16_t year = 0, period = 0;
    EndPeriod(in.beginYear, in.beginPeriod, in.seasonality, static_cast<int16_t>(j), year, period);
    if (in.seasonality == 1) return QStringLiteral("%1   %2").arg(j).arg(year);
    const QString yearPeriod = QStringLiteral("%1   %2/%3").arg(j).arg(year).arg(period);
    if (!in.firstDay || (in.seasonality != 5 && in.seasonality != 7)) return yearPeriod;
    int day = *in.firstDay + j - 1;
    // Only a Saturday is tested, so no row may be skipped: the row that lands on one adds 2, and
    // the later rows keep that shift.
    if (in.seasonality == 5) {
        // The historical grid's rule carried on: a Saturday moves to Monday.
        if (isSaturday(day + weekend)) weekend += 2;
        day += weekend;
    }
    return labelPad(i) + yearPeriod + QStringLiteral("   ") + shortDateText(day);
}

void fillForecastGrid(SpreadGrid& grid, const ForecastGridInput& in) {
    grid.setRedraw(false);
    const int nf = in.forecasts;
    // With 12 forecasts, 36 values mean limits and 12 mean forecasts alone; any other count gives
    // two columns with labels but no numbers.
    const bool limits = in.values == 3 * nf;
    const bool only = in.values == nf;
    const int cols = limits ? 4 : 2;
    grid.setMaxCols(cols);
    grid.setMaxRows(nf + 1);

    grid.setCellText(1, 1, labelColumnHeader(in.firstDay.has_value()));
    grid.setCellText(limits ? 3 : 2, 1, in.outputName);
    if (limits) {
        grid.setCellText(2, 1, QStringLiteral("Lower ") + levelText(in.confidence) + QStringLiteral("%"));
        grid.setCellText(4, 1, QStringLiteral("Upper ") + levelText(in.confidence) + QStringLiteral("%"));
    }
    int weekend = in.firstDay && in.seasonality == 5 ? weekendSkip(*in.firstDay, in.observations) + 1 : 0;
    for (int i = 1; i <= nf; ++i) {
        grid.setCellText(1, i + 1, forecastLabel(in, i, weekend));
        if (in.firstDay && (in.seasonality == 5 || in.seasonality == 7))
            inBlock(grid, 1, i + 1, 1, i + 1, [&] { grid.setAlignment(ALIGN_LEFT); });
    }

    const auto put = [&](int col, int offset) {
        formatNumberBlock(grid, col, 2, col, nf + 1, in.decimals, kMissingValue);
        for (int i = 1; i <= nf; ++i)
            grid.setCellValue(col, i + 1, in.returned.at(static_cast<std::size_t>(offset + i - 1)));
    };
    if (only) put(2, 0);
    // The forecasts come first in `returned` but stand between their limits: with 12 forecasts,
    // element 0 goes to column 3 and element 12, the first lower limit, to column 2.
    if (limits) {
        put(3, 0);
        put(2, nf);
        put(4, 2 * nf);
    }
    if (only) {
        inBlock(grid, 1, 2, 1, nf + 1, [&] { grid.setAlignment(ALIGN_LEFT); });
        grid.setLockBackColor(kLockGrey);
        grid.setLockForeColor(kBlack);
    }
    fitResultColumns(grid);
    // Has to follow put, whose number format aligns right.
    inBlock(grid, 2, 2, 2, nf + 1, [&] { grid.setAlignment(ALIGN_CENTRE); });
    // The results are read, not edited.
    inBlock(grid, 1, 1, cols, nf + 1, [&] {
        grid.setLock(true);
        grid.setProtect(true);
    });
    grid.setRedraw(true);
}
