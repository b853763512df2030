// The tab switch: hide every work area, show the one of the caption and
// prepare its menus, choosers and trees.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/properties_status.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/grid/grid_numbers.h"
#include "common/help/BrowserView.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/menu_items.h"
#include "workbench/controls/tree_nodes.h"
#include "workbench/grids/problem_grids.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"
#include "workbench/whatif/whatif_views.h"

namespace {

const QString kModule = QStringLiteral("clTabManager");
const QString kProc = QStringLiteral("selectTab");
const QString kHistoricalData = QStringLiteral("Historical Data");

void trace(const QString& text) { Trace(kModule, kProc, text); }

}  // namespace

// Runs the whole switch in a fixed order: reset the shared menus, settle pending edits, hide
// everything, run the caption's case, then move the strip to the caption. auxiliariesCase calls it
// again from inside, so it must stand being entered twice. A missing main window raises
// ERR_OBJECT_NOT_SET, which ends in the message below; other runtime errors go on to the caller.
void clTabManager::selectTab(QString& tabname) {
    MainModule& m = vxmain();
    m.setContext(kModule, kProc);
    try {
        if (!formRefObj) throw forms::RuntimeError(forms::ERR_OBJECT_NOT_SET);
        frmtamberly& form = *formRefObj;
        trace(QStringLiteral("Entering SelectTab"));
        // Printing starts out hidden on each switch, and the cases that offer it show the item
        // again. A new case that forgets this has no print item.
        form.gphToolbar->setVisible(false);
        setItemEnabled(form.mnu_file_pagesetup, false);
        form.mnu_file_print->setVisible(false);
        setItemEnabled(form.mnu_file_export, true);

        // Pending property edits send the user back to the data.
        if (tabname != kHistoricalData && form.btnApply->isEnabled() && form.btnCancel->isEnabled()) {
            CheckUnappliedChanges();
            // Writes into the caller's variable, so the rest of the switch, selectCaption
            // included, works on the data page and the caller can see where the window ended up.
            if (m.bExit) tabname = kHistoricalData;
        }
        trace(QStringLiteral("Hide all tabs"));
        // The cases below show their own area and don't hide the previous one, so this has to come
        // before them.
        Hideall();
        // After an early end the strip must stay as it is. When auxiliariesCase has moved the
        // window to the data, `tabname` still says "Auxiliaries", and selectCaption would pull the
        // strip back to it.
        if (!switchFromRestart(tabname)) return;
        selectCaption(tabname);
        m.setContext(kModule, kProc);
        trace(QStringLiteral("Exiting SelectTab"));
    } catch (const forms::RuntimeError& error) {
        if (error.number() != forms::ERR_OBJECT_NOT_SET) throw;
        cMsgBox& box = m.objMsgBox();
        box.Buttons = 0;
        box.Display(QStringLiteral("Error %1: ").arg(error.number()) + error.description() + QStringLiteral("\r\n"));
        m.releaseMsgBox();
        // Left true after the message, so code that tests bExit can tell that the switch failed.
        m.bExit = true;
    }
}

// Runs one case and returns true, unless the graph case asks for a restart; then the loop repeats
// with `tabname` as it now stands. Hideall is not repeated on a restart, since selectTab ran it
// before the loop. The main window is used without a test here because selectTab has already made
// one.
bool clTabManager::switchFromRestart(QString& tabname) {
    WorkbenchData& d = wbData();
    frmtamberly& form = *formRefObj;
    for (;;) {
        trace(QStringLiteral("Starting again"));
        form.unloadDataPointInfo();
        // The three what-if graph flags survive a switch to "Model" and are cleared for every
        // other caption.
        if (tabname != QLatin1String("Model")) d.bWhatIfBaseGraph = d.bWhatIfScenarioGraph = d.bWhatIfAllGraph = false;
        // The result-grid chooser belongs to the Auxiliaries tab only.
        if (tabname != QLatin1String("Auxiliaries")) form.cboAuxiliaries->setVisible(false);

        if (tabname == kHistoricalData) {
            historicalDataCase();
        } else if (tabname == QLatin1String("Future Values")) {
            form.mnu_file_print->setVisible(true);
            ShowGridFutureValues();
        } else if (tabname == QLatin1String("Retained Data")) {
            form.mnu_file_print->setVisible(true);
            ShowGridRetainedData();
        } else if (tabname == QLatin1String("Auxiliaries")) {
            trace(QStringLiteral("Selecting Auxiliaries"));
            form.mnu_file_print->setVisible(true);
            if (!auxiliariesCase()) return false;
        } else if (tabname == QLatin1String("Model")) {
            // The tab strip's click handler shows the model report.
        } else if (tabname == QLatin1String("Graph")) {
            const GraphCase outcome = selectGraphTab(*this, tabname);
            if (outcome == GraphCase::EndedEarly) return false;
            if (outcome == GraphCase::Restart) continue;
        } else if (tabname == QLatin1String("Interventions")) {
            d.bCombinePulses = false;
            form.mnu_file_print->setVisible(true);
            form.cmd5->setEnabled(true);
            ResizeFrameInterventions();
            ShowInterventions();
        } else if (tabname == QLatin1String("WhatIf")) {
            form.mnu_file_print->setVisible(true);
            form.mnu_file_export->setVisible(true);
            ShowWhatIf();
            whatIfCase();
        } else if (tabname == QLatin1String("Reports")) {
            form.mnu_file_print->setVisible(true);
            // The tree is filled before the page is shown, and takes the focus once it is visible.
            LoadReportTree(vxmain().colReportFiles, *form.TreeView1, *form.WebBrowser1);
            ShowReports();
            form.TreeView1->setFocus();
        } else {
            // An unknown caption leaves the window with its work areas hidden and still counts as
            // a completed switch.
            Hideall();
        }
        return true;
    }
}

