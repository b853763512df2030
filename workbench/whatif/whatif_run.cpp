// Process/RunWhatIf: the what-if values of the scenario go to the light
// server with the light model and its history slices; the forecasts that
// come back fill the scenario tree and the comparison grids.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

#include "common/forecast/frmProgRWI.h"
#include "common/foundation/app_files.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/error_box.h"
#include "common/foundation/properties_status.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/tree_nodes.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"
#include "workbench/whatif/scenario_file.h"
#include "workbench/whatif/whatif_views.h"

namespace {

void trace(const QString& procedure, const QString& text) {
    if (vxmain().bTrace) Trace(QStringLiteral("frmtamberly"), procedure, text);
}

// The counter is a double, so it is cast to a whole number first: 3 gives WhatIf3.WI, the name
// LoadAllSpecifiedValues builds from `iScenarioShown`.
QString scenarioPath(double number) {
    return forms::appFile(QStringLiteral("WhatIf") + QString::number(static_cast<long long>(number)) +
                          QStringLiteral(".WI"));
}

// The sixteen nodes of the scenario tree after a run, "Forecasts" under
// "What If" the current one.
void buildScenarioTree(QTreeWidget& tree) {
    tree.clear();
    // The order of the rows matters beyond this function: LoadFutureValues compares with position
    // 2, and LoadWIForecasts and LoadAllForecasts select 6 and 9. A row put in between shifts
    // these and the `parent` numbers. A parent must stand before its children.
    const struct {
        const char* key;
        const char* text;
        int parent;  // position of the parent node, 0 for the root
    } nodes[] = {{"BC", "Base Case", 0},      {"B1", "Spreadsheet", 1},      {"B2", "Graph", 1},
                 {"WI", "What If", 0},        {"W1", "Spreadsheet", 4},      {"W2", "Forecasts", 4},
                 {"W3", "Graph", 4},          {"W4", "Restore Values", 4},   {"RAF", "Review all Scenarios", 0},
                 {"R1", "Forecasts", 9},      {"R2", "Graph", 9},            {"R3", "Specified Values", 9},
                 {"SV1", "First", 12},        {"SV2", "Next", 12},           {"SV3", "Back", 12},
                 {"CAT", "Delete All Scenarios", 0}};
    std::vector<QTreeWidgetItem*> added;
    for (const auto& n : nodes) {
        // Positions count from 1: parent 4 is added[3], "What If".
        QTreeWidgetItem* parent = n.parent ? added[static_cast<std::size_t>(n.parent - 1)] : nullptr;
        added.push_back(addNode(tree, parent, QLatin1String(n.key), QLatin1String(n.text)));
    }
    for (int p = 2; p <= 16; ++p)
        if (p != 9) style(node(tree, p), p == 6 ? Look::Green : Look::Plain);
    tree.setRootIsDecorated(true);
    tree.setSortingEnabled(false);
    tree.expandAll();
    tree.setCurrentItem(node(tree, 6));
}

// `values` with zeros up to `size` elements.
std::vector<double> padded(std::vector<double> values, std::size_t size) {
    // A longer vector passes unchanged, so `size` is a minimum and not an exact length.
    if (values.size() < size) values.resize(size, 0.0);
    return values;
}

}  // namespace

// Connected by runWhatif for the length of a run; the signal's argument is not used.
void frmtamberly::MyLite_LiteReady(std::int16_t) {
    wbData().bEngineDone = true;
    forms::DoEvents();
}

void frmtamberly::mnu_forecast_runwhatif_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("mnu_forecast_runwhatif_Click"));
    unloadDataPointInfo();
    // Unapplied changes are asked about only while the history tab shows its properties panel with
    // both Apply and Cancel enabled.
    if (MainTab->TabCaption(MainTab->Tab()) == QLatin1String("Historical Data") && fraSeriesProperties->isVisible() &&
        btnApply->isEnabled() && btnCancel->isEnabled()) {
        CheckUnappliedChanges();
        if (m.bExit) return;
    }
    trace(QStringLiteral("mnu_forecast_runwhatif_Click"), QStringLiteral("Selecting RunWhatIf"));
    // Cleared so that after runWhatif the flag tells the outcome of this run alone.
    m.bExit = false;
    // LoadAllForecasts raises this count, so runs that failed before reaching it do not use up the
    // limit.
    if (d.dScenarioCount == 20) {
        m.objMsgBox().Display(
            QStringLiteral("You have reached the limit(20) of What If trials allowed for the current series."),
            forms::vbOKOnly);
        m.releaseMsgBox();
        return;
    }
    trace(QStringLiteral("mnu_forecast_runwhatif_Click"), QStringLiteral("running RunWhatIf"));
    runWhatif();
    // runWhatif sets the flag after an error other than the loss of the server, and the window
    // then closes.
    if (m.bExit) {
        close();
        return;
    }
    setContext(QStringLiteral("mnu_forecast_runwhatif_Click"));
    trace(QStringLiteral("mnu_forecast_runwhatif_Click"), QStringLiteral("returned from  RunWhatIf"));
    showInWhatIfPane(*this, fpWhatIfValues);
}

