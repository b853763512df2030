// The grids of the what-if area: the what-if values the person edits, the
// base case, a stored scenario's values beside the light model's, and the
// two comparison grids of the scenarios' forecasts.
#include <QTreeWidget>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/tree_nodes.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/whatif/scenario_file.h"
#include "workbench/whatif/whatif_light_model.h"

namespace {

// 192 in each of the three colour bytes, a neutral grey whatever the byte order.
constexpr int kLockGrey = 192 + 192 * 256 + 192 * 65536;

// Applies `change` to the format of each cell in the block, corners included. The block is cut to
// the grid and may take in header row or column 0, so callers can pass bounds past the edge; a
// reversed range does nothing. The format is read, changed and written back, which keeps the
// fields `change` leaves alone.
template <typename Change>
void eachCell(SpreadGrid& grid, int c1, int r1, int c2, int r2, Change change) {
    for (int c = std::max(c1, 0); c <= std::min(c2, grid.MaxCols()); ++c)
        for (int r = std::max(r1, 0); r <= std::min(r2, grid.MaxRows()); ++r) {
            CellFormat f = grid.cellFormat(c, r);
            change(f);
            grid.setCellFormat(c, r, f);
        }
}

// Call it after the grid has its final size: cells added later are not covered.
void numberCells(SpreadGrid& grid, int c1, int r1, int c2, int r2) {
    const int decimals = vxmain().iDecimals;
    eachCell(grid, c1, r1, c2, r2, [decimals](CellFormat& f) {
        f.type = CELL_NUMBER;
        f.alignment = ALIGN_RIGHT;
        f.decimals = static_cast<int16_t>(decimals);
        f.maximum = kDefaultCellMaximum;
    });
}

void centredText(SpreadGrid& grid, int c1, int r, int c2) {
    eachCell(grid, c1, r, c2, r, [](CellFormat& f) {
        f.type = CELL_TEXT;
        f.alignment = ALIGN_CENTRE;
    });
}

void setLocked(SpreadGrid& grid, int c1, int r1, int c2, int r2, bool on) {
    eachCell(grid, c1, r1, c2, r2, [on](CellFormat& f) { f.lock = f.protect = on; });
}

// Every cell of the grid empty, headers included; formats and locks gone.
void clearGrid(SpreadGrid& grid) {
    for (int c = 0; c <= grid.MaxCols(); ++c)
        for (int r = 0; r <= grid.MaxRows(); ++r) {
            grid.setCellText(c, r, QString());
            grid.setCellFormat(c, r, CellFormat{});
        }
}

// The sum of rows `first`..`last` of column `col`: the grid keeps no
// formulas, so the sum row holds the value of "Sum(A<first>:A<last>)".
void writeSum(SpreadGrid& grid, int col, int first, int last, int row) {
    // Taken from the cells as they stand, so the rows must be filled first, and a later change to
    // them needs a new call.
    double sum = 0;
    for (int r = first; r <= last; ++r) sum += grid.cellValue(col, r);
    grid.setCellValue(col, row, sum);
}

// Widths follow what the columns hold now, so this runs after the last text is set.
void fitWidths(SpreadGrid& grid, int extra) {
    for (int c = 0; c <= grid.MaxCols(); ++c) grid.setColWidth(c, static_cast<int>(grid.textWidth(c)) + extra);
}

// Year and period of observation `n` of the loaded set: "2011/7", or the
// year alone when the seasonality is 1.
QString periodOf(int n) {
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    // EndPeriod fills these two. Callers also pass numbers past the last observation to label
    // forecast periods.
    int16_t year = 0, period = 0;
    EndPeriod(static_cast<int16_t>(p.BeginningYear.trimmed().toInt()), p.BeginningPeriod, p.Seasonality(),
              static_cast<int16_t>(n), year, period);
    return p.Seasonality() == 1 ? QString::number(year) : QString::number(year) + QLatin1Char('/') + QString::number(period);
}

// Element k counted from 1, or 0 when the vector is too short, so a short result fills its rows
// with zeros instead of failing.
double element(const tamberly::Vec1<double>& values, int k) {
    return k >= 1 && k <= static_cast<int>(values.size()) ? values(static_cast<std::size_t>(k)) : 0.0;
}

// Errors of the Load methods end here: they are reported and not passed on, so a caller such as
// runWhatif goes on to its next step.
void trap(const QString& procedure, const forms::RuntimeError& error) {
    vxmain().setContext(QStringLiteral("frmtamberly"), procedure);
    ReportError(error);
    vxmain().releaseMsgBox();
}

}  // namespace

