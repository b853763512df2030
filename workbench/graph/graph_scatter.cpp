// The scatter road of cGraph.DrawGraph: the historical plot of the first
// chosen series (vertical) against the second (horizontal), as points.
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/graph/plot_series.h"

namespace {

// The bounds start crossed, so the first value to arrive sets both, and max still below min after
// the loop means that no x value came in.
struct Range {
    double max = -999999999, min = 999999999;
    void widen(double v) {
        // The missing mark is an ordinary number to the comparisons below, so it must be left out
        // or it would stretch the axis.
        if (v == kMissingPoint) return;
        if (v > max) max = v;
        if (v < min) min = v;
    }
};

}  // namespace

// The first series fills the points' y values and widens the member range behind mvarMaxValue and
// mvarMinValue, while the second fills the x values and widens the local Range. Returns false,
// with nothing drawn, when a series cannot be standardized.
bool cGraph::drawScatter() {
    GraphControl& graph = *CtrolGraphRefObj;
    const SpreadGrid& grid = *ActualsGrid;
    const int H = NumberofActualData;
    const bool standardized = plotSelection().sPlotStandardized == QLatin1String("True");
    graph.resetAll();
    graph.setScatter(true);
    graph.setNumSets(1);
    graph.setNumPoints(H);
    graph.setThisSet(1);
    graph.setColorData(4);
    plotSeriesNames_ = QStringList(6, QString());
    resetRange();
    Range x;
    for (int series = 0; series < NumberofPlotSeries; ++series) {
        const QString name = plotSeriesName(series, NumberofPlotSeries);
        const int col = columnOf(grid, name);
        // A series without a column is skipped before the subscript check, so its name stays empty
        // and it raises nothing even at index 6.
        if (col == 0) continue;
        // plotSeriesNames_ has six places, 0 to 5, so a seventh series found in the grid raises
        // the subscript error.
        if (series >= 6) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
        plotSeriesNames_[series] = name.trimmed();
        double mean = 0, sigma = 1;
        // The values 2, 4 and 6 give mean 4 and sigma 2, and are plotted as -1, 0 and 1. A third
        // or later series that fails here refuses the whole graph, though it is never drawn.
        if (standardized && !standardization(grid, col, H, mean, sigma)) {
            refuseStandardization();
            // Scatter mode was set above, before the series were examined, so it has to be taken
            // back on this way out.
            graph.setScatter(false);
            return false;
        }
        if (series > 1) continue;  // examined for the standardization alone
        for (int r = 1; r <= H; ++r) {
            const double raw = grid.cellValue(col, r);
            const double v = standardized ? (raw - mean) / sigma : raw;
            if (series == 0) {
                graph.setThisPoint(r);
                graph.setGraphData(v);
                widenRange(v);
            } else {
                graph.setXValue(r, v);
                x.widen(v);
            }
        }
    }
    if (x.max < x.min) x.max = x.min = 0;  // one series: every point at x = 0
    graph.setYRange(mvarMaxValue, mvarMinValue);
    graph.setXRange(x.max, x.min);

    const clSeriesProperties& properties = vxmain().objSeriesProperties();
    const auto periodText = [this](int q) { return wbData().bGraphByDate ? pointLabel(q) : QString::number(q); };
    const QString periods = QStringLiteral("Periods From ") + periodText(1) + QStringLiteral(" To ") +
                            periodText(properties.NumberOfObservations()) + QStringLiteral("(Seasonality:") +
                            QString::number(properties.Seasonality()) + QLatin1Char(')');
    graph.setGraphTitle(standardized ? QStringLiteral("Standardized Values are indicated  ((X - Mean)/SIGMA)  ") + periods
                                     : periods);
    graph.setBottomTitle(plotSeriesNames_[1] + QStringLiteral(" Series"));
    graph.setLeftTitle(plotSeriesNames_[0] + QStringLiteral(" Series"));
    graph.drawGraph();
    return true;
}