// Leaves the strip alone when the current tab already has the caption or no tab has it. Otherwise
// the first exact match wins; tabs count from 0.
void clTabManager::selectCaption(const QString& tabname) {
    TabStrip& tabs = *tabRefObj;
    if (tabs.TabCaption(tabs.Tab()) == tabname) return;
    for (int i = 0; i < tabs.Tabs(); ++i) {
        if (tabs.TabCaption(i) != tabname) continue;
        tabs.setTab(i);
        return;
    }
}

// Relies on the data tab being number 0. seriesMenuRules must run before restoreColumnsRule: with
// one series the first withdraws the restore-columns item, and the second then decides it again
// from the grid's real columns.
void clTabManager::historicalDataCase() {
    frmtamberly& form = *formRefObj;
    tabRefObj->setTab(0);
    form.mnu_file_print->setVisible(true);
    ShowGrid();
    ShowSeriesProperties();
    form.LoadActualsGraph();
    seriesMenuRules();
    restoreColumnsRule();
    gridRefObj->setDispatch(GP_FLAG_6, true);
    form.mnu_file_export->setVisible(true);
}

// One series withdraws all the items listed; two or more offer hiding and deleting; a count below
// 1 leaves the menus as they were.
void clTabManager::seriesMenuRules() {
    frmtamberly& form = *formRefObj;
    const int series = vxmain().objSeriesProperties().NumberOfSeries();
    if (series == 1) {
        for (QAction* item : {form.mnu_series_delete, form.mnu_series_hidecolumns, form.mnu_series_newoutput,
                              form.mnu_series_restorecolumns, form.mnu_series_restoreoriginaloutput,
                              form.mnu_gridpop_hide, form.mnu_gridpop_restore})
            offer(item, false);
        return;
    }
    if (series < 2) return;
    offer(form.mnu_series_hidecolumns, true);
    offer(form.mnu_series_delete, true);
    // While the original output can still be restored, deleting is withdrawn again and the
    // new-output item keeps its state.
    if (itemEnabled(form.mnu_series_restoreoriginaloutput)) {
        offer(form.mnu_series_delete, false);
        return;
    }
    const WorkbenchData& d = wbData();
    // Each pass overwrites the item, so the loop stops at the first type 0. With DataProp(1) = 4
    // and types 1, 0, 2 the item goes off, then on, and stops; without the break the third type
    // would turn it off.
    for (int i = 1; i < d.DataProp(1); ++i) {
        const bool projected = d.iDataTypes(i) == 0;
        offer(form.mnu_series_newoutput, projected);
        if (projected) break;
    }
}

// Offers the item if a column from 2 on is hidden. As above, the break keeps a later visible
// column from undoing the answer. Column 1 is not examined, and a grid with fewer than two columns
// leaves the item unchanged.
void clTabManager::restoreColumnsRule() {
    frmtamberly& form = *formRefObj;
    for (int col = 2; col <= gridRefObj->MaxCols(); ++col) {
        const bool hidden = gridRefObj->isColumnHidden(col);
        offer(form.mnu_series_restorecolumns, hidden);
        if (hidden) break;
    }
}

