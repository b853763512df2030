// The Graph tab: the chooser's click handling, which turns the chosen entry
// into one graph kind on a new graph object, and CreateGraph, which fills
// the object from the loaded set and the last run, draws it and writes the
// graph's image file.
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QStringList>
#include <functional>
#include <utility>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/properties_status.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/dialogs/PlotValues.h"
#include "workbench/dialogs/frmPlotForeFV.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/grids/graph_view.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// Turns a choice in the graph list into a drawn graph. Combo1_Click starts a new cGraph in
// objGraph, sets the flag of the chosen kind and, for the two entries that let the user pick
// series, may open a modal window first. CreateGraph then fills in ranges, grids and target
// control according to that flag, draws, and writes an image for graphs outside the what-if pane.
// The choices of the plot windows travel through plotSelection(), the counts of the last run
// through wbData(). CreateGraph reports failure by bExit, on which Combo1_Click closes the window.
const QString kSelect = QStringLiteral("Select Graph");

// The chooser's entries that set one kind flag.
const std::vector<std::pair<QString, bool cGraph::*>>& kindEntries() {
    // The texts must equal the chooser's entries exactly. An entry that matches nothing here and
    // neither of the two texts tested in Combo1_Click is treated as the adjustable graph.
    static const std::vector<std::pair<QString, bool cGraph::*>> entries = {
        {QStringLiteral("ACF Originals"), &cGraph::gACF1},
        {QStringLiteral("ACF Residuals"), &cGraph::gACF},
        {QStringLiteral("PACF Originals"), &cGraph::gPACF1},
        {QStringLiteral("PACF Residuals"), &cGraph::gPACF},
        {QStringLiteral("Actuals & Cleansed Data"), &cGraph::gActOutAdj},
        {QStringLiteral("Actuals & Fit"), &cGraph::gActFit},
        {QStringLiteral("Actuals, Fit & Forecasts"), &cGraph::gActFitFore},
        {QStringLiteral("Actuals & Forecasts"), &cGraph::gActFore},
        {QStringLiteral("Actuals & Forecasts-NL"), &cGraph::gActForeNL},
        {QStringLiteral("Actuals & Residuals"), &cGraph::gActRes},
        {QStringLiteral("Fit & Forecasts"), &cGraph::gFitFore},
        {QStringLiteral("Forecasts"), &cGraph::gForecasts},
        {QStringLiteral("Residuals"), &cGraph::gRes},
        {QStringLiteral("Retained Data & Forecasts"), &cGraph::gRDFore},
    };
    return entries;
}

// The image of the first kind flag set, in the order the names are tried.
QString imageNameOf(const cGraph& g) {
    const std::pair<bool cGraph::*, const char*> names[] = {
        {&cGraph::gPlotForeFV, "FOREFV.JPG"}, {&cGraph::gPlotDifferences, "DIFF.JPG"},
        {&cGraph::gPlotHistData, "ACT.JPG"},  {&cGraph::gActForeNL, "ACTFORENL.JPG"},
        {&cGraph::gActFore, "ACTFORE.JPG"},   {&cGraph::gFitFore, "FITFORE.JPG"},
        {&cGraph::gACF, "ACF.JPG"},           {&cGraph::gACF1, "ACF1.JPG"},
        {&cGraph::gPACF, "PACF.JPG"},         {&cGraph::gPACF1, "PACF1.JPG"},
        {&cGraph::gActFit, "ACTFIT.JPG"},     {&cGraph::gActFitFore, "ACCFF.JPG"},
        {&cGraph::gActOutAdj, "ACTOUT.JPG"},  {&cGraph::gRes, "RES.JPG"},
        {&cGraph::gActRes, "ACTRES.JPG"},     {&cGraph::gRDFore, "RDFORE.JPG"},
        {&cGraph::gForecasts, "FORE.JPG"},   {&cGraph::gFV, "FV.JPG"},
    };
    // The first flag in the table wins, so its order matters when more than one is set. With
    // gPlotHistData alone set the file is ACT.JPG; with no flag set the object's present ImageName
    // is kept.
    for (const auto& [flag, name] : names)
        if (g.*flag) return forms::appFile(QLatin1String(name));
    return g.ImageName;
}

// The entry the default choice draws: the first preferred name present, else entry 1.
int defaultEntry(const QComboBox& chooser) {
    // Entry 0 is never returned: the search starts at 1 and the fallback is 1. Combo1_Click calls
    // itself with the result, so landing on Select Graph again would repeat without end. The
    // caller has checked that there are at least two entries.
    for (const char* name : {"Actuals, Fit & Forecasts", "Actuals & Forecasts", "Actuals & Forecasts-NL",
                             "Actuals & Fit", "ACF Originals"})
        for (int i = 1; i < chooser.count(); ++i)
            if (chooser.itemText(i) == QLatin1String(name)) return i;
    return 1;
}

}  // namespace

