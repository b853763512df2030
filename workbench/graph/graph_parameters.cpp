// cGraph.GraphParameters: the kind's saved settings or default style, and
// the number of sets and points the drawing fills.
#include <QFileInfo>
#include <algorithm>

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
#include "platform/sys/file_lookup.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/graph_counts.h"
#include "workbench/graph/graph_result_kinds.h"
#include "workbench/graph/graph_styles.h"

namespace {

const QString kModule = QStringLiteral("cGraph");
const QString kProc = QStringLiteral("GraphParameters");

void trace(const QString& text) { Trace(kModule, kProc, text); }

// What the kind tests chose.
struct Layout {
    QString file;     // settings file of the kind; empty for the plot kinds
    int sets = 0;
    int points = 0;
    bool withPoints = true;   // the correlation kinds leave the point count alone
    bool message = false;     // the forecast lines fit no variant of the kind
    // Stays false when no kind matched; GraphParameters then leaves the control's settings and
    // counts as they are.
    bool chosen = false;
    std::vector<int> plotColours;  // plot kinds: colours by the set count
};

// Marks the layout as chosen, so that GraphParameters applies its counts even when the settings
// file cannot be loaded.
Layout fileKind(const char* file, int sets, int points) {
    Layout layout;
    layout.file = QLatin1String(file);
    layout.sets = sets;
    layout.points = points;
    layout.chosen = true;
    return layout;
}

Layout messageKind() {
    Layout layout;
    layout.message = true;
    layout.chosen = true;
    return layout;
}

// "without limits" when the lines equal the forecasts, "with" when three
// times, else the message.
Layout limitsKind(const cGraph& g, const char* without, const char* with, int setsWithout, int setsWith, int points) {
    // Twelve forecasts with 12 lines take `without`, with 36 lines `with`, and with 24 lines the
    // message. With no forecasts and no lines both tests would hold, and this first one decides.
    if (g.NumberofForecastLines == g.NumberofForecastData) return fileKind(without, setsWithout, points);
    if (g.NumberofForecastLines == 3 * g.NumberofForecastData) return fileKind(with, setsWith, points);
    return messageKind();
}

// The chosen kind, after its trace line.
Layout traced(const char* text, Layout layout) {
    trace(QLatin1String(text));
    return layout;
}

// The tests run in order and the first match wins, so their order matters when several flags are
// set. It changes nothing in the graph: it only reads `g` and the shared model data, writes trace
// lines and returns the layout for GraphParameters to apply.
Layout chooseKind(const cGraph& g, const QString& controlName, int futureRows) {
    const WorkbenchData& d = wbData();
    const int n = d.iMOdelP(1), r8 = d.iMOdelP(8);
    const int A = g.NumberofActualData, F = g.NumberofForecastData;
    const int fitted = g.NumberofFittedData;
    if (n > 0 && g.gActForeNL) return traced("Setting mvargActForeNL", fileKind("ACTFORE1.GSP", 2, add16(A, F)));
    if (n == 0 && g.gActFit) return traced("Setting mvargActFit", fileKind("ACTFIT.GSP", 2, A));
    // The limits variant also needs iMOdelP(8) to be three times iMOdelP(1). When it is not, the
    // test for n == 0 below cannot match either, and the search goes on with the remaining flags.
    if (n > 0 && g.gActFore && r8 == 3 * n) {
        trace("Setting mvargActFore");
        return g.NumberofForecastLines == 3 * F ? fileKind("ACTFORE2.GSP", 4, add16(A, F)) : messageKind();
    }
    if (n == 0 && g.gActFore) return traced("Setting mvargActFore", fileKind("ACT.GSP", 1, A));
    if (g.gFitFore) return traced("Setting mvargFitFore", limitsKind(g, "FITFORE1.GSP", "FITFORE2.GSP", 2, 4, add16(F, fitted)));
    if (g.gActFitFore) {
        trace("Setting mvargActFitFore");
        if (g.NumberofForecastLines == F) return fileKind("ACTFF1.GSP", 3, add16(A, F));
        return g.NumberofForecastLines == 3 * F ? fileKind("ACTFF2.GSP", 5, add16(F, fitted)) : messageKind();
    }
    if (g.gActOutAdj) return traced("Setting mvargActOutAdj", fileKind("ACTOUT.GSP", 2, g.NumberofAdjustedData));
    if (g.gRes) return traced("Setting mvargRes", fileKind("RES.GSP", 1, g.NumberofResiduals));
    if (g.gActRes) return traced("Setting mvargActRes", fileKind("ACTRES.GSP", 2, g.NumberofResiduals));
    if (g.gForecasts || g.gWIForecasts) {
        trace("Setting mvargForecasts Or mvargWIForecasts ");
        // Graph4 gets one set whatever the number of forecast lines; forecasts() makes the same
        // choice when it fills the graph, so the two must change together.
        if (controlName == QLatin1String("Graph4") || g.NumberofForecastLines == F) return fileKind("FORE1.GSP", 1, F);
        return g.NumberofForecastLines == 3 * F ? fileKind("FORE2.GSP", 3, F) : messageKind();
    }
    // Three sets: the correlations and the two edges of their band. The number of lags is known
    // only once correlations() has read its block, so the point count is set there and the 0 given
    // here is never applied.
    const auto correlation = [](const char* file) {
        Layout layout = fileKind(file, 3, 0);
        layout.withPoints = false;
        return layout;
    };
    if (g.gACF) return traced("Setting mvargACF", correlation("ACF.GSP"));
    if (g.gACF1) return traced("Setting mvargACF1", correlation("ACF1.GSP"));
    if (g.gPACF) return traced("Setting mvargPACF", correlation("PACF.GSP"));
    if (g.gPACF1) return traced("Setting mvargPACF1", correlation("PACF1.GSP"));
    if (g.gFV) {
        trace("Setting mvargFV");
        // One set per shown column before the DATE column. legends() and futureValues() use the
        // same list, which keeps counts, names and values in step.
        Layout layout = fileKind("FV.GSP", static_cast<int>(futureValueColumns(*g.FutureValuesGrid).size()), futureRows);
        layout.plotColours = futureValueColours(layout.sets);
        return layout;
    }
    if (n > 0 && g.gRDFore && vxmain().objSeriesProperties().NumberOfRetainedValues > 0) {
        trace("Setting mvargRDFore");
        return limitsKind(g, "RDFORE1.GSP", "RDFORE2.GSP", 2, 4, F);
    }
    // The kinds from here on have no settings file. The empty name gives them no style in
    // GraphParameters, so their look comes from `plotColours` where that is filled.
    Layout plot;
    plot.chosen = true;
    plot.points = A;
    if (g.gWIAllForecasts) {
        trace("Setting mvargWIAllForecasts");
        const double scenarios = d.dScenarioCount;
        // One set for the original forecasts and one per scenario: 4 scenarios need 5 sets.
        plot.sets = static_cast<int>(scenarios) + 1;
        // Above the threshold the set count is cut to what 6000 points allow, at most 20: 500
        // forecasts give 6000 / 500 = 12 sets, 100 forecasts give 20. The test F > 0 also guards
        // the division.
        if (F > 0 && F + scenarios > 6000) plot.sets = std::min(20, 6000 / F);
        plot.points = F;
        return plot;
    }
    // A selection of series is tested before the plain historical plot below, which would
    // otherwise match first and draw a single set.
    if (g.gPlotHistData && g.NumberofPlotSeries > 0) {
        plot.sets = g.NumberofPlotSeries;
        plot.plotColours = plotColours(plot.sets, false);
        return plot;
    }
    if (g.gPlotHistData) {
        trace("Setting mvargPlotHistData");
        plot.sets = 1;
        plot.plotColours = {4};
        return plot;
    }
    if (g.gPlotForeFV && g.NumberofPlotSeries > 0) {
        trace("Setting vargPlotForeFV");
        // Two sets per series, actuals then future values. WritePointInfo relies on this pairing:
        // sets 1 and 2 belong to the first series, 3 and 4 to the second.
        plot.sets = 2 * g.NumberofPlotSeries;
        plot.points = add16(A, F);
        // The list also limits how many sets GraphParameters colours: two for one series, the
        // first four for more.
        plot.plotColours = plot.sets == 2 ? std::vector<int>{4, 9} : std::vector<int>{4, 9, 11, 3};
        return plot;
    }
    if (g.gPlotDifferences && g.NumberofPlotSeries > 0) {
        trace("Setting mvargPlotDiffferences");
        plot.sets = g.NumberofPlotSeries;
        plot.points = g.ActualsGrid->MaxRows() - d.iDiffStart;
        plot.plotColours = plotColours(plot.sets, true);
        return plot;
    }
    return Layout{};
}

// The point count of a default style: FORE2 draws a lone forecast over five points.
int defaultPoints(const Layout& layout, const cGraph& g) {
    // With one forecast this gives five points, matching the widened graph that
    // widenLoneForecast() leaves; with none it stays 0.
    return layout.file == QLatin1String("FORE2.GSP") && g.NumberofForecastData <= 1 ? 5 * g.NumberofForecastData
                                                                                      : layout.points;
}

}  // namespace

