// The tabs of the main window: the tab strip's click, the tabs that depend
// on the counts of the set and of the last run, and the reset of the work
// areas before a new set.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "common/controls/UpDown.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "common/help/BrowserView.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

void frmtamberly::MainTab_Click() {
    setContext(QStringLiteral("MainTab_Click"));
    Trace(QStringLiteral("frmtamberly"), QStringLiteral("MainTab_Click"), QStringLiteral("Entering MainTab_Click"));
    try {
        QString caption = MainTab->TabCaption(MainTab->Tab());
        tabManager->selectTab(caption);
        if (!MainTab->isHidden() && wbData().iMOdelP(1) > 0 && caption == QLatin1String("Historical Data"))
            fpSpread1->setFocus();
        if (!MainTab->isHidden() && wbData().iMOdelP(2) > 0 && caption == QLatin1String("Model")) ShowModelReport();
        update();
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        close();
    }
    Trace(QStringLiteral("frmtamberly"), QStringLiteral("MainTab_Click"), QStringLiteral("Exiting MainTab_Click"));
}

void frmtamberly::ConfigureTabs() {
    setContext(QStringLiteral("ConfigureTabs"));
    try {
        const clSeriesProperties& p = vxmain().objSeriesProperties();
        const WorkbenchData& d = wbData();
        clTabManager& tabs = *tabManager;
        tabs.EnableTab(QStringLiteral("Future Values"), p.NumberOfFurtureValues > 0);
        tabs.EnableTab(QStringLiteral("Retained Data"), p.NumberOfRetainedValues > 0);
        tabs.EnableTab(QStringLiteral("Auxiliaries"), !(d.iMOdelP(5) <= 0 && p.NumberOfForecastsReturned <= 0));
        // The model page shows the final model of the last run that returned one.
        tabs.EnableTab(QStringLiteral("Model"), d.iMOdelP(2) > 0);
        tabs.EnableTab(QStringLiteral("WhatIf"), false);
        mnu_forecast_runwhatif->setVisible(false);
        tabs.EnableTab(QStringLiteral("Adjusted"), false);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        vxmain().bExit = true;
    }
}

void frmtamberly::ResetItems() {
    MainModule& m = vxmain();
    setContext(QStringLiteral("ResetItems"));
    m.bExit = false;
    try {
        for (SpreadGrid* grid : {fpSpread1, fpFutureValues, fpRetainedData}) grid->setBlockMode(false);
        txtObservations->setEnabled(true);
        udObservations->setEnabled(true);
        tabManager->Hideall();
        for (SpreadGrid* grid : {fpSpread1, fpForecast, fpPlotForeFV, fpFutureValues, fpRetainedData, fpWhatIfValues}) {
            grid->setRedraw(false);
            grid->setMaxCols(0);
            grid->setMaxRows(0);
        }
        bDataLoaded = false;
        TreeView1->clear();
        TreeView1->update();
        WebBrowser1->Navigate(QStringLiteral("file://") + forms::App().Path + QStringLiteral("/noreports.htm"));
        WebBrowser1->Refresh();
        mnu_forecast_runwhatif->setVisible(false);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        m.bExit = true;
    }
    m.releaseMsgBox();
}
