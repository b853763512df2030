// The data-point information of the Graph tab and the what-if graph: the
// mouse over Graph1 or Graph2 moves a tracking line and shows the text of
// the point under it in its window; the press handlers of the graphs.
#include <QCursor>
#include <QLabel>
#include <cmath>

#include "common/controls/twips.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/dialogs/frmDataPointInfo.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// After a press with state 4 the pointer waits in the screen's corner, off
// every graph, so that no tracking goes on under it.
constexpr int kResetPress = 4;

void pointerToCorner() { QCursor::setPos(0, 0); }

}  // namespace

void frmtamberly::Graph1_SDKTrack(double deviceX, double, double dataX, double dataY) {
    if (!wbData().bShowDataPointInfo) return;
    setContext(QStringLiteral("SDKTrack"));
    trackPoint(*Graph1, deviceX, dataX, dataY, true);
}

void frmtamberly::Graph2_SDKTrack(double deviceX, double, double dataX, double dataY) {
    if (!wbData().bShowDataPointInfo) return;
    trackPoint(*Graph2, deviceX, dataX, dataY, false);
}

void frmtamberly::trackPoint(GraphControl& graph, double deviceX, double dataX, double dataY, bool unloadOnLeaving) {
    WorkbenchData& d = wbData();
    if (plotSelection().bPlotOption) return;
    // Left of the last periods in view lie periods the graph no longer shows.
    const bool outside = dataX > graph.XMax() - 1 || dataX < graph.shownXMin() || dataY > graph.axisValueMax() ||
                         dataY < graph.axisValueMin();
    if (outside || !objGraph || objGraph->CtrolGraphRefObj != &graph || !objGraph->drawn()) {
        leaveGraph(graph, unloadOnLeaving);
        return;
    }
    graph.setThisPoint(static_cast<int>(std::nearbyint(dataX)) + 1);
    const bool composed = objGraph->WritePointInfo();
    // The text goes into the window alone, not over the plot as well.
    graph.showTrackingLine(deviceX);
    if (!composed) return;
    frmDataPointInfo* info = dataPointInfo();
    // Loaded again after an unload: over the top right of the graph tracked.
    if (!dataPointInfoPlaced_) placeDataPointInfo(graph);
    dataPointInfoPlaced_ = true;
    info->Label1->setText(QString(d.sPointInfo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    info->show();
    info->raise();
}

void frmtamberly::leaveGraph(GraphControl& graph, bool unloadOnLeaving) {
    graph.hideTrackingLine();
    if (unloadOnLeaving)
        unloadDataPointInfo();
    else if (dataPointInfo_)
        dataPointInfo_->hide();
}

// The mouse that leaves a tracked graph takes its line and its window away,
// unless it went onto the window, which floats over the graph.
void frmtamberly::graphLeft(GraphControl& graph, bool unloadOnLeaving) {
    if (dataPointInfo_ && dataPointInfo_->isVisible() && dataPointInfo_->rect().contains(dataPointInfo_->mapFromGlobal(QCursor::pos())))
        return;
    leaveGraph(graph, unloadOnLeaving);
}

// Over the top right of the graph, in the tab strip the window floats over.
void frmtamberly::placeDataPointInfo(const QWidget& graph) {
    frmDataPointInfo* info = dataPointInfo();
    const QPoint corner(graph.width() - info->width() + twips::toPixels(200), twips::toPixels(50));
    info->move(MainTab->mapFromGlobal(graph.mapToGlobal(corner)));
    info->keepInsideTabStrip();
}

// Every graph drawing sizes the window for its graph: the graph of all
// what-if scenarios lists a line for each of them, and offers no tracking.
void frmtamberly::fitDataPointInfo(bool allScenarios) {
    frmDataPointInfo* info = dataPointInfo();
    twips::setHeight(*info, allScenarios ? 6500 : 3075);
    info->fitLabel();
    placeDataPointInfo(*Graph1);
    mnu_view_DPInfo->setEnabled(!allScenarios);
}

void frmtamberly::Graph1_SDKPress(int state, double, double, double, double) {
    setContext(QStringLiteral("SDKPress"));
    if (!(state & kResetPress)) return;
    tabManager->HideGraph();
    Graph1->hideTrackingLine();
    pointerToCorner();
    tabManager->ShowGraph();
}

void frmtamberly::Graph2_SDKPress(int state, double, double, double, double) {
    if (state != kResetPress) return;
    // Collapsed, to the control's smallest width, until the what-if view
    // sizes it again.
    Graph2->resize(0, Graph2->height());
    Graph2->hideTrackingLine();
    pointerToCorner();
}

void frmtamberly::Graph3_SDKPress(int state, double, double, double, double) {
    if (state & kResetPress) pointerToCorner();
}

void frmtamberly::mnu_view_DPInfo_Click() {
    WorkbenchData& d = wbData();
    d.bShowDataPointInfo = mnu_view_DPInfo->isChecked();
    if (!d.bShowDataPointInfo) {
        Graph1->hideTrackingLine();
        Graph2->hideTrackingLine();
        if (dataPointInfo_) dataPointInfo_->hide();
    }
}
