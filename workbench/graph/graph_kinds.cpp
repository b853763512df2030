// The kind dispatch of cGraph.DrawGraph, with the actual, fitted and
// forecast graphs and the line graph of the historical values; the kinds
// of the run's results are in graph_result_kinds.
#include <cmath>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/graph_counts.h"
#include "workbench/graph/graph_fill.h"
#include "workbench/graph/graph_result_kinds.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/graph/plot_series.h"

// One selection for the whole program, made on the first call and handed out by reference: what
// one graph changes in it, such as switching standardizing off, the next graph sees.
PlotSelection& plotSelection() {
    static PlotSelection selection;
    return selection;
}

namespace {


// With 12 forecasts, 36 lines mean limits and 12 mean none. With no forecasts both sides are 0 and
// the result is true.
bool withLimits(const cGraph& g) { return g.NumberofForecastLines == static_cast<int16_t>(3 * g.NumberofForecastData); }

// Forecast point i = offset + k: the forecast alone, or upper, forecast, lower from `first` on.
void forecastPoint(GraphFill& fill, int first, int i, int k, bool limits) {
    // The order upper, forecast, lower fixes the set numbers; with first = 2 the forecast is set 3
    // with limits and set 2 without. The sets touched here must match those in emptyForecastSets
    // and joinForecastSets.
    if (limits) {
        fill.value(first, i, fill.upper(k));
        fill.value(first + 1, i, GraphFill::forecast(k));
        fill.value(first + 2, i, fill.lower(k));
    } else {
        fill.value(first, i, GraphFill::forecast(k));
    }
}

// Empty points of the forecast sets at a historical point.
void emptyForecastSets(GraphFill& fill, int first, int i, bool limits) {
    fill.empty(first, i);
    if (limits) {
        fill.empty(first + 1, i);
        fill.empty(first + 2, i);
    }
}

// The forecast sets from `first` on go on from the last point of set 1, the
// history, as a forecaster reads them.
void joinForecastSets(GraphFill& fill, int first, bool limits) {
    // With first = 2 this covers sets 2 to 4 with limits, and set 2 alone without.
    for (int s = first; s <= first + (limits ? 2 : 0); ++s) {
        fill.graph.setThisSet(s);
        fill.graph.setJoinedTo(1);
    }
}

// Actuals (or fitted values) then forecasts: set 1 over the history, sets
// 2.. over the forecasts.
void historyThenForecasts(GraphFill& fill, int history, double (*historical)(int)) {
    // Does not clear the control, so callers run fill.start() first. With history = 36 and 12
    // forecasts, points 37 to 48 take forecasts 1 to 12. `historical` gets the same 1-based index
    // as the point.
    const bool limits = withLimits(fill.g);
    const int points = add16(history, fill.g.NumberofForecastData);
    for (int i = 1; i <= points; ++i) {
        if (i <= history) {
            fill.value(1, i, historical(i));
            fill.label(i, i);
            emptyForecastSets(fill, 2, i, limits);
        } else {
            fill.empty(1, i);
            fill.label(i, i);
            forecastPoint(fill, 2, i, i - history, limits);
        }
    }
    joinForecastSets(fill, 2, limits);
}

void actualsAndFit(GraphFill& fill) {
    fill.start();
    for (int i = 1; i <= fill.g.NumberofActualData; ++i) {
        fill.value(1, i, GraphFill::actual(i));
        // Start-up values come back as NaN, which fill.value turns into empty points, so the
        // fitted line begins later than the actuals.
        fill.value(2, i, GraphFill::fitted(i));
        fill.label(i, i);
    }
}

// No forecasts: the last H rows of the output series, read from the grid.
void actualsFromGrid(GraphFill& fill) {
    fill.start();
    SpreadGrid& grid = *fill.g.ActualsGrid;
    const int observations = vxmain().objSeriesProperties().NumberOfObservations();
    const int H = fill.g.NumberofActualData;
    for (int i = 1; i <= H; ++i) {
        // With 60 observations and H = 24 this reads rows 37 to 60 into points 1 to 24.
        fill.value(1, i, grid.cellValue(1, observations - H + i));
        fill.label(i, i);
    }
}

void actualsFitAndForecasts(GraphFill& fill) {
    fill.start();
    const bool limits = withLimits(fill.g);
    // The fitted count, not the number of actuals, sets where history ends and forecasts begin.
    const int F = fill.g.NumberofFittedData;
    const int points = add16(F, fill.g.NumberofForecastData);
    for (int i = 1; i <= points; ++i) {
        if (i <= F) {
            fill.value(1, i, GraphFill::actual(i));
            fill.value(2, i, GraphFill::fitted(i));
            fill.label(i, i);
            emptyForecastSets(fill, 3, i, limits);
        } else {
            fill.empty(1, i);
            fill.empty(2, i);
            fill.label(i, i);
            forecastPoint(fill, 3, i, i - F, limits);
        }
    }
    // The forecasts start at set 3 here, after the fit, yet they still join set 1, the actuals.
    joinForecastSets(fill, 3, limits);
}

}  // namespace