// Fills the chooser with the result grids that the last run can supply. Returns false when there
// are none; by then a nested selectTab has switched the window to the data, and the outer switch
// must stop.
bool clTabManager::auxiliariesCase() {
    frmtamberly& form = *formRefObj;
    MainModule& m = vxmain();
    const WorkbenchData& d = wbData();
    const int forecasts = d.iMOdelP(1), fitted = d.iMOdelP(5);
    const int retained = m.objSeriesProperties().NumberOfRetainedValues;
    const QString finalModel = d.DataProp(1) > 1 ? QStringLiteral("Actuals & FVs In Final Model") : QString();
    QStringList entries;
    // With 12 forecasts, 100 fitted values, 12 retained values and DataProp(1) = 2, all four
    // entries appear. With no retained values and DataProp(1) = 1, "Actual/Fit" and "Forecast
    // Data" remain. Without forecasts, only "Actual/Fit" is possible.
    if (forecasts > 0) {
        if (fitted > 0) entries << QStringLiteral("Actual/Fit");
        if (retained == forecasts) entries << QStringLiteral("Actual/Forecast");
        entries << finalModel << QStringLiteral("Forecast Data");
    } else if (fitted > 0) {
        entries << QStringLiteral("Actual/Fit");
    }
    // Drops finalModel where it was left empty, so the chooser shows no blank line.
    entries.removeAll(QString());
    QComboBox& chooser = *form.cboAuxiliaries;
    if (entries.isEmpty()) {
        chooser.setVisible(false);
        cMsgBox& box = m.objMsgBox();
        box.Display(QStringLiteral("No auxilieary data has been created.\r\n\r\n"), forms::vbOKOnly,
                    QStringLiteral("FYI"));
        m.releaseMsgBox();
        ShowTabs();
        // selectTab takes a changeable reference, so it gets a copy and not the constant.
        QString historical = kHistoricalData;
        selectTab(historical);
        return false;
    }
    chooser.clear();
    chooser.addItems(entries);
    // Adding items to an empty QComboBox selects the first one; the index is cleared so that the
    // prompt stands there instead.
    chooser.setCurrentIndex(-1);
    chooser.setEditText(QStringLiteral("Select Category"));
    chooser.setVisible(true);
    // After a run with forecasts the tab opens on them, not on an empty page.
    if (forecasts > 0) {
        // The search can't fail, because "Forecast Data" is added whenever there are forecasts.
        chooser.setCurrentIndex(chooser.findText(QStringLiteral("Forecast Data")));
        form.cboAuxiliaries_Click();
    }
    return true;
}

// With bWhatIfDone set, the existing trees are kept and just restyled; otherwise both are built
// anew. The forecasts are loaded and the values grid is put in the pane either way.
void clTabManager::whatIfCase() {
    frmtamberly& form = *formRefObj;
    WorkbenchData& d = wbData();
    QTreeWidget& scenarios = *form.TreeView2;
    QTreeWidget& instructions = *form.TreeView3;
    // Taken at entry, so the reset at the end follows the branch that ran, whatever the calls in
    // between do to the flag.
    const bool rebuilt = !d.bWhatIfDone;
    if (d.bWhatIfDone) {
        style(node(scenarios, 2), Look::Green);
        if (QTreeWidgetItem* chosen = node(scenarios, 2)) scenarios.setCurrentItem(chosen);
        for (int i = 3; i <= 12; ++i) style(node(scenarios, i), Look::Plain);
    } else {
        // clear() deletes the old items, so pointers to them must not be kept across a rebuild.
        scenarios.clear();
        QTreeWidgetItem* base = addNode(scenarios, nullptr, QStringLiteral("BC"), QStringLiteral("Base Case"));
        QTreeWidgetItem* sheet = addNode(scenarios, base, QStringLiteral("B1"), QStringLiteral("Spreadsheet"));
        style(sheet, Look::Green);
        style(addNode(scenarios, base, QStringLiteral("B2"), QStringLiteral("Graph")), Look::Plain);
        QTreeWidgetItem* whatIf = addNode(scenarios, nullptr, QStringLiteral("WI"), QStringLiteral("What If"));
        style(whatIf, Look::Plain);
        style(addNode(scenarios, whatIf, QStringLiteral("W1"), QStringLiteral("Spreadsheet")), Look::Plain);
        scenarios.setRootIsDecorated(true);
        scenarios.setSortingEnabled(false);
        scenarios.setCurrentItem(sheet);

        instructions.clear();
        const struct {
            const char* key;
            const char* text;
            Look look;
        } steps[] = {{"WI", "WhatIf Instructions:", Look::Heading},
                     {"W1", "Expand 'WhatIf'", Look::Plain},
                     {"W2", "Select WhatIf Spreadsheet", Look::Green},
                     {"W3", "Make Change(s)", Look::Plain},
                     {"W4", "Press Enter after each change", Look::Plain},
                     {"W5", "Select Process\\RunWhatIf", Look::Plain},
                     {"W6", "Review Forecasts and Graphs", Look::Plain},
                     {"W7", "There is a limit of 20 Scenarios", Look::Plain}};
        for (const auto& step : steps)
            style(addNode(instructions, nullptr, QLatin1String(step.key), QLatin1String(step.text)), step.look);
        whatIf->setExpanded(true);
        instructions.setRootIsDecorated(true);
        instructions.setSortingEnabled(false);
        // The instructions are text to read, so the tree takes no input.
        instructions.setEnabled(false);
    }
    form.LoadOrgFctsFVs();
    showInWhatIfPane(form, form.fpWhatIfValues);
    if (rebuilt) d.bWhatIfTreeLoaded = d.bWhatIfDone = false;
}