// Shows the original forecasts beside those of the latest run. With f forecasts, rows 1..f hold
// the values, f + 1 is a blank line and f + 2 the sum, so f = 12 gives 14 rows. runWhatif must
// have copied the server's results into the workbench data before.
void frmtamberly::LoadWIForecasts() {
    const QString proc = QStringLiteral("LoadWIForecasts");
    setContext(proc);
    const WorkbenchData& d = wbData();
    SpreadGrid& g = *fpWhatIfValues;
    try {
        const int f = d.iWhatIfP(1);
        // Returns before the grid is unlocked or cleared, so its previous content stays.
        if (f <= 0) return;
        setLocked(g, 0, 0, g.MaxCols(), g.MaxRows(), false);
        g.setRedraw(false);
        g.setMaxCols(2);
        g.setMaxRows(f + 2);
        clearGrid(g);
        g.setCellText(0, 0, QStringLiteral("BY/BP"));
        numberCells(g, 1, 1, 2, f + 2);
        g.setCellText(0, f + 1, QStringLiteral("  "));
        g.setCellText(0, f + 2, QStringLiteral("SUM"));
        g.setCellText(1, 0, QStringLiteral("ORIGINAL FCSTS"));
        g.setCellText(2, 0, QStringLiteral("WHATIF FCSTS"));
        forms::DoEvents();
        const int observations = vxmain().objSeriesProperties().NumberOfObservations();
        const int lessForecasts = d.iNumActualDataReturned;
        // The padding is chosen once from this count, not row by row: 120 gives two blanks, so
        // number 121 is written as "  121".
        const int blanks = lessForecasts < 10 ? 4 : lessForecasts < 100 ? 3 : lessForecasts < 1000 ? 2 : lessForecasts < 10000 ? 1 : 0;
        const int values = d.iWhatIfP(8);
        // The original column and the period labels are filled only when the count is one or three
        // values per forecast, 12 or 36 for f = 12.
        if (values == f || values == 3 * f) {
            for (int r = 1; r <= f; ++r) {
                g.setCellValue(1, r, element(d.dForecasts, r));
                const int n = observations + r;
                g.setCellText(0, r, QString(blanks, QLatin1Char(' ')) + QString::number(n) + QStringLiteral("   ") +
                                        periodOf(n));
            }
        }
        for (int r = 1; r <= f; ++r) g.setCellValue(2, r, element(d.dWhatIfForecasts, r));
        writeSum(g, 1, 1, f, f + 2);
        writeSum(g, 2, 1, f, f + 2);
        fitWidths(g, 4);
        setLocked(g, 0, 1, 2, f + 2, true);
        // Position 6 is the "Forecasts" node under "What If" in the tree that buildScenarioTree
        // makes.
        if (QTreeWidgetItem* forecasts = node(*TreeView2, 6)) TreeView2->setCurrentItem(forecasts);
        g.setRedraw(true);
    } catch (const forms::RuntimeError& error) {
        trap(proc, error);
    }
}