void frmtamberly::connectGraphTab() {
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex. Code that sets
    // the index therefore calls Combo1_Click itself when it wants the graph drawn.
    connect(Combo1, &QComboBox::activated, this, &frmtamberly::Combo1_Click);
    connect(Graph1, &GraphControl::PropertiesSet, this, &frmtamberly::Graph1_PropertiesSet);
    GraphViewServices& views = graphViews();
    views.Combo1_Click = [this] { Combo1_Click(); };
    views.selectedPlotSeries = [this] {
        // Asks for the window without creating it, so a missing one counts as 0 selected series;
        // ReloadValues below goes through plotValuesWindow and does create it.
        const auto* window = findChild<PlotValues*>(QStringLiteral("PlotValues"));
        return window ? window->SelSer->count() : 0;
    };
    views.ReloadValues = [this] { plotValuesWindow().ReloadValues(); };
    connect(mnu_view, &QMenu::aboutToShow, this, &frmtamberly::mnu_view_Click);
    connect(Graph1, &GraphControl::SDKTrack, this, &frmtamberly::Graph1_SDKTrack);
    // The caption names the periods in view.
    connect(Graph1, &GraphControl::ShownPeriodsChanged, this, [this](int shown) {
        // objGraph may be empty or may be drawn on Graph2 for the what-if pane; its caption must
        // not follow the periods shown in Graph1.
        if (objGraph && objGraph->CtrolGraphRefObj == Graph1) objGraph->titleShownPeriods(shown);
    });
    connect(Graph2, &GraphControl::SDKTrack, this, &frmtamberly::Graph2_SDKTrack);
    connect(Graph1, &GraphControl::MouseLeft, this, [this] { graphLeft(*Graph1, true); });
    connect(Graph2, &GraphControl::MouseLeft, this, [this] { graphLeft(*Graph2, false); });
    connect(Graph1, &GraphControl::SDKPress, this, &frmtamberly::Graph1_SDKPress);
    connect(Graph2, &GraphControl::SDKPress, this, &frmtamberly::Graph2_SDKPress);
    connect(Graph3, &GraphControl::SDKPress, this, &frmtamberly::Graph3_SDKPress);
    connect(mnu_view_DPInfo, &QAction::triggered, this, &frmtamberly::mnu_view_DPInfo_Click);
}

void frmtamberly::CloseCurrentGraph() {
    // findChild gives null when the window does not exist, and deleting null does nothing. The
    // windows are removed with what they held, and the next request builds new ones.
    delete findChild<PlotValues*>(QStringLiteral("PlotValues"));
    delete findChild<frmPlotForeFV*>(QStringLiteral("frmPlotForeFV"));
}

void frmtamberly::mnu_view_Click() {
    unloadDataPointInfo();
    if (MainTab->TabCaption(MainTab->Tab()) == QLatin1String("Historical Data") && fraSeriesProperties->isVisible())
        CheckUnappliedChanges();
}

PlotValues& frmtamberly::plotValuesWindow() {
    // An existing window is found by its object name and reused with its contents. A new one is
    // handed this form as its parent, so callers do not delete it, and must not keep the reference
    // past CloseCurrentGraph.
    if (auto* window = findChild<PlotValues*>(QStringLiteral("PlotValues"))) return *window;
    return *new PlotValues(*fpSpread1, *Combo1, [this] { Combo1_Click(); }, this);
}

