/*
 * Writes points by first selecting a set and a point on the control, then storing the value there,
 * while the graph object collects the range. start() must come before the first value, or old
 * points and extremes would mix with new ones. Run values come from shared arrays through the
 * checked element().
 */
#include "workbench/graph/graph_fill.h"

#include <cmath>

#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "workbench/graph/graph_counts.h"

void GraphFill::value(int set, int point, double v) {
    if (std::isnan(v)) return empty(set, point);
    graph.setThisSet(set);
    graph.setThisPoint(point);
    graph.setGraphData(v);
    // Reads back the point selected just above, so the range follows what the control holds.
    g.widenRange(graph.GraphData());
}

void GraphFill::empty(int set, int point) {
    graph.setThisSet(set);
    graph.setThisPoint(point);
    graph.setGraphData(0);
    graph.setNoData();
}

void GraphFill::label(int point, int q) {
    graph.setLabelText(point, g.pointLabel(q));
    graph.setPointDate(point, g.pointDate(q));
}

void GraphFill::labelAfter(int point, int offset) {
    if (!wbData().bGraphByDate) return graph.setLabelText(point, QString::number(point));
    label(point, add16(offset, point));
}

void GraphFill::start() {
    graph.resetData();
    g.resetRange();
}

double GraphFill::actual(int i) {
    const WorkbenchData& d = wbData();
    // Series lie one after another: series 3 with 40 values each starts at element 81.
    return element(d.dHistDataCopy, (d.DataProp(1) - 1) * d.DataProp(5) + i);
}

double GraphFill::fitted(int i) {
    const WorkbenchData& d = wbData();
    return i <= d.startUpFits() ? std::nan("") : element(d.dFitted, i);
}

double GraphFill::forecast(int k) { return element(wbData().dForecasts, k); }

double GraphFill::lower(int k) const { return element(wbData().dForecasts, g.NumberofForecastData + k); }

// With 12 forecasts, elements 1 to 12 are forecasts, 13 to 24 lower and 25 to 36 upper limits.
double GraphFill::upper(int k) const { return element(wbData().dForecasts, 2 * g.NumberofForecastData + k); }