// Adds the latest what-if forecasts as one more column of the comparison grid. Each call counts a
// new scenario, so it must run once per successful run; a second call would add the same forecasts
// again under the next number. Scenario s is in column s + 1, beside the originals in column 1.
void frmtamberly::LoadAllForecasts() {
    const QString proc = QStringLiteral("LoadAllForecasts");
    setContext(proc);
    WorkbenchData& d = wbData();
    SpreadGrid& g = *fpWIForecasts;
    try {
        setLocked(g, 0, 0, g.MaxCols(), g.MaxRows(), false);
        g.setRedraw(false);
        const int observations = vxmain().objSeriesProperties().NumberOfObservations();
        // A count of 0 starts the grid afresh with the original forecasts and the period labels;
        // later scenarios leave both as they are.
        if (d.dScenarioCount == 0) {
            const int f = d.iWhatIfP(1);
            g.setMaxCols(0);
            g.setMaxRows(0);
            g.setMaxCols(1);
            g.setMaxRows(std::max(f, 0) + 2);
            clearGrid(g);
            g.setCellText(0, f + 1, QStringLiteral("  "));
            g.setCellText(0, f + 2, QStringLiteral("SUM"));
            g.setCellText(1, 0, QStringLiteral("ORIGINAL FCSTS"));
            forms::DoEvents();
            for (int r = 1; r <= f; ++r) {
                g.setCellValue(1, r, element(d.dForecasts, r));
                g.setCellText(0, r, periodOf(observations + r));
            }
        }
        // The rows set up by the first scenario decide, not the current run: 14 rows give f = 12,
        // and a run with 6 forecasts fills only rows 1 to 6 of its column.
        const int f = g.MaxRows() - 2;
        d.dScenarioCount += 1;
        const int s = static_cast<int>(d.dScenarioCount);
        g.setMaxCols(s + 1);
        const QString header = QStringLiteral("WHATIF") + QString::number(s) + QStringLiteral(" FCSTS");
        g.setCellText(s + 1, 0, header);
        for (int r = 1; r <= std::min<int>(f, d.iWhatIfP(1)); ++r) g.setCellValue(s + 1, r, element(d.dWhatIfForecasts, r));
        // Sums for the columns A to P only, as the workbook form of the grid has them.
        for (int c = 1; c <= std::min(g.MaxCols(), 16); ++c) writeSum(g, c, 1, f, f + 2);
        numberCells(g, 1, 1, s + 1, f + 2);
        // `w` carries over from column to column and only grows, so none is set narrower than the
        // one to its left.
        double w = header.size();
        for (int c = 1; c <= g.MaxCols(); ++c) {
            w = std::max(w, static_cast<double>(static_cast<int>(g.textWidth(c)) + 4));
            g.setColWidth(c, w);
        }
        g.setColWidth(0, static_cast<int>(g.textWidth(0)) + 4);
        setLocked(g, 0, 1, s + 1, f + 2, true);
        // Position 9 is "Review all Scenarios". runWhatif calls this method after LoadWIForecasts,
        // so this selection replaces the one made there.
        if (QTreeWidgetItem* all = node(*TreeView2, 9)) TreeView2->setCurrentItem(all);
        g.setRedraw(true);
    } catch (const forms::RuntimeError& error) {
        trap(proc, error);
    }
}

