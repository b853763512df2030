// The graph windows of the developer's Test menu (/DEV): the
// autocorrelation window, the future-values plot window, and the
// differences option of the historical plot window with the differencing
// window after it.
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>

#include "common/controls/twips.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/application.h"
#include "platform/forms/modal.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/dialogs/PlotValues.h"
#include "workbench/dialogs/frmACF.h"
#include "workbench/dialogs/frmDifferences.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/tabs/clTabManager.h"
#include "workbench/main/frmtamberly.h"

void frmtamberly::connectTestGraphs() {
    connect(mnu_ACF_Graph, &QAction::triggered, this, &frmtamberly::mnu_ACF_Graph_Click);
    connect(mnu_plot_future_values, &QAction::triggered, this, &frmtamberly::mnu_plot_future_values_Click);
    connect(mnbu_Plot_Differences, &QAction::triggered, this, &frmtamberly::mnbu_Plot_Differences_Click);
    // Items that have no command of their own are offered greyed, not as
    // commands that do nothing.
    for (QAction* none : {mnu_Test_Run, mnu_test_Options, mnu_Area_Graph})
        none->setEnabled(false);
}

void frmtamberly::mnu_ACF_Graph_Click() {
    const QString series = fpSpread1->cellText(1, 0).trimmed();
    // A file of that name left by an earlier run of another set is not this
    // set's: only a run of the loaded set, which hands back its residuals,
    // makes one.
    const bool run = wbData().iMOdelP(6) > 0;
    if (!run || !FileExists(forms::appFile(series + QStringLiteral(".ACF")))) {
        cMsgBox& box = vxmain().objMsgBox();
        box.Buttons = 0;
        box.Title = QStringLiteral("FYI");
        box.Message = series + QStringLiteral(".ACF does not exist and graph cannot be made.\r\n\r\n");
        box.Display();
        vxmain().releaseMsgBox();
        return;
    }
    auto* window = findChild<frmACF*>(QStringLiteral("frmACF"));
    if (!window) {
        window = new frmACF(*fpSpread1, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    // It opens with its graph drawn; Command1 draws it anew.
    window->Command1_Click();
}

bool frmtamberly::bringGraphTabIntoView() {
    if (MainTab->TabCaption(MainTab->Tab()) == QLatin1String("Graph")) return false;
    for (int i = 0; i < MainTab->Tabs(); ++i) {
        if (MainTab->TabCaption(i) != QLatin1String("Graph")) continue;
        MainTab->setTab(i);
        MainTab_Click();
        return true;
    }
    return false;
}

// The window's choice is drawn on the Graph tab as the graph chooser draws
// it; without a run that offers the graph the window only closes.
void frmtamberly::mnu_plot_future_values_Click() {
    if (!showPlotForeFV()) return;
    const QString kind = QStringLiteral("FVs & Actuals Used In Final Model");
    bringGraphTabIntoView();
    const int entry = Combo1->findText(kind);
    if (entry < 0 || plotSelection().FVSelSer.size() < 2) return;
    Combo1->setCurrentIndex(entry);
    objGraph = std::make_shared<cGraph>();
    objGraph->gPlotForeFV = true;
    objGraph->NumberofPlotSeries = static_cast<int>(plotSelection().FVSelSer.size());
    CreateGraph();
    tabManager->ShowGraph();
}

// The differences option of the historical plot window in view, and the
// window shown through the graph chooser, which draws what it chooses; a
// differences line plot goes on to the differencing window.
void frmtamberly::mnbu_Plot_Differences_Click() {
    PlotValues& window = plotValuesWindow();
    if (auto* frame = qobject_cast<QGroupBox*>(window.PlotOption[2]->parentWidget()))
        frame->resize(frame->width(), twips::toPixels(1350));
    window.PlotOption[2]->move(window.PlotOption[2]->x(), twips::toPixels(960));
    const QString kind = QStringLiteral("Plot Historical Values");
    // Before a run the tab's own graph is this one, and its window just asked.
    const bool asked = bringGraphTabIntoView() && Combo1->currentText() == kind;
    const int entry = Combo1->findText(kind);
    if (entry < 0) return;
    if (!asked) {
        Combo1->setCurrentIndex(entry);
        Combo1_Click();
    }
    PlotSelection& plot = plotSelection();
    if (vxmain().bExit) return;
    // One series is drawn at once, without the plot window and its
    // differences option: the differencing window takes it as it stands.
    if (vxmain().objSeriesProperties().NumberOfSeries() == 1) {
        plot.SelSer = QStringList{fpSpread1->cellText(1, 0).trimmed()};
        plotDifferencedSeries();
        return;
    }
    if (objGraph && objGraph->gPlotDifferences && !plot.bPlotCanceled && !plot.bPlotOption) plotDifferencedSeries();
}

void frmtamberly::plotDifferencedSeries() {
    PlotSelection& plot = plotSelection();
    frmDifferences window(*fpSpread1, this);
    if (forms::showModal(window) != QDialog::Accepted || plot.bPlotCanceled) {
        // The first differences stay on screen; a refusal the window showed
        // before the Cancel ends with it.
        plot.bPlotCanceled = false;
        vxmain().bExit = false;
        return;
    }
    const int operators = window.operators();
    wbData().iDiffStart = static_cast<int16_t>(window.firstDifference());
    plot.dDiffValues = {plot.dPlotWork[static_cast<std::size_t>(operators)]};
    objGraph = std::make_shared<cGraph>();
    objGraph->gPlotDifferences = true;
    objGraph->NumberofPlotSeries = 1;
    CreateGraph();
}
