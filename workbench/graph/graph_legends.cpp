// The legend texts of every set of every graph kind.
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/graph_result_kinds.h"

namespace {

// The control applies legend text to its current set, so the set has to be selected first. The
// selection stays on `set` afterwards.
void legend(GraphControl& graph, int set, const QString& text) {
    graph.setThisSet(set);
    graph.setLegendText(text);
}

// "Upper Limit", "Forecasts", "Lower Limit" from `first` on, or "Forecasts" alone.
void forecastLegends(GraphControl& graph, int first, bool limits) {
    // With limits, three sets are named from `first` on, in the order in which forecasts() and
    // retainedAndForecasts() write them. With `first` = 2 they are sets 2, 3 and 4.
    if (!limits) return legend(graph, first, QStringLiteral("Forecasts"));
    legend(graph, first, QStringLiteral("Upper Limit"));
    legend(graph, first + 1, QStringLiteral("Forecasts"));
    legend(graph, first + 2, QStringLiteral("Lower Limit"));
}

// A set per shown series column of the Future Values grid, named by its header.
void futureValueLegends(GraphControl& graph, const SpreadGrid& grid) {
    // GraphParameters and futureValues() derive their sets from this same column list, so set k +
    // 1 is named after the column whose values it draws.
    const std::vector<int> columns = futureValueColumns(grid);
    for (std::size_t k = 0; k < columns.size(); ++k)
        legend(graph, static_cast<int>(k) + 1, grid.cellText(columns[k], 0).trimmed());
}

}  // namespace

void cGraph::legends() {
    GraphControl& graph = *CtrolGraphRefObj;
    const bool returned = wbData().iMOdelP(1) > 0;
    // The product is cut to 16 bits before the comparison, as withLimits() does for the fills.
    // Twelve forecasts with 36 lines have limits; with 12 lines they have none.
    const bool limits = NumberofForecastLines == static_cast<int16_t>(3 * NumberofForecastData);
    const QString actuals = QStringLiteral("Actuals"), fit = QStringLiteral("Fit");
    // A one-set graph is settled here, because most branches below write to set 2 or higher. A
    // kind not tested here, such as plain forecasts outside Graph4, keeps the legend text it has.
    if (graph.NumSets() == 1) {
        if (graph.objectName() == QLatin1String("Graph4"))
            legend(graph, 1, QStringLiteral("Adjustable Forecasts"));
        else if (gRes)
            legend(graph, 1, QStringLiteral("Residuals"));
        else if (gPlotHistData && NumberofPlotSeries == 1)
            legend(graph, 1, QString());
        else if (gFV)
            futureValueLegends(graph, *FutureValuesGrid);
        return;
    }
    // The first match wins. A flag that needs returned results falls through to the later tests
    // when there are none.
    if (!returned && gActFit) {
        legend(graph, 1, actuals);
        legend(graph, 2, fit);
    } else if (returned && gActForeNL) {
        legend(graph, 1, actuals);
        legend(graph, 2, QStringLiteral("Forecasts"));
    } else if (returned && gActFore) {
        legend(graph, 1, actuals);
        forecastLegends(graph, 2, limits);
    } else if (gFitFore) {
        legend(graph, 1, fit);
        forecastLegends(graph, 2, limits);
    } else if (gActFitFore) {
        legend(graph, 1, actuals);
        legend(graph, 2, fit);
        forecastLegends(graph, 3, limits);
    } else if (gActOutAdj) {
        legend(graph, 1, actuals);
        legend(graph, 2, QStringLiteral("Cleansed Data"));
    } else if (gActRes) {
        legend(graph, 1, actuals);
        if (graph.NumPoints() > 1) legend(graph, 2, QStringLiteral("Residuals"));
    } else if (gACF || gACF1 || gPACF || gPACF1) {
        // correlations() puts the correlations in set 2 and the band edges in sets 1 and 3. Only
        // set 1 gets the band's text, so the band is named once.
        legend(graph, 2, gACF || gACF1 ? QStringLiteral("ACF") : QStringLiteral("PACF"));
        legend(graph, 1, confidenceLevel_ + QStringLiteral("% Confidence Level"));
    } else if (gFV) {
        futureValueLegends(graph, *FutureValuesGrid);
    } else if (vxmain().objSeriesProperties().NumberOfRetainedValues >= 1 && returned && gRDFore) {
        legend(graph, 1, QStringLiteral("Retained Data"));
        forecastLegends(graph, 2, limits);
    } else if (gForecasts || gWIForecasts) {
        forecastLegends(graph, 1, limits);
    } else if (gWIAllForecasts) {
        legend(graph, 1, QStringLiteral("OriginalFcsts"));
        // Set 1 holds the original forecasts, so scenario numbers run one behind the sets: set 2
        // is "WhatIf1".
        for (int k = 2; k <= graph.NumSets(); ++k) legend(graph, k, QStringLiteral("WhatIf") + QString::number(k - 1));
    } else if (gPlotHistData && NumberofPlotSeries > 0) {
        // Both bounds are needed, since the name list may be shorter than the series count. A
        // series with an empty name leaves its set's text untouched.
        for (int k = 1; k <= NumberofPlotSeries && k <= plotSeriesNames_.size(); ++k)
            if (!plotSeriesNames_[k - 1].isEmpty()) legend(graph, k, plotSeriesNames_[k - 1]);
    }
}
