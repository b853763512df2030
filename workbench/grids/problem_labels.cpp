/*
 * Rewrites the labels in column 0 from the open set's properties and leaves the value cells alone.
 * Future, retained and forecast rows are numbered on from the last observation. The grids must
 * have their final row counts beforehand, since labels are written just for the rows a grid has.
 */
#include "workbench/grids/problem_labels.h"

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/grids/row_labels.h"

namespace {

void label(SpreadGrid& grid, const LabelCalendar& calendar, int first, bool numbersOnly) {
    if (grid.MaxRows() < 1) return;
    grid.setCellText(0, 0, labelColumnHeader(calendar.firstDay.has_value()));
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        // With 100 observations the future grid gets first = 101, so its row 3 is period 103.
        const auto period = static_cast<int16_t>(first + row - 1);
        grid.setCellText(0, row, numbersOnly ? QString::number(period) : periodLabel(calendar, period));
    }
}

}  // namespace

LabelCalendar setCalendar() {
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    // A year text that is not a number becomes 0. The first day stays empty here;
    // relabelProblemGrids fills it in when dates are wanted.
    return {static_cast<int16_t>(p.BeginningYear.trimmed().toInt()), p.BeginningPeriod, p.Seasonality(), std::nullopt};
}

void relabelForecastGrid(SpreadGrid& forecasts) {
    const LabelCalendar calendar = setCalendar();
    const int observations = vxmain().objSeriesProperties().NumberOfObservations();
    for (int row = 1; row <= forecasts.MaxRows(); ++row) {
        int16_t year = 0, period = 0;
        EndPeriod(calendar.beginYear, calendar.beginPeriod, calendar.seasonality,
                  static_cast<int16_t>(observations + row), year, period);
        // With one period a year the year alone names the row.
        forecasts.setCellText(0, row, calendar.seasonality <= 1 ? QString::number(year)
                                                                : QStringLiteral("%1/%2").arg(year).arg(period));
    }
}

void relabelProblemGrids(SpreadGrid& history, SpreadGrid& future, SpreadGrid& retained, bool withDates) {
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    const WorkbenchData& d = wbData();
    LabelCalendar calendar = setCalendar();
    // A stored text that is no valid date leaves the first day empty, so the labels fall back to
    // periods.
    if (withDates && (p.Seasonality() == 7 || p.Seasonality() == 5) && !d.sFirstObsDate.isEmpty())
        calendar.firstDay = dayOfDateText(d.sFirstObsDate);
    const int observations = p.NumberOfObservations();
    label(history, calendar, 1, false);
    label(future, calendar, observations + 1, false);
    label(retained, calendar, observations + 1, !d.bViewByDate);
}
