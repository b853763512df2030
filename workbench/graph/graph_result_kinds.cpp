/*
 * Fills the graph's sets with the values and point labels of the result kinds: cleansed data,
 * residuals, correlations, retained data, forecasts, scenarios and future values. The fills call
 * start() on the GraphFill they are given before writing through it, and take their counts from
 * its cGraph. The set numbers used here are a contract with legends() and WritePointInfo, which
 * name and read back the same sets. GraphParameters normally sets the number of sets and points
 * beforehand; correlations and a lone forecast adjust it themselves. futureValueColumns() is
 * shared with the layout and the legends so that all three agree on the sets.
 */
#include "workbench/graph/graph_result_kinds.h"

#include <QLocale>
#include <cmath>

#include "common/foundation/periods.h"
#include "platform/forms/runtime_error.h"

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/correlation_file.h"
#include "workbench/graph/graph_counts.h"
#include "workbench/graph/graph_fill.h"

namespace {

// Must agree with the test in legends(), or the names would land on the wrong sets.
bool withLimits(const cGraph& g) { return g.NumberofForecastLines == static_cast<int16_t>(3 * g.NumberofForecastData); }

bool isAdjustable(const GraphControl& graph) { return graph.objectName() == QLatin1String("Graph4"); }

// Actuals in set 1 and `second(i)` in set 2 over the H historical points.
void actualsWith(GraphFill& fill, double (*second)(int)) {
    fill.start();
    for (int i = 1; i <= fill.g.NumberofActualData; ++i) {
        fill.value(1, i, GraphFill::actual(i));
        fill.label(i, i);
        fill.value(2, i, second(i));
    }
}

double adjusted(int i) { return element(wbData().dAdjusted, i); }
double residual(int i) { return element(wbData().dResiduals, i); }

// A lone forecast is drawn over five points, the four after it empty.
void widenLoneForecast(GraphFill& fill) {
    // Runs after the forecast has been written to point 1. The count is set here because a layout
    // for one forecast may have asked for a single point only.
    if (fill.g.NumberofForecastData != 1) return;
    fill.graph.setNumPoints(5);
    for (int set = 1; set <= fill.graph.NumSets(); ++set)
        for (int p = 2; p <= 5; ++p) fill.empty(set, p);
}

}  // namespace

// The result is how many points apart the labels stand. Up to 44 points the steps are fixed;
// beyond that about 16 labels remain: 100 points give 6.25 and so 6, while 72 give 4.5, which goes
// to 4.
int wideLabelSpacing(int points) {
    if (points <= 24) return 1;
    if (points <= 34) return 2;
    if (points <= 44) return 3;
    return static_cast<int>(std::nearbyint(points / 16.0));  // halves to even
}

void cleansedData(GraphFill& fill) { actualsWith(fill, &adjusted); }

void actualsAndResiduals(GraphFill& fill) { actualsWith(fill, &residual); }

void residuals(GraphFill& fill) {
    fill.start();
    const int16_t R = add16(fill.g.NumberofResiduals, 0);
    for (int i = 1; i <= R; ++i) {
        fill.value(1, i, residual(i));
        fill.label(i, i);
    }
}

// Returns the level text read with the block. The file decides the number of lags, so points and
// sets are set here, before the label spacing is worked out from them.
QString correlations(GraphFill& fill, const QString& path, int block) {
    fill.start();
    const CorrelationBlock c = readCorrelationBlock(path, block);
    GraphControl& graph = fill.graph;
    graph.setNumPoints(c.lags);
    graph.setNumSets(3);
    graph.setLabelEvery(wideLabelSpacing(graph.NumPoints()));
    for (int k = 1; k <= c.lags; ++k) {
        // Half the width of the band, drawn as +edge in set 3 and -edge in set 1. A standard error
        // of 0.1 and a multiplier of 1.96 give a band from -0.196 to 0.196. The vectors are
        // 0-based, the lags start at 1.
        const double edge = c.standardError[static_cast<std::size_t>(k - 1)] * c.multiplier;
        fill.value(2, k, c.correlation[static_cast<std::size_t>(k - 1)]);
        graph.setLabelText(k, QString::number(k));
        fill.value(3, k, edge);
        fill.value(1, k, -edge);
    }
    // A correlation is read from zero at its lag: spikes, the band as lines.
    graph.setThisSet(2);
    graph.setSpikes(true);
    return c.level;
}