void cGraph::GraphParameters() {
    MainModule& m = vxmain();
    m.setContext(kModule, kProc);
    trace(QStringLiteral("Entering GraphParameters "));
    try {
        GraphControl& graph = *CtrolGraphRefObj;
        // The row count is refreshed before chooseKind() receives it, because it becomes the point
        // count of the future values kind.
        if (gFV) NumberofFVRows = add16(FutureValuesGrid->MaxRows(), 0);
        const Layout layout = chooseKind(*this, graph.objectName(), NumberofFVRows);
        if (layout.message) {
            // Nothing in the graph has been touched yet, so it keeps its former sets and points.
            // This early return skips the release at the end of the method and therefore needs its
            // own.
            m.objMsgBox().Display(QStringLiteral("Graph data was not generated"), forms::vbOKOnly);
            m.releaseMsgBox();
            return;
        }
        if (layout.chosen) {
            const QString path = sys::resolvePath(forms::appFile(layout.file));
            const GraphStyle* style = layout.file.isEmpty() ? nullptr : styleOf(layout.file);
            // The tests run left to right: without a style there is no name to load, and a missing
            // file is not passed to loadSettings(). If one of them fails, the default style is
            // used instead.
            const bool loaded = style && sys::isFile(path) && graph.loadSettings(path, QLatin1String(style->name));
            // Labels saved with the settings belong to earlier data. They are cleared while
            // NumPoints() still gives the loaded count; after setNumPoints() below a smaller count
            // would leave some behind.
            if (loaded)
                for (int p = 1; p <= graph.NumPoints(); ++p) graph.setLabelText(p, QString());
            // The counts are set after loading, so that those of the current data replace the
            // saved ones.
            graph.setNumSets(layout.sets);
            if (layout.withPoints) graph.setNumPoints(loaded ? layout.points : defaultPoints(layout, *this));
            if (!loaded && style) applyStyle(graph, *style);
            // Default colours are written only when no settings were loaded, so colours the user
            // saved survive. The list is 0-based and the sets are 1-based.
            for (std::size_t k = 0; !loaded && k < layout.plotColours.size(); ++k) {
                graph.setThisSet(static_cast<int>(k) + 1);
                graph.setColorData(layout.plotColours[k]);
            }
        }
        // A one-series historical plot ends as one set, whatever came before.
        if (gPlotHistData && NumberofPlotSeries == 1) {
            graph.setNumSets(1);
            graph.setNumPoints(NumberofActualData);
            graph.setThisSet(1);
            graph.setColorData(4);
        }
        trace(QStringLiteral("Exiting GraphParameters"));
    } catch (const forms::RuntimeError& error) {
        // The error goes no further than this method; callers learn of it through bExit.
        ReportError(error);
        m.bExit = true;
    }
    m.releaseMsgBox();
}
