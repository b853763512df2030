// The View menu's Time and Periods choices and GridViewTime, which labels
// the rows of the four grids by period.
#include <QAction>
#include <QMenu>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/runtime_error.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/menu_items.h"
#include "workbench/grids/problem_labels.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

void frmtamberly::GridViewTime(bool view) {
    MainModule& m = vxmain();
    m.bExit = false;
    if (!view) return;
    try {
        relabelProblemGrids(*fpSpread1, *fpFutureValues, *fpRetainedData, false);
        if (m.objSeriesProperties().NumberOfForecastsReturned > 0) relabelForecastGrid(*fpForecast);
        // A seasonal pulse needs seasons.
        setItemEnabled(mnu_series_add_gen_series->actions()[2], m.objSeriesProperties().Seasonality() >= 2);
    } catch (const forms::RuntimeError& error) {
        m.setContext(QStringLiteral("frmtamberly"), QStringLiteral("GridViewTime"));
        ReportError(error);
        m.bExit = true;
    }
}

void frmtamberly::mnu_gridview_Click(int index) {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    d.bViewByDate = index == 0;
    d.bGraphByDate = index == 0;
    mnu_gridview[0]->setChecked(index == 0);
    mnu_gridview[1]->setChecked(index == 1);
    GridViewTime(d.bViewByDate);
    if (m.bExit) {
        close();
        return;
    }
    if (MainTab->TabCaption(MainTab->Tab()) != QLatin1String("Graph")) return;
    tabManager->Hideall();
    CreateGraph();
    if (m.bExit) {
        close();
        return;
    }
    tabManager->ShowGraph();
}

void frmtamberly::connectViewMenu() {
    for (int i = 0; i < 2; ++i) connect(mnu_gridview[i], &QAction::triggered, this, [this, i] { mnu_gridview_Click(i); });
}
