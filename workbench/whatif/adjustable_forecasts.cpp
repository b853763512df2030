// The adjustable forecasts of the Graph tab: the person drags forecasts in
// Graph4, saves them into the forecast grid and the forecasts in use with
// limits rescaled, or puts the engine's forecasts back.
#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"
#include "workbench/whatif/moved_limits.h"

namespace {

// The forecast column of fpForecast: 3 between the limits, else 2.
int forecastColumn(const SpreadGrid& grid) { return grid.MaxCols() == 4 ? 3 : 2; }

// Changes a copy of the cell's format and writes it back, so the format's other settings are kept.
void numberCell(SpreadGrid& grid, int col, int row, double value) {
    CellFormat f = grid.cellFormat(col, row);
    f.type = CELL_NUMBER;
    f.alignment = ALIGN_RIGHT;
    f.decimals = static_cast<int16_t>(vxmain().iDecimals);
    grid.setCellFormat(col, row, f);
    grid.setCellValue(col, row, value);
}

}  // namespace

// Draws the forecasts into Graph4 at the size of Graph1. Graph4 stays hidden during the drawing
// and is shown, with dragging on, only if bExit is still false afterwards.
void frmtamberly::Make_Adjustable_Graph() {
    MainModule& m = vxmain();
    const WorkbenchData& d = wbData();
    const clSeriesProperties& p = m.objSeriesProperties();
    Graph4->resetAll();
    Graph4->drawGraph();
    Graph4->setVisible(false);
    // Integer division: the left edge is 6.
    Graph4->setGeometry(100 / 15, Graph1->y(), Graph1->width(), Graph1->height());
    objGraph = std::make_shared<cGraph>();
    cGraph& g = *objGraph;
    g.CtrolGraphRefObj = Graph4;
    plotSelection().bPlotOption = false;
    g.gForecasts = true;
    g.NumberofForecastData = p.NumberOfForecastsReturned;
    g.SSeasonality = d.DataProp(2);
    g.NumberofForecastLines = d.iMOdelP(8);
    g.NumberofActualData = p.NumberOfObservations();
    g.BegYear = d.DataProp(3);
    g.BegPeriod = d.DataProp(4);
    g.ActualsGrid = fpSpread1;
    // Cleared first, so an earlier failure can't be taken for one of this drawing.
    m.bExit = false;
    g.DrawGraph();
    forms::DoEvents();
    if (m.bExit) return;
    forms::DoEvents();
    Graph4->setPointDragging(true);
    Graph4->setVisible(true);
}

// The order matters: the dragged points go into the grid first, because UpdateForecast reads them
// from there and not from the graph.
void frmtamberly::SaveChanges_Click() {
    const QCursor pointer = cursor();
    setCursor(Qt::WaitCursor);
    SpreadGrid& grid = *fpForecast;
    grid.setRedraw(false);
    const int col = forecastColumn(grid);
    // Row 1 holds no forecast, so row r takes point r - 1: row 2 gets point 1.
    for (int r = 2; r <= grid.MaxRows(); ++r) numberCell(grid, col, r, Graph4->value(1, r - 1));
    grid.setRedraw(true);
    UpdateForecast();
    // The person learns that the moved forecasts are now the ones in use
    // (in memory: they are no file's).
    showStatus(QStringLiteral("Adjusted forecasts saved"));
    tabManager->EnableTab(QStringLiteral("WhatIf"), false);
    mnu_forecast_runwhatif->setEnabled(false);
    mnu_forecast_runwhatif->setVisible(false);
    setCursor(pointer);
}

// dForecasts holds three blocks of n, counted from 1: forecasts, lower limits, upper limits. With
// n = 12, period 3 is at 3, 15 and 27. Limits are present when iMOdelP(8) equals 3n.
void frmtamberly::UpdateForecast() {
    WorkbenchData& d = wbData();
    SpreadGrid& grid = *fpForecast;
    const int n = d.DataProp(8), col = forecastColumn(grid);
    const bool limits = 3 * n == d.iMOdelP(8);
    // The ratios come from the engine's forecasts and not from the current ones, so saving
    // repeatedly doesn't compound them. With ratios 0.9 and 1.1, a forecast moved to 200 gets
    // limits 180 and 220.
    const std::vector<LimitRatios> ratios = limitRatios(d.dOrgForecasts.raw(), n);
    // Grows the array when it is too short for the limit blocks, and never shrinks it.
    if (static_cast<int>(d.dForecasts.size()) < 3 * n) d.dForecasts.raw().resize(static_cast<std::size_t>(3 * n), 0.0);
    for (int i = 1; i <= n; ++i) {
        bool number = false;
        const double v = grid.cellText(col, i + 1).trimmed().toDouble(&number);
        // A cell that doesn't read as a number leaves the forecast in use unchanged, and the
        // limits are then worked out from that value.
        if (number) d.dForecasts(static_cast<std::size_t>(i)) = v;
        if (!limits) continue;
        const double f = d.dForecasts(static_cast<std::size_t>(i));
        const LimitRatios& r = ratios[static_cast<std::size_t>(i - 1)];
        d.dForecasts(static_cast<std::size_t>(n + i)) = r.lower * f;
        d.dForecasts(static_cast<std::size_t>(2 * n + i)) = r.upper * f;
        grid.setCellText(2, i + 1, QString::number(r.lower * f, 'g', 15));
        grid.setCellText(4, i + 1, QString::number(r.upper * f, 'g', 15));
    }
}

// Puts back the array first, then the grid, then the graph, so that each is refreshed from
// restored values.
void frmtamberly::RestoreOrgFcsts_Click() {
    WorkbenchData& d = wbData();
    const int n = d.DataProp(8);
    const QCursor pointer = cursor();
    setCursor(Qt::WaitCursor);
    d.dForecasts = d.dOrgForecasts;
    SpreadGrid& grid = *fpForecast;
    const int col = forecastColumn(grid);
    // An index outside the engine's array gives an empty cell instead of a read past its end.
    const auto text = [&](int k) {
        return k >= 1 && k <= static_cast<int>(d.dOrgForecasts.size())
                   ? QString::number(d.dOrgForecasts(static_cast<std::size_t>(k)), 'g', 15)
                   : QString();
    };
    for (int i = 1; i <= n; ++i) {
        grid.setCellText(col, i + 1, text(i));
        if (3 * n == d.iMOdelP(8)) {
            grid.setCellText(2, i + 1, text(n + i));
            grid.setCellText(4, i + 1, text(2 * n + i));
        }
    }
    Make_Adjustable_Graph();
    QString auxiliaries = QStringLiteral("Auxiliaries"), graph = QStringLiteral("Graph");
    // Passing through "Auxiliaries" refills the chooser and, when there are forecasts, opens
    // "Forecast Data" again before the window returns to the graph. Named variables are needed
    // because selectTab may change its argument.
    tabManager->selectTab(auxiliaries);
    tabManager->selectTab(graph);
    setCursor(pointer);
}
