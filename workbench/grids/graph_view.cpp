/*
 * Rebuilds the graph chooser on each switch to the Graph view and draws the selected graph.
 * showGraphView gathers the last run's counts and autocorrelation files into a GraphOffer, notes
 * the old choice's position, and then takes one of five branches: full results, partial results, a
 * just cancelled plot, identification only, or plain history. Lists are filled with signals
 * blocked, and drawing happens through Combo1_Click in the shared GraphViewServices object. The
 * returned GraphCase tells the caller whether the switch finished, ended early or must restart.
 */
#include "workbench/grids/graph_view.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/grids/graph_chooser.h"
#include "workbench/grids/problem_grids.h"

namespace {

const QString kHistoricalData = QStringLiteral("Historical Data");

void trace(const QString& text) { Trace(QStringLiteral("clTabManager"), QStringLiteral("selectTab"), text); }

// An unset callback is skipped, so a service or panel step may be left empty.
void call(const std::function<void()>& step) {
    if (step) step();
}

bool isTrue(const QVariant& flag) { return flag.isValid() && flag.toBool(); }

QStringList entriesOf(const QComboBox& chooser) {
    QStringList entries;
    for (int i = 0; i < chooser.count(); ++i) entries << chooser.itemText(i);
    return entries;
}

// Replaces the chooser's entries; nothing is selected afterwards.
void fill(QComboBox& chooser, const QStringList& entries) {
    const QSignalBlocker quiet(&chooser);
    chooser.clear();
    chooser.addItems(entries);
    // Adding items to an empty combo box makes Qt select the first one, so the selection is
    // cleared explicitly.
    chooser.setCurrentIndex(-1);
}

// Selects entry `index`, which draws its graph; an index the list does not
// hold selects nothing.
void select(QComboBox& chooser, int index) {
    if (index < 0 || index >= chooser.count()) return;
    {
        // The blocker ends with this scope, before the click handler is called. That way the graph
        // is drawn once, and also when the index did not change, a case in which Qt sends no
        // signal.
        const QSignalBlocker quiet(&chooser);
        chooser.setCurrentIndex(index);
    }
    call(graphViews().Combo1_Click);
}

bool acfFileExists(const QString& output, const QString& extension) {
    return FileExists(forms::appFile(output + extension));
}

// A retained value of the output series above 0 (text that is no number reads as 0).
bool retainedAboveZero(const SpreadGrid* retainedGrid, int retained) {
    if (!retainedGrid) return false;
    for (int r = 1; r <= retained; ++r)
        if (retainedGrid->cellValue(1, r) > 0) return true;
    return false;
}

// The output name is the header of column 1 and also the stem of the two file names.
// retainedAboveZero stays false here; showGraphView fills it in for a run with results.
GraphOffer offerOfLastRun(const GraphViewPanel& panel) {
    const WorkbenchData& d = wbData();
    clSeriesProperties& properties = vxmain().objSeriesProperties();
    const QString output = panel.fpSpread1->cellText(1, 0).trimmed();
    GraphOffer offer;
    offer.forecasts = d.iMOdelP(1);
    offer.fittedValues = d.iMOdelP(5);
    offer.residuals = d.iMOdelP(6);
    offer.adjustedValues = d.iMOdelP(7);
    offer.forecastValues = d.iMOdelP(8);
    offer.forecastsReturned = properties.NumberOfForecastsReturned;
    offer.horizon = properties.NumberOfForecasts;
    offer.runSeries = d.iNumFVSeries;
    offer.residualsAcf = acfFileExists(output, QStringLiteral(".ACF"));
    offer.originalsAcf = acfFileExists(output, QStringLiteral(".AC1"));
    return offer;
}

}  // namespace

GraphViewServices& graphViews() {
    static GraphViewServices services;
    return services;
}

GraphCase showGraphView(GraphViewPanel& panel, QString& tabname) {
    trace(QStringLiteral("Selecting Graph"));
    call(panel.showPrint);

    // Without data there is nothing to draw: back to the data view.
    if (panel.fpSpread1->cellText(1, 1).isEmpty()) {
        call(panel.ShowTabs);
        // selectTab takes a reference it may write to, so it gets a copy and the caller's tabname
        // is left alone.
        QString historical = kHistoricalData;
        if (panel.selectTab) panel.selectTab(historical);
        return GraphCase::EndedEarly;
    }
    trace(QStringLiteral("Step 1"));
    if (panel.showTabOf) panel.showTabOf(tabname);

    QComboBox& chooser = *panel.Combo1;
    GraphOffer offer = offerOfLastRun(panel);
    // Must be read before fill empties the chooser. Only the index survives: if 5 was "Actuals &
    // Fit" and the next run adds cleansed data, 5 is now "Actuals & Cleansed Data".
    const int position = rememberedPosition(entriesOf(chooser), chooser.currentText());
    trace(QStringLiteral("Step 2"));
    // The cancelled-plot branch adds nothing to this, so it leaves "Select Graph" alone in the
    // list with nothing selected.
    fill(chooser, {kSelectGraph});
    trace(QStringLiteral("Step 3"));

    GraphViewServices& views = graphViews();
    if (runHasResults(offer)) {
        const int retained = vxmain().objSeriesProperties().NumberOfRetainedValues;
        // Has to be set before resultsGraphList reads it.
        offer.retainedAboveZero = retained > 0 && retainedAboveZero(panel.fpRetainedData, retained);
        trace(QStringLiteral("Step 4"));
        const QString forecastsTrace = QStringLiteral("Number of forecasts per iMOdelP(1) = ") +
                                       QString::number(offer.forecasts);
        trace(forecastsTrace);
        fill(chooser, resultsGraphList(offer));
        trace(forecastsTrace);
        trace(QStringLiteral("Step 5"));
        // A position past 15 falls back to 0; even then the click handler runs, for "Select
        // Graph".
        select(chooser, position <= 15 ? position : 0);
        call(panel.showChooser);
        trace(QStringLiteral("Show Graph"));
        call(panel.focusWindow);
    } else if (runHasPartialResults(offer)) {
        trace(QStringLiteral("Step 42"));
        fill(chooser, partialResultsGraphList(offer));
        select(chooser, position <= 7 ? position : 0);
        trace(QStringLiteral("Show Graph"));
    } else if (isTrue(views.vPlotCancelled)) {
        // The user has just cancelled a plot: offer nothing until asked again.
        trace(QStringLiteral("Step 43"));
        // Cleared so that the flag suppresses one switch only; the next one goes on to the
        // branches below.
        views.vPlotCancelled = false;
    } else if (wbData().bIdentifyOnly) {
        trace(QStringLiteral("Step 44"));
        fill(chooser, identificationGraphList(offer));
        // Without the originals' file the list has one entry and nothing is drawn. Positions 0 to
        // 2 are kept, and 3 becomes 1.
        if (chooser.count() > 1) select(chooser, position > 2 ? 1 : position);
    } else {
        trace(QStringLiteral("Step 6"));
        // Noted before the selection below, because the click handler may change the plot dialog's
        // state.
        const bool seriesChosen = views.selectedPlotSeries && views.selectedPlotSeries() >= 1;
        if (!seriesChosen) call(views.ReloadValues);
        fill(chooser, {kSelectGraph, kPlotHistoricalValues});
        select(chooser, 1);
        // The flag was not true on entry to this branch, so a true value was set by the steps just
        // above. It stays set over the restart.
        if (seriesChosen && isTrue(views.vPlotCancelled)) {
            tabname = kHistoricalData;
            return GraphCase::Restart;
        }
    }
    trace(QStringLiteral("Ending Graph options"));
    return GraphCase::Done;
}