void frmtamberly::Combo1_Click() {
    MainModule& m = vxmain();
    PlotSelection& plot = plotSelection();
    try {
        m.objMsgBox();
        // A new object for each click keeps the kind flags of the previous graph from mixing with
        // the new one.
        objGraph = std::make_shared<cGraph>();
        const QString text = Combo1->currentText();
        if (text.isEmpty()) return m.releaseMsgBox();  // nothing offered yet
        if (text == kSelect) {
            // With the prompt as its single entry there is nothing to draw. Otherwise the index is
            // moved first and the nested call does the work, as the current text is then a real
            // entry.
            if (Combo1->count() < 2) return m.releaseMsgBox();
            Combo1->setCurrentIndex(defaultEntry(*Combo1));
            Combo1_Click();
            return;
        }
        unloadDataPointInfo();
        // The work areas are hidden once a plot window has had its answer, so
        // that the graph stays on screen under the window.
        const auto hideAreas = [this] {
            tabManager->Hideall();
            Graph4->setVisible(false);
            Graph5->setVisible(false);
        };
        bool draw = true;
        const auto entry = std::find_if(kindEntries().begin(), kindEntries().end(),
                                        [&text](const auto& e) { return e.first == text; });
        if (entry != kindEntries().end()) {
            hideAreas();
            plot.bPlotOption = false;
            (*objGraph).*(entry->second) = true;
        } else if (text == QLatin1String("Plot Historical Values")) {
            objGraph->gPlotHistData = true;
            if (m.objSeriesProperties().NumberOfSeries() > 1) {
                draw = choosePlotSeries();
            } else if (m.objSeriesProperties().NumberOfSeries() == 1) {
                objGraph->NumberofPlotSeries = 1;
                plot.SelSer.clear();
                plot.AvailSer = QStringList{fpSpread1->cellText(1, 0)};
                plot.sPlotStandardized = QStringLiteral("False");
                plot.bPlotOption = false;
            }
            hideAreas();
        } else if (text == QLatin1String("FVs & Actuals Used In Final Model")) {
            objGraph->gPlotForeFV = true;
            draw = choosePlotForeFV();
            hideAreas();
        } else {
            // "Adjustable Forecasts", the last entry the chooser offers.
            hideAreas();
            Make_Adjustable_Graph();
            draw = false;
        }
        if (draw) {
            CreateGraph();
            // CreateGraph clears bExit on entry, so a true value here comes from this drawing.
            if (m.bExit) {
                close();
                return;
            }
        }
        if (MainTab->TabCaption(MainTab->Tab()) == QLatin1String("Graph")) tabManager->ShowGraph();
        setFocus();
    } catch (const forms::RuntimeError& error) {
        m.objMsgBox().Display(QStringLiteral("Error ") + QString::number(error.number()) + QStringLiteral(": ") +
                                  error.description() + QStringLiteral("\r\n"),
                              forms::vbOKOnly);
        m.bExit = true;
    }
    m.releaseMsgBox();
}

bool frmtamberly::choosePlotSeries() {
    PlotSelection& plot = plotSelection();
    PlotValues& window = plotValuesWindow();
    plot.bPlotCanceled = false;
    window.ReloadValues();
    forms::showModal(window);
    // The graph of a cancelled window's own choice may have replaced the object.
    if (!objGraph) objGraph = std::make_shared<cGraph>();
    if (plot.bPlotCanceled) {
        // With iMOdelP(1) above 0 the cancel flag is cleared before it is copied, so
        // vPlotCancelled ends up true just when that value is 0 or less. Either way, returning
        // false tells Combo1_Click not to draw.
        if (wbData().iMOdelP(1) > 0) {
            objGraph->gPlotHistData = false;
            plot.bPlotCanceled = false;
        }
        graphViews().vPlotCancelled = plot.bPlotCanceled;
        return false;
    }
    if (plot.bPlotDifferences) {
        // The history flag has to go, since CreateGraph tests it before gPlotDifferences and would
        // otherwise take the range of the full series.
        objGraph->gPlotHistData = false;
        objGraph->gPlotDifferences = true;
    }
    objGraph->NumberofPlotSeries = static_cast<int>(plot.SelSer.size());
    return true;
}

frmPlotForeFV& frmtamberly::plotForeFVWindow() {
    if (auto* window = findChild<frmPlotForeFV*>(QStringLiteral("frmPlotForeFV"))) return *window;
    return *new frmPlotForeFV(this);
}

bool frmtamberly::showPlotForeFV() {
    PlotSelection& plot = plotSelection();
    plot.bPlotCanceled = false;
    frmPlotForeFV& window = plotForeFVWindow();
    forms::showModal(window);
    if (!plot.bPlotCanceled) return true;
    // The reference is dead from here on; the next call to plotForeFVWindow builds another window.
    delete &window;  // Cancel unloads the window with its choice
    return false;
}

bool frmtamberly::choosePlotForeFV() {
    MainModule& m = vxmain();
    PlotSelection& plot = plotSelection();
    // No more than one such series means no choice, so the graph is drawn without opening the
    // window.
    if (wbData().iNumFVSeries <= 1) return true;
    if (showPlotForeFV()) {
        objGraph->NumberofPlotSeries = static_cast<int>(plot.FVSelSer.size());
        return true;
    }
    m.objMsgBox().Display(QStringLiteral("Operation Canceled!"), forms::vbOKOnly | forms::vbExclamation,
                          QStringLiteral("Plot Forecast Values Used In Final Mode"));
    if (wbData().iMOdelP(1) > 0) {
        objGraph->gPlotHistData = false;
        plot.bPlotCanceled = false;
        // The nested click draws entry 1 on an object of its own and replaces objGraph. Returning
        // false afterwards keeps the outer click from drawing over it.
        Combo1->setCurrentIndex(1);
        Combo1_Click();
    }
    return false;
}