// Fills the grid with the light model's original future values, one series per column: heading in
// row 0, name in row 1, values from row 2. For the base case it leaves room that LoadOrgFctsFVs
// fills: column 1 for the forecasts and two rows at the foot. Twelve values give 15 rows there and
// 13 otherwise.
void frmtamberly::LoadFutureValues() {
    const QString proc = QStringLiteral("LoadFutureValues");
    setContext(proc);
    const WorkbenchData& d = wbData();
    SpreadGrid& g = *fpWhatIfValues;
    try {
        clearGrid(g);
        const QTreeWidgetItem* current = TreeView2->currentItem();
        // `current` is tested first, since with nothing selected a node that is not found would
        // compare equal to it.
        const bool baseCase = current && current == node(*TreeView2, 2);
        const LightModelInputs inputs = lightModelInputs(d);
        // Without a light model the grid stays cleared, at its old size.
        if (inputs.series.empty()) return;
        const int n = static_cast<int>(inputs.series.size());
        const int shift = baseCase ? 1 : 0;
        g.setMaxCols(n + shift);
        g.setMaxRows(inputs.longest() + (baseCase ? 3 : 1));
        const int observations = vxmain().objSeriesProperties().NumberOfObservations();
        for (int i = 1; i <= n; ++i) {
            const LightModelSeries& series = inputs.series[static_cast<std::size_t>(i - 1)];
            g.setCellText(i + shift, 1, series.name);
            g.setCellText(i + shift, 0, QStringLiteral("ORIGINAL FVs"));
            for (int k = 1; k <= static_cast<int>(series.future.size()); ++k) {
                g.setCellText(i + shift, k + 1, QString::number(series.future[static_cast<std::size_t>(k - 1)], 'g', 15));
                // Each series writes the same label for the same k, so the longest one labels all
                // the value rows.
                g.setCellText(0, k + 1, periodOf(observations + k));
            }
        }
        centredText(g, 1, 1, g.MaxCols());
        numberCells(g, 1 + shift, 2, g.MaxCols(), inputs.longest() + 1);
        if (!baseCase) g.setCellText(0, 1, QStringLiteral("  "));
        g.setColWidth(0, periodOf(observations + 1).remove(QLatin1Char('/')).size() + 3);
        g.setCol(1);
    } catch (const forms::RuntimeError& error) {
        trap(proc, error);
    }
}

// Completes the base case view with the original forecasts and their sum. The "Spreadsheet" node
// of the base case should be current, because that is how LoadFutureValues knows to keep column 1
// and the last two rows free.
void frmtamberly::LoadOrgFctsFVs() {
    const QString proc = QStringLiteral("LoadOrgFctsFVs");
    setContext(proc);
    SpreadGrid& g = *fpWhatIfValues;
    try {
        setLocked(g, 0, 1, g.MaxCols(), g.MaxRows(), false);
        g.setRedraw(false);
        LoadFutureValues();
        // LoadFutureValues has put its own name into the context.
        setContext(proc);
        // LoadFutureValues may have returned early without sizing the grid.
        if (g.MaxCols() < 1) g.setMaxCols(1);
        g.setCellText(1, 0, QStringLiteral("ORIGINAL FCSTS"));
        // A lower-limit column, when present, stands before the forecasts and moves them from
        // column 2 to 3.
        const bool limits = fpForecast->cellText(2, 1).startsWith(QLatin1String("Lower"));
        const int col = limits ? 3 : 2;
        g.setCellText(1, 1, fpForecast->cellText(col, 1).trimmed());
        const int rows = g.MaxRows();
        g.setCellText(0, 1, QStringLiteral("  "));
        g.setCellText(0, 0, QStringLiteral("BY/BP"));
        g.setCellText(0, rows - 1, QStringLiteral("  "));
        g.setCellText(0, rows, QStringLiteral("SUM"));
        forms::DoEvents();
        // Rows match one to one from row 2 on; the copy stops above the blank and sum rows, at row
        // 13 of 15.
        for (int r = 2; r <= fpForecast->MaxRows() && r <= rows - 2; ++r) g.setCellText(1, r, fpForecast->cellText(col, r));
        writeSum(g, 1, 2, rows - 2, rows);
        centredText(g, 1, 1, g.MaxCols());
        numberCells(g, 1, 2, g.MaxCols(), rows);
        fitWidths(g, 4);
        setLocked(g, 0, 1, g.MaxCols(), rows, true);
        g.setLockBackColor(kLockGrey);
        g.setLockForeColor(0);
        g.setRedraw(true);
    } catch (const forms::RuntimeError& error) {
        // Drawing may be off when the error arrives, and the grid would stay frozen without this.
        g.setRedraw(true);
        trap(proc, error);
    }
}

