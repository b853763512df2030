// Loading a problem set's values into the three data grids: the values
// series after series, the row labels, the first-observation date, the locks
// of generated series and the cell formats.
#include "workbench/grids/problem_grids.h"

#include <optional>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/generated_series.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/problemset/asc_records.h"
#include "common/problemset/value_messages.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/grid/color_value.h"
#include "workbench/grids/grid_formats.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/grids/row_labels.h"

namespace {

// Names in the future and retained grids' headers are padded to this width.
constexpr int kPaddedName = 22;

void trace(const QString& text) { Trace(QStringLiteral("frmtamberly"), QStringLiteral("LoadAPIFile"), text); }

QString padded(const QString& name) { return name.leftJustified(kPaddedName, QLatin1Char(' ')); }

void enable(QWidget* control, bool on) {
    if (control) control->setEnabled(on);
}

// Repainting stays off while a grid fills, and comes back also when the
// reading breaks off.
class RedrawPause {
public:
    explicit RedrawPause(SpreadGrid& grid) : grid_(grid) { grid_.setRedraw(false); }
    ~RedrawPause() { grid_.setRedraw(true); }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    SpreadGrid& grid_;
};

// What the three sections share while they read.
struct Loading {
    ProblemGridPanel& panel;
    problemset::AscRecords& records;