void frmtamberly::CreateGraph() {
    MainModule& m = vxmain();
    const WorkbenchData& d = wbData();
    m.bExit = false;
    setContext(QStringLiteral("CreateGraph"));
    try {
        if (!objGraph) objGraph = std::make_shared<cGraph>();
        cGraph& g = *objGraph;
        const clSeriesProperties& p = m.objSeriesProperties();
        const bool ownRange = g.gActOutAdj || g.gRes || g.gActRes || g.gPlotDifferences || g.gPlotForeFV || g.gACF ||
                              g.gACF1 || g.gPACF || g.gPACF1;
        const auto setRange = [&] {
            g.NumberofForecastData = p.NumberOfForecastsReturned;
            g.NumberofActualData = p.NumberOfObservations();
            g.BegYear = static_cast<int16_t>(p.BeginningYear.trimmed().toInt());
            g.BegPeriod = p.BeginningPeriod;
        };
        // With iMOdelP(2) at 0 and no forecasts returned, kinds outside ownRange fall back to a
        // plain plot of the history. The flag set here also makes imageNameOf choose ACT.JPG,
        // whatever entry was picked.
        if (d.iMOdelP(2) == 0 && p.NumberOfForecastsReturned == 0 && !ownRange) {
            g.gPlotHistData = true;
            setRange();
        } else if (g.gPlotHistData) {
            setRange();
        } else if (g.gPlotForeFV) {
            g.NumberofForecastData = p.NumberOfForecastsReturned;
            // With DataProp(5) = 60 and iMOdelP(1) = 2, the count of actual values is 58. The
            // differences graph below also takes off iDiffStart, so a value of 1 there gives 57.
            g.NumberofActualData = static_cast<int16_t>(d.DataProp(5) - d.iMOdelP(1));
            g.BegYear = d.DataProp(3);
            g.BegPeriod = d.DataProp(4);
        } else if (g.gPlotDifferences) {
            g.NumberofActualData = static_cast<int16_t>(d.DataProp(5) - (d.iMOdelP(1) + d.iDiffStart));
            g.BegYear = d.DataProp(3);
            g.BegPeriod = d.DataProp(4);
        } else if (!(g.gACF || g.gACF1 || g.gPACF || g.gPACF1)) {
            g.NumberofForecastData = p.NumberOfForecastsReturned;
            const int actual = d.DataProp(5) - d.iMOdelP(1);
            // A difference of 0 falls back to the number of observations, so the graph is not left
            // without actuals.
            g.NumberofActualData = actual == 0 ? p.NumberOfObservations() : static_cast<int16_t>(actual);
            g.NumberofRetainedData = d.DataProp(7);
            g.NumberofForecastLines = d.iMOdelP(8);
            g.BegYear = d.iBeginYear;
            g.BegPeriod = d.iBeginPeriod;
        }
        g.SSeasonality = d.DataProp(2);
        g.ActualsGrid = fpSpread1;
        g.RetainedDataGrid = fpRetainedData;
        g.FutureValuesGrid = fpFutureValues;
        g.ForecastGrid = fpForecast;
        g.WIForecastsGrid = fpWIForecasts;
        if (g.gFitFore || g.gActFit || g.gActFitFore)
            g.NumberofFittedData = d.iMOdelP(5);
        else if (g.gActOutAdj)
            g.NumberofAdjustedData = d.iMOdelP(7);
        else if (g.gRes || g.gActRes)
            g.NumberofResiduals = d.iMOdelP(6);
        g.CtrolGraphRefObj = d.bWhatIfBaseGraph || d.bWhatIfScenarioGraph || d.bWhatIfAllGraph ? Graph2 : Graph1;

        // The object carries the ranges, grids and target control into the drawing, so they have
        // to be set before this call.
        g.DrawGraph();
        fitDataPointInfo(g.gWIAllForecasts);
        // A failed or empty drawing stops before the Graph tab is shown and the image written,
        // leaving an earlier image file as it was.
        if (m.bExit || !g.drawn()) {
            m.releaseMsgBox();
            return;
        }
        // The what-if pane's graphs have no image file: the Graph tab's stay its own.
        if (!(d.bWhatIfBaseGraph || d.bWhatIfScenarioGraph || d.bWhatIfAllGraph)) {
            tabManager->ShowGraph();
            g.ImageName = imageNameOf(g);
            g.Writejpgfile();
        }
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        m.bExit = true;
    }
    m.releaseMsgBox();
}