// Fills the grid that runWhatif reads through readScenarioGrid. That reader takes row 0 as the
// heading and the values from row 1, so the names are in row 0 here, one row higher than in
// LoadFutureValues.
void frmtamberly::LoadWIValues() {
    const QString proc = QStringLiteral("LoadWIValues");
    setContext(proc);
    const WorkbenchData& d = wbData();
    SpreadGrid& g = *fpSpecifiedValues;
    try {
        // The corner text marks a grid already filled: later calls return here and keep the
        // person's edits.
        if (g.cellText(0, 0).trimmed() == QLatin1String("BY/BP")) return;
        g.setCellText(0, 0, QStringLiteral("BY/BP"));
        const LightModelInputs inputs = lightModelInputs(d);
        if (inputs.series.empty()) return;
        const int n = static_cast<int>(inputs.series.size());
        g.setMaxCols(n);
        // Shorter series end in empty cells, where readScenarioGrid ends the column.
        g.setMaxRows(inputs.longest());
        const int observations = vxmain().objSeriesProperties().NumberOfObservations();
        for (int i = 1; i <= n; ++i) {
            const LightModelSeries& series = inputs.series[static_cast<std::size_t>(i - 1)];
            g.setCellText(i, 0, series.name);
            for (int k = 1; k <= static_cast<int>(series.future.size()); ++k) {
                g.setCellText(i, k, QString::number(series.future[static_cast<std::size_t>(k - 1)], 'g', 15));
                g.setCellText(0, k, periodOf(observations + k));
            }
        }
        numberCells(g, 1, 1, n, g.MaxRows());
        fitWidths(g, 4);
        g.setCol(1);
    } catch (const forms::RuntimeError& error) {
        trap(proc, error);
    }
}

// Shows a stored scenario beside the original future values: LoadFutureValues fills the left
// columns, then each series gets a new column at the right, filled from the scenario file.
void frmtamberly::LoadAllSpecifiedValues() {
    const QString proc = QStringLiteral("LoadAllSpecifiedValues");
    setContext(proc);
    const WorkbenchData& d = wbData();
    SpreadGrid& g = *fpWhatIfValues;
    try {
        LoadFutureValues();
        setContext(proc);
        const int widest = g.cellText(1, 0).size();
        const int shown = d.iScenarioShown;
        const QStringList items =
            readScenarioItems(forms::appFile(QStringLiteral("WhatIf") + QString::number(shown) + QStringLiteral(".WI")));
        const LightModelInputs inputs = lightModelInputs(d);
        int next = 0;
        const int n = static_cast<int>(inputs.series.size());
        for (int i = 1; i <= n; ++i) {
            g.setMaxCols(g.MaxCols() + 1);
            const int col = g.MaxCols();
            g.setCellText(col, 0, QStringLiteral("WHATIF") + QString::number(shown) + QStringLiteral(" FV's"));
            // One item for the name and one for each value. With two series of 12 values, k is 13:
            // items 0 to 12 go to the first series and 13 to 25 to the second.
            const int k = static_cast<int>(inputs.series[static_cast<std::size_t>(i - 1)].future.size()) + 1;
            if (g.MaxRows() < k) g.setMaxRows(k);
            for (int r = 1; r <= k; ++r) {
                // A file with fewer items than the light model calls for ends the load here;
                // columns already filled stay.
                if (next >= items.size()) throw forms::RuntimeError(forms::ERR_INPUT_PAST_END);
                g.setCellText(col, r, items[next++]);
            }
        }
        centredText(g, 1, 1, g.MaxCols());
        numberCells(g, 1, 2, g.MaxCols(), g.MaxRows());
        double w = widest;
        for (int c = 0; c <= g.MaxCols(); ++c) {
            w = std::max(w, static_cast<double>(static_cast<int>(g.textWidth(c)) + 5));
            g.setColWidth(c, w);
        }
        setLocked(g, 0, 1, g.MaxCols(), g.MaxRows(), true);
        g.setCol(1);
    } catch (const forms::RuntimeError& error) {
        trap(proc, error);
    }
}