// Fills two sets, actuals and forecasts, whether or not the run has limits. A runtime error is
// reported here and not passed on, and the message box is released on both paths.
void cGraph::SetActForeNL() {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("cGraph"), QStringLiteral("SetActForeNL"));
    Trace(QStringLiteral("cGraph"), QStringLiteral("SetActForeNL"), QStringLiteral("Entering DrawGraph "));
    try {
        GraphFill fill{*this, *CtrolGraphRefObj};
        fill.start();
        const int H = NumberofActualData;
        const int points = add16(H, NumberofForecastData);
        for (int i = 1; i <= points; ++i) {
            if (i <= H) {
                fill.value(1, i, GraphFill::actual(i));
                fill.label(i, i);
                fill.empty(2, i);
            } else {
                fill.empty(1, i);
                fill.label(i, i);
                fill.value(2, i, GraphFill::forecast(i - H));
            }
        }
        joinForecastSets(fill, 2, false);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        m.bExit = true;
    }
    m.releaseMsgBox();
}

// Fills the sets of the selected kind; false when the drawing is to end here.
bool cGraph::drawKind() {
    MainModule& m = vxmain();
    // Splits gActFore into two graphs: at 0 the grid rows are drawn alone, above 0 the history is
    // followed by forecasts.
    const int F1 = wbData().iMOdelP(1);
    GraphFill fill{*this, *CtrolGraphRefObj};
    // Used by the kinds that show forecasts or cleansed data. It must run after set 1 is filled,
    // since the letters sit on its points. bExit is cleared first so that the result tells of
    // WriteIntvnLabels alone.
    const auto interventions = [this, &m] {
        m.bExit = false;
        WriteIntvnLabels();
        return !m.bExit;
    };
    // The tests run in order and the first match returns, so with several flags set the earlier
    // kind wins. A kind whose extra condition fails falls through to the tests below.
    if (F1 > 0 && gActForeNL) {
        SetActForeNL();
        // SetActForeNL has put its own name in the error context; this puts DrawGraph back for
        // what follows.
        m.setContext(QStringLiteral("cGraph"), QStringLiteral("DrawGraph"));
        return interventions();
    }
    if (F1 == 0 && gActFit) {
        actualsAndFit(fill);
        return true;
    }
    if (F1 == 0 && gActFore) {
        actualsFromGrid(fill);
        return true;
    }
    if (F1 > 0 && gActFore) {
        // Needed here because historyThenForecasts does not clear the control itself.
        fill.start();
        historyThenForecasts(fill, NumberofActualData, &GraphFill::actual);
        return interventions();
    }
    if (gFitFore) {
        fill.start();
        historyThenForecasts(fill, NumberofFittedData, &GraphFill::fitted);
        return interventions();
    }
    if (gActFitFore) {
        actualsFitAndForecasts(fill);
        return interventions();
    }
    if (gActOutAdj) {
        cleansedData(fill);
        return interventions();
    }
    if (gRes) {
        residuals(fill);
        return true;
    }
    if (gActRes) {
        actualsAndResiduals(fill);
        return true;
    }
    if (gACF || gACF1 || gPACF || gPACF1) {
        // The flag pairs pick file and block: gACF reads block 1 and gPACF block 2 of .ACF, gACF1
        // and gPACF1 the same blocks of .AC1. The file is named after the header of column 1.
        const QString extension = gACF || gPACF ? QStringLiteral(".ACF") : QStringLiteral(".AC1");
        const QString output = ActualsGrid->cellText(1, 0).trimmed();
        confidenceLevel_ = correlations(fill, forms::appFile(output + extension), gACF || gACF1 ? 1 : 2);
        return true;
    }
    // Besides the flag, this needs a model and at least one retained value.
    if (F1 >= 1 && gRDFore && m.objSeriesProperties().NumberOfRetainedValues >= 1) {
        retainedAndForecasts(fill);
        return true;
    }
    if (gForecasts) {
        forecasts(fill, wbData().dForecasts);
        // Other controls keep the range as filled; the adjustment below is for Graph4 alone.
        if (CtrolGraphRefObj->objectName() != QLatin1String("Graph4")) return true;
        // The adjustable graph: nothing to show at all, or room around the forecasts.
        if (mvarMaxValue == 0 && mvarMinValue == 0) return false;
        // For positive forecasts from 80 to 100 the range becomes 40 to 200. A minimum of 0 stays
        // 0.
        mvarMaxValue *= 2;
        mvarMinValue -= 0.5 * mvarMinValue;
        return true;
    }
    if (gFV) {
        futureValues(fill, *FutureValuesGrid, NumberofFVRows);
        return true;
    }
    if (gPlotHistData && NumberofPlotSeries > 0) {
        plotHistoricalLines(fill);
        return true;
    }
    if (gPlotForeFV && NumberofPlotSeries > 0) {
        PlotForeFV(fill);
        return true;
    }
    if (gPlotDifferences && !gPlotHistData && NumberofPlotSeries > 0) {
        PlotDifferences(fill);
        return true;
    }
    if (gWIForecasts) {
        forecasts(fill, wbData().dWhatIfForecasts);
        if (m.bTrace) Trace(QStringLiteral("cGraph"), QStringLiteral("DrawGraph"), QStringLiteral("Return to TreeView2 "));
        return true;
    }
    if (gWIAllForecasts) {
        // The grid pointer may be null, and it is checked before it is dereferenced.
        if (!WIForecastsGrid) throw forms::RuntimeError(forms::ERR_OBJECT_NOT_SET);
        allScenarios(fill, *WIForecastsGrid);
        return true;
    }
    // No kind matched: nothing was filled, but the drawing still goes on.
    return true;
}