// Stores the scenario, runs the light server on it and loads the results. The file is written and
// its number taken before the run, so each failure after that has to go through `withdraw`. The
// Load methods come last, because they read the results copied back from the server and select
// nodes of the tree built here.
void frmtamberly::runWhatif() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    const QString proc = QStringLiteral("runWhatif");
    setContext(proc);
    const QCursor pointer = cursor();
    QString written;  // the scenario file of this run, until the run has succeeded
    // A failed run stores no scenario: its file goes and its number is free again.
    const auto withdraw = [&] {
        // Empty means there is nothing to take back. As `written` is cleared below, an error
        // raised after a first withdrawal cannot lower the number twice.
        if (written.isEmpty()) return;
        QFile::remove(written);
        d.dScenarioNumber -= 1;
        written.clear();
    };
    try {
        deleteAppFile(QStringLiteral("killfree.zmt"));
        // Must be false before Run, since MyLite_LiteReady sets it when the server reports.
        d.bEngineDone = false;
        // The what-if window offers no Cancel: a flag left by an earlier
        // command must not throw this run's forecasts away.
        d.bCancel = false;
        d.iWhatIfP.assign(20, 0);
        d.iWhatIfP(9) = d.iLiteModelLines;
        tabManager->HideGraph();
        CloseCurrentGraph();
        d.iNumForecasts = 0;
        setCursor(Qt::WaitCursor);
        d.dWhatIfForecasts.assign(1800, 0.0);
        std::vector<std::string> model(1500);
        // The same lines without the padding of `model`, because packHistory takes their number as
        // a limit.
        QStringList lines;
        for (int i = 1; i <= d.iWhatIfP(9) && i <= static_cast<int>(d.sLiteModel.size()); ++i) {
            model[static_cast<std::size_t>(i - 1)] = d.sLiteModel(static_cast<std::size_t>(i)).toStdString();
            lines << d.sLiteModel(static_cast<std::size_t>(i));
        }

        d.dScenarioNumber += 1;
        // Reads the grid that LoadWIValues fills, not fpWhatIfValues, which only displays.
        const ScenarioValues scenario = readScenarioGrid(*fpSpecifiedValues);
        // Set before the write, so that a write that fails is withdrawn as well.
        written = scenarioPath(d.dScenarioNumber);
        writeScenarioFile(written, scenario.lines);
        // The product is held at 0 or above before the cast, as a negative one would turn into a
        // huge size. Factors of 12 and 3 give room for 36 values; a 37th raises the error below,
        // because std::copy would not notice the overrun. Unused places stay 0.
        const std::size_t futureSize = static_cast<std::size_t>(std::max(d.DataProp(8) * d.DataProp(1), 0));
        if (scenario.values.size() > futureSize) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
        std::vector<double> future(futureSize, 0.0);
        std::copy(scenario.values.begin(), scenario.values.end(), future.begin());

        const std::vector<double> slices =
            packHistory(lines, HistorySource{d.sEngineNames.raw(), d.dHistDataCopy.raw(), d.DataProp(8)});
        std::vector<double> history(1500000, 0.0);
        std::copy(slices.begin(), slices.end(), history.begin());

        // A light server that went away is replaced, so this run has one.
        if (!MyLite || !MyLite->failure().isEmpty()) {
            MyLite = automation::as<automation::clVAZEvav>(fCreateObject(QStringLiteral("VAZEvav.clVAZEvav")));
            MyLite->setCaller(2);
        }
        automation::clVAZEvav& lite = *MyLite;
        // Connected before Run so that an early signal is not missed. The handle is kept for the
        // disconnect below; otherwise the next run on the same server would call the slot twice.
        const auto ready = connect(&lite, &automation::clVAZEvav::LiteReady, this, &frmtamberly::MyLite_LiteReady);
        // The server needs its data, model and parameters before Run.
        lite.setHistData(history);
        lite.setFutData(future);
        lite.setRunFolder(forms::App().Path);
        lite.setModelP(d.iWhatIfP.raw());
        lite.setModel(model);
        lite.setForecasts(padded(d.dForecasts.raw(), 1800));
        lite.setCaller(2);
        lite.Run();
        forms::DoEvents();
        {
            trace(proc, QStringLiteral("Loading frmProRWI"));
            // The modal window holds this method until it closes, and only then are the results
            // read.
            frmProgRWI progress(d.bEngineDone, d.bCancel, this);
            trace(proc, QStringLiteral("Setting frmProgRWI.lite = MyLite"));
            progress.setLite(&lite);
            trace(proc, QStringLiteral("Show frmProgRWI"));
            forms::showModal(progress);
        }
        disconnect(ready);
        // From here on the parameters are those the server returned, and the Load methods take
        // their forecast and value counts from them.
        d.iWhatIfP.raw() = lite.ModelP();
        // Elements up to 20 can be read after this even if the server returned fewer.
        d.iWhatIfP.raw().resize(20, 0);
        // The light forecaster hands the limits back moved with its forecasts.
        d.dWhatIfForecasts.raw() = lite.Forecasts();
        d.dHistData.raw() = lite.HistData();
        d.dFutureValues.raw() = lite.FutData();
        setContext(proc);
        trace(proc, QStringLiteral("Returned from frmProgRWI"));
        const std::int16_t code = lite.ReturnCode();
        // Only a positive code is a failure; 0 and negative codes load the results. The scenario
        // is withdrawn before the message is shown.
        if (code > 0) {
            withdraw();
            ShowEngineMessage(code, d.sEngineText.size() ? d.sEngineText(1) : QString());
        } else {
            trace(proc, QStringLiteral("Loading trees"));
            d.bWhatIfDone = d.bWhatIfProcessed = true;
            // Built before the Load methods run, since they select nodes in it by position.
            buildScenarioTree(*TreeView2);
            showInWhatIfPane(*this, fpWhatIfValues);
            for (int step = 2; step <= 8; ++step) ::style(node(*TreeView3, step), step == 7 ? Look::Green : Look::Plain);
            trace(proc, QStringLiteral("Finished loading trees"));
            const int header = d.iWhatIfP(2);
            if (header >= 0 && header < static_cast<int>(d.sLiteModel.size()))
                d.iNumForecasts = static_cast<int16_t>(lineField(d.sLiteModel(static_cast<std::size_t>(header + 1)), 21, 4));
            trace(proc, QStringLiteral("LoadWIForecasts"));
            LoadWIForecasts();
            trace(proc, QStringLiteral("LoadAllForecasts"));
            LoadAllForecasts();
            setContext(proc);
            trace(proc, QStringLiteral("Finished LoadAllForecasts"));
        }
    } catch (const forms::RuntimeError& error) {
        withdraw();
        // Losing the server costs only this run: bExit is left alone, so the window stays open.
        // Any other error sets it, and mnu_forecast_runwhatif_Click closes the window.
        if (error.number() == automation::ERR_SERVER_GONE) {
            // The progress window has said that the server went; the next run starts a new one.
            m.objMsgBox().Display(QStringLiteral("The light server has stopped before it returned the forecasts; "
                                                 "the scenario was not stored. The next what-if run starts a new one."),
                                  forms::vbOKOnly, QStringLiteral("Veltrix RunWhatIf Call"));
        } else {
            // The standard box says the program will now exit, and so it does.
            trace(proc, QString::number(error.number()) + QStringLiteral("  ") + error.description());
            ReportError(error);
            m.bExit = true;
        }
    }
    // Reached after success and after a RuntimeError alike, so the wait cursor does not outlast
    // the run.
    m.releaseMsgBox();
    setCursor(pointer);
    trace(proc, QStringLiteral("Exiting RunWhatIf sub"));
}
