// The differences of the series chosen in the historical plot window:
// cGraph.PlotDifferences draws them as lines by period, DrawDiffScatter
// the first series' differences against the second's as points.
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include <algorithm>
#include "common/foundation/workbench_data.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/graph_fill.h"
#include "workbench/graph/plot_selection.h"

namespace {

// Series and t both count from 0. The negative checks come before the casts to size_t, which would
// turn -1 into a huge index.
double difference(int series, int t) {
    const auto& rows = plotSelection().dDiffValues;
    if (series < 0 || series >= static_cast<int>(rows.size()) || t < 0 ||
        t >= static_cast<int>(rows[static_cast<std::size_t>(series)].size()))
        throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
    return rows[static_cast<std::size_t>(series)][static_cast<std::size_t>(t)];
}

// A value range of at least 0.01, as the drawing widens a flat one.
void widenFlat(double& max, double& min, bool lowerToo) {
    // A flat range of 5 to 5 becomes 5 to 5.01, or 4.99 to 5.01 with `lowerToo`. The maximum is
    // taken from the old minimum, so it must be set before the minimum moves.
    if (max - min >= 0.01) return;
    max = min + 0.01;
    if (lowerToo) min -= 0.01;
}

}  // namespace

void cGraph::PlotDifferences(GraphFill& fill) {
    const PlotSelection& selection = plotSelection();
    // With bPlotOption set, the control and the value range stay untouched.
    if (selection.bPlotOption) return;
    const int start = wbData().iDiffStart;
    fill.start();
    const int rows = ActualsGrid->MaxRows();
    QStringList names;
    for (int s = 0; s < NumberofPlotSeries; ++s) {
        names << selection.SelSer.value(s).trimmed();
        for (int t = start; t <= rows - 1; ++t) {
            // Points count from 1 while t counts from 0. With start 12 and 48 rows, t runs from 12
            // to 47 and fills points 1 to 36, labelled as periods 13 to 48.
            const int p = t + 1 - start;
            fill.value(s + 1, p, difference(s, t));
            fill.label(p, t + 1);
        }
    }
    // Must follow the loop, because fill.value widens the range point by point.
    widenFlat(mvarMaxValue, mvarMinValue, true);
    for (int s = 0; s < names.size(); ++s) {
        // A series without a name keeps its set number but gets no legend text, so the later
        // legends still match their sets.
        if (names[s].isEmpty()) continue;
        fill.graph.setThisSet(s + 1);
        fill.graph.setLegendText(names[s] + QStringLiteral(" Diff."));
    }
}

void cGraph::DrawDiffScatter() {
    GraphControl& graph = *CtrolGraphRefObj;
    const PlotSelection& selection = plotSelection();
    const int start = wbData().iDiffStart;
    // The same span as in PlotDifferences: 48 rows and start 12 give 36 points.
    const int n = ActualsGrid->MaxRows() - start;
    graph.resetAll();
    graph.setScatter(true);
    graph.setNumSets(1);
    graph.setNumPoints(n);
    graph.setThisSet(1);
    graph.setColorData(4);
    // Reversed extremes, so that the first real value replaces both. The range is kept by hand
    // here because the scatter needs one for x as well as for y.
    mvarMaxValue = -999999999;
    mvarMinValue = 999999999;
    double xMax = -999999999, xMin = 999999999;
    for (int i = 0; i < n; ++i) {
        const double y = difference(0, start + i), x = difference(1, start + i);
        graph.setThisPoint(i + 1);
        // The exact comparison works because the mark is a whole number that a double holds
        // exactly.
        if (y == kMissingPoint) {
            graph.setNoData();
        } else {
            graph.setGraphData(y);
            mvarMaxValue = std::max(mvarMaxValue, y);
            mvarMinValue = std::min(mvarMinValue, y);
        }
        // A missing x is still handed to the control and is kept out of the axis range only.
        graph.setXValue(i + 1, x);
        if (x != kMissingPoint) {
            xMax = std::max(xMax, x);
            xMin = std::min(xMin, x);
        }
    }
    widenFlat(xMax, xMin, false);
    widenFlat(mvarMaxValue, mvarMinValue, false);
    graph.setYRange(mvarMaxValue, mvarMinValue);
    graph.setXRange(xMax, xMin);

    const clSeriesProperties& properties = vxmain().objSeriesProperties();
    const bool byDate = wbData().bGraphByDate;
    const QString first = byDate ? pointLabel(start + 1) : QStringLiteral("1");
    const QString last = byDate ? pointLabel(properties.NumberOfObservations()) : QString::number(properties.NumberOfObservations());
    graph.setGraphTitle(QStringLiteral("Differences  Periods From ") + first + QStringLiteral(" To ") + last +
                        QStringLiteral("(Seasonality:") + QString::number(properties.Seasonality()) + QLatin1Char(')'));
    // The titles follow the roles in the loop: the second chosen series gives x, the first gives
    // y.
    graph.setBottomTitle(selection.SelSer.value(1).trimmed() + QStringLiteral(" Series"));
    graph.setLeftTitle(selection.SelSer.value(0).trimmed() + QStringLiteral(" Series"));
    graph.drawGraph();
}