    // Reads rows 1 to `rows` of column `col` from the next value lines; a
    // line that is not numeric is read as 0 and the user is told.
    void readColumn(SpreadGrid& grid, int col, int rows, ValueSection section) {
        for (int r = 1; r <= rows; ++r) {
            const problemset::ValueLine value = records.readValue();
            if (!value.numeric && panel.DisplayMsg) panel.DisplayMsg(nonNumericValueMessage(section, value.line));
            grid.setCellValue(col, r, value.value);
        }
    }
};

void lockWhenGenerated(SpreadGrid& grid, int col, const QString& name) {
    if (isGeneratedSeriesName(name)) lockColumn(grid, col);
}

// The numeric format of every value cell and widths fitted to the texts.
void finishGrid(SpreadGrid& grid) {
    const WorkbenchData& d = wbData();
    formatValueCells(grid, vxmain().iDecimals, d.dMaxCellValue);
    grid.fitColWidths(0, grid.MaxCols());
}

// The first observation's day of a daily set: from the output series' date
// prefix, else from the first-observation dialog; none for other sets or
// when the dialog was left without a date. A prefix or a chosen date that
// is no valid date raises the type-mismatch error. A working-day set is
// dated only by a prefix that holds a date; it is never asked for one.
std::optional<int> firstObservationDay(ProblemGridPanel& panel) {
    WorkbenchData& d = wbData();
    MainModule& m = vxmain();
    if (d.iSeasonality == 5) {
        const QString name = panel.fpSpread1->cellText(1, 0);
        const std::optional<QString> date =
            name.startsWith(QLatin1String("__")) ? datePrefixText(name) : std::nullopt;
        d.sFirstObsDate = date.value_or(QString());
        return date ? dayOfDateText(*date) : std::nullopt;
    }
    if (d.iSeasonality != 7) {
        d.sFirstObsDate.clear();
        return std::nullopt;
    }
    m.bExit = false;
    const QString name = panel.fpSpread1->cellText(1, 0);
    if (name.startsWith(QLatin1String("__"))) {
        const std::optional<QString> date = datePrefixText(name);
        if (!date) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
        d.sFirstObsDate = *date;
        return dayOfDateText(*date);
    }
    d.sFirstObsDate.clear();
    if (panel.showFirstObservation) panel.showFirstObservation();
    if (m.bExit || d.sFirstObsDate.isEmpty()) {
        d.sFirstObsDate.clear();
        return std::nullopt;
    }
    const std::optional<int> day = dayOfDateText(d.sFirstObsDate);
    if (!day) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
    return day;
}

// Step 1: the inputs into columns 2 to n in file order, white, each locked
// when generated; then the output series into column 1, light green.
void readHistoricalValues(Loading& loading, const QStringList& names) {
    SpreadGrid& grid = *loading.panel.fpSpread1;
    const int n = static_cast<int>(names.size());
    const int rows = wbData().DataProp(5);
    RedrawPause pause(grid);
    for (int col = 2; col <= n; ++col) {
        loading.readColumn(grid, col, rows, ValueSection::Historical);
        colourValueColumn(grid, col, kColorWhite);
        lockWhenGenerated(grid, col, names[col - 2]);
    }
    loading.readColumn(grid, 1, rows, ValueSection::Historical);
    colourValueColumn(grid, 1, kColorLightGreen);
}

// Steps 3 and 4: the row labels, the weekend counter of working-day data,
// the formats.
void labelHistoricalRows(SpreadGrid& grid, const LabelCalendar& calendar) {
    WorkbenchData& d = wbData();
    const int rows = d.DataProp(5);
    RedrawPause pause(grid);
    grid.setCellText(0, 0, labelColumnHeader(calendar.firstDay.has_value()));
    for (int r = 1; r <= rows; ++r) grid.setCellText(0, r, periodLabel(calendar, static_cast<int16_t>(r)));
    d.iWeekendSkip = d.iSeasonality == 5 ? weekendSkip(calendar.firstDay.value_or(0), rows) : static_cast<int16_t>(-1);
    finishGrid(grid);
    trace(QStringLiteral(" Read Historical Data Observations = ") + QString::number(rows));
}

// Step 5: one column per input of data type 1 to 3, in file order. Without
// such inputs the set has no future values and the grid is left alone.
void loadFutureValues(Loading& loading, const QStringList& names, const std::vector<int16_t>& dataTypes, int16_t q,
                      const LabelCalendar& calendar) {
    WorkbenchData& d = wbData();
    if (q == 0) {
        if (d.DataProp(6) > 0) {
            d.DataProp(6) = 0;
            vxmain().objSeriesProperties().NumberOfFurtureValues = 0;
        }
        return;
    }
    SpreadGrid& grid = *loading.panel.fpFutureValues;
    const int observations = d.DataProp(5);
    const int rows = d.DataProp(6);
    RedrawPause pause(grid);
    grid.setMaxCols(q);
    grid.setMaxRows(rows);
    grid.setCellText(0, 0, labelColumnHeader(calendar.firstDay.has_value()));
    int col = 0;
    for (int i = 0; i + 1 < static_cast<int>(names.size()); ++i) {
        const int16_t type = dataTypes[static_cast<size_t>(i)];
        if (type >= 1 && type <= 3) grid.setCellText(++col, 0, padded(names[i]));
    }
    for (int k = 1; k <= rows; ++k)
        grid.setCellText(0, k, periodLabel(calendar, static_cast<int16_t>(observations + k)));
    for (int j = 1; j <= q; ++j) {
        loading.readColumn(grid, j, rows, ValueSection::Future);
        lockWhenGenerated(grid, j, grid.cellText(j, 0));
    }
    finishGrid(grid);
    trace(QStringLiteral(" Read Future Data"));
    grid.setCol(1);
    grid.setRow(1);
}

// Step 6: the retained values in the historical grid's columns; the
// inputs first, the output series last.
void loadRetainedValues(Loading& loading, const QStringList& names, const LabelCalendar& calendar) {
    const WorkbenchData& d = wbData();
    SpreadGrid& grid = *loading.panel.fpRetainedData;
    const int n = static_cast<int>(names.size());
    const int observations = d.DataProp(5);
    const int rows = d.DataProp(7);
    RedrawPause pause(grid);
    grid.setMaxCols(n);
    grid.setMaxRows(rows);
    grid.setCellText(0, 0, labelColumnHeader(calendar.firstDay.has_value()));
    for (int col = 2; col <= n; ++col) grid.setCellText(col, 0, padded(names[col - 2]));
    grid.setCellText(1, 0, padded(names[n - 1]));
    for (int k = 1; k <= rows; ++k) {
        const auto period = static_cast<int16_t>(observations + k);
        grid.setCellText(0, k, d.bViewByDate ? periodLabel(calendar, period) : QString::number(period));
    }
    for (int col = 2; col <= n; ++col) {
        loading.readColumn(grid, col, rows, ValueSection::RetainedInput);
        lockWhenGenerated(grid, col, names[col - 2]);
    }
    loading.readColumn(grid, 1, rows, ValueSection::RetainedOutput);
    finishGrid(grid);
    trace(QStringLiteral(" Read Retained Data"));
    grid.setCol(1);
    grid.setRow(1);
}

}  // namespace

SpreadGrid* newSpreadGrid(QWidget* parent) { return new SpreadGrid(parent); }

void LoadProblemSetGrids(ProblemGridPanel& panel, problemset::AscRecords& records, const QStringList& names,
                         const std::vector<int16_t>& dataTypes, int16_t q) {
    WorkbenchData& d = wbData();
    Loading loading{panel, records};
    readHistoricalValues(loading, names);
    // The labels of every grid follow the set's calendar and, for daily
    // data, the first observation's day.
    const LabelCalendar calendar{d.iBeginYear, d.iBeginPeriod, d.iSeasonality, firstObservationDay(panel)};
    labelHistoricalRows(*panel.fpSpread1, calendar);
    loadFutureValues(loading, names, dataTypes, q, calendar);
    const bool retained = d.DataProp(7) > 0;
    if (retained) loadRetainedValues(loading, names, calendar);
    // While retained values are present the numbers of observations and
    // forecasts cannot be changed in the panel.
    enable(panel.txtForecasts, !retained);
    enable(panel.txtObservations, !retained);
    enable(panel.udForecasts, !retained);
    enable(panel.udObservations, !retained);
    d.iNumObservations = d.DataProp(5);
}