void cGraph::plotHistoricalLines(GraphFill& fill) {
    PlotSelection& selection = plotSelection();
    SpreadGrid& grid = *ActualsGrid;
    const int H = NumberofActualData;
    // Starts from six empty names, so none is left over from an earlier plot. The index is the set
    // number less one.
    plotSeriesNames_ = QStringList(6, QString());
    fill.start();
    bool standardized = selection.sPlotStandardized == QLatin1String("True");
    for (int series = 0; series < NumberofPlotSeries; ++series) {
        const QString name = plotSeriesName(series, NumberofPlotSeries);
        const int col = columnOf(grid, name);
        // A series without a column is passed over; its set stays unfilled and its name empty,
        // while the others keep their set numbers.
        if (col == 0) continue;
        if (series >= 6) throw forms::RuntimeError(9);
        plotSeriesNames_[series] = name.trimmed();
        double mean = 0, sigma = 1;
        if (standardized && !standardization(grid, col, H, mean, sigma)) {
            // The nested call starts over from fill.start(), which removes series already drawn
            // standardized. It relies on the selection no longer reading "True" after the refusal;
            // otherwise the same series would fail again. The return keeps this outer pass from
            // drawing on top.
            refuseStandardization();
            plotHistoricalLines(fill);  // again, the values as they are
            return;
        }
        // Standardized values stop at H, the rows the mean and sigma were taken from; raw values
        // fill as many points as the control has.
        const int points = standardized ? H : fill.graph.NumPoints();
        for (int p = 1; p <= points; ++p) {
            const double x = grid.cellValue(col, p);
            // With mean 100 and sigma 20, a value of 130 is plotted as 1.5.
            fill.value(series + 1, p, standardized ? (x - mean) / sigma : x);
            fill.label(p, p);
        }
        if (NumberofPlotSeries == 1) break;
    }
}
