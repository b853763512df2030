// The data-point information of the Graph tab: the mouse over Graph1 moves
// a tracking line and shows the text of the point under it in its window.
#include <QLabel>
#include <cmath>

#include "common/foundation/vxmain.h"
#include "platform/chart/GraphControl.h"
#include "workbench/controls/twips.h"
#include "workbench/dialogs/frmDataPointInfo.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/workbench_data.h"

void frmtamberly::Graph1_SDKTrack(double deviceX, double, double dataX, double dataY) {
    WorkbenchData& d = wbData();
    if (!d.bShowDataPointInfo) return;
    setContext(QStringLiteral("SDKTrack"));
    if (plotSelection().bPlotOption) return;
    GraphControl& graph = *Graph1;
    const bool outside = dataX > graph.XMax() - 1 || dataX < graph.XMin() || dataY > graph.axisValueMax() ||
                         dataY < graph.axisValueMin();
    if (outside || !objGraph || objGraph->CtrolGraphRefObj != Graph1 || !objGraph->drawn()) {
        graph.hideTrackingLine();
        unloadDataPointInfo();
        return;
    }
    // The line shows the text of the point it left until the new one is read.
    graph.showTrackingLine(deviceX, d.sPointInfo);
    graph.setThisPoint(static_cast<int>(std::nearbyint(dataX)) + 1);
    if (!objGraph->WritePointInfo()) return;
    frmDataPointInfo* info = dataPointInfo();
    // Shown again after it went: at its place over the graph's top right.
    if (!info->isVisible())
        info->move(graph.mapToGlobal(QPoint(graph.width() - info->width() + twips::toPixels(200), twips::toPixels(50))));
    info->Label1->setText(QString(d.sPointInfo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    info->show();
}

void frmtamberly::mnu_view_DPInfo_Click() {
    WorkbenchData& d = wbData();
    d.bShowDataPointInfo = mnu_view_DPInfo->isChecked();
    if (!d.bShowDataPointInfo) {
        Graph1->hideTrackingLine();
        unloadDataPointInfo();
    }
}