void retainedAndForecasts(GraphFill& fill) {
    fill.start();
    const cGraph& g = fill.g;
    const SpreadGrid& retained = *g.RetainedDataGrid;
    const bool limits = withLimits(g);
    for (int i = 1; i <= g.NumberofForecastData; ++i) {
        // A row the retained grid leaves empty has no value to compare.
        if (retained.cellText(1, i).trimmed().isEmpty())
            fill.empty(1, i);
        else
            fill.value(1, i, retained.cellValue(1, i));
        // The labels continue after the actuals, so row 1 is labelled as the first period that
        // follows them.
        fill.labelAfter(i, g.NumberofActualData);
        if (limits) {
            fill.value(2, i, fill.upper(i));
            fill.value(3, i, GraphFill::forecast(i));
            fill.value(4, i, fill.lower(i));
        } else {
            fill.value(2, i, GraphFill::forecast(i));
        }
    }
}

void forecasts(GraphFill& fill, const tamberly::Vec1<double>& values) {
    fill.start();
    const cGraph& g = fill.g;
    const int n = g.NumberofForecastData;
    const bool adjustable = isAdjustable(fill.graph);
    // Graph4 shows the forecasts alone, even when `values` also holds limits.
    const bool limits = !adjustable && withLimits(g);
    for (int k = 1; k <= n; ++k) {
        fill.labelAfter(k, g.NumberofActualData);
        if (limits) {
            // `values` holds three runs of n: forecasts, lower limits, upper limits. With n = 12,
            // the first point takes its upper limit from element 25, its forecast from 1 and its
            // lower limit from 13.
            fill.value(1, k, element(values, 2 * n + k));
            fill.value(2, k, element(values, k));
            fill.value(3, k, element(values, n + k));
        } else {
            fill.value(1, k, element(values, k));
        }
    }
    widenLoneForecast(fill);
}

void allScenarios(GraphFill& fill, const SpreadGrid& grid) {
    cGraph& g = fill.g;
    int16_t year = 0, period = 0;
    // Moves the graph's own start to the period after the last actual. That is why the labels
    // below use an offset of 0, and why WritePointInfo dates scenario points without adding the
    // actuals.
    EndPeriod(g.BegYear, g.BegPeriod, g.SSeasonality, add16(g.NumberofActualData, 1), year, period);
    g.BegYear = year;
    g.BegPeriod = period;
    fill.start();
    for (int k = 1; k <= g.NumberofForecastData; ++k) {
        fill.labelAfter(k, 0);
        for (int s = 1; s <= fill.graph.NumSets(); ++s) {
            bool number = false;
            // Cells are read in the user's locale. An empty or non-numeric cell raises a type
            // mismatch and ends the fill, leaving the sets written so far in place.
            const double v = QLocale().toDouble(grid.cellText(s, k).trimmed(), &number);
            if (!number) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
            fill.value(s, k, v);
        }
    }
}

std::vector<int> futureValueColumns(const SpreadGrid& grid) {
    std::vector<int> columns;
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        // The DATE column ends the value columns, and hidden ones are skipped without leaving a
        // gap. If column 2 is hidden and DATE is column 4, the result is 1 and 3, drawn as sets 1
        // and 2.
        if (grid.cellText(c, 0).trimmed() == QLatin1String("DATE")) break;
        if (!grid.isColumnHidden(c)) columns.push_back(c);
    }
    return columns;
}

void futureValues(GraphFill& fill, const SpreadGrid& grid, int rows) {
    fill.start();
    const int observations = vxmain().objSeriesProperties().NumberOfObservations();
    // Labels depend on the row alone, so they are written once, before the columns. They count on
    // from the observations of the whole series, not from the number of actuals drawn.
    for (int r = 1; r <= rows; ++r) fill.labelAfter(r, observations);
    const std::vector<int> columns = futureValueColumns(grid);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const int c = columns[k], set = static_cast<int>(k) + 1;
        for (int r = 1; r <= rows; ++r) {
            // An empty cell is a period without a value, not a zero.
            if (grid.cellText(c, r).trimmed().isEmpty())
                fill.empty(set, r);
            else
                fill.value(set, r, grid.cellValue(c, r));
        }
    }
    fill.graph.setLabelEvery(wideLabelSpacing(fill.graph.NumPoints()));
}
