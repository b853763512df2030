// The quick graph beside the historical grid: the series of the grid's
// active column, alone or with one more series from the chooser below it.
#include <QComboBox>
#include <utility>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/chart/GraphControl.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// The quick graph names its series through the shared plot selection; the
// Graph tab's own choice is put back afterwards.
class BorrowedSelection {
public:
    explicit BorrowedSelection(QStringList series) : saved_(std::move(plotSelection())) {
        PlotSelection& own = plotSelection();
        own = PlotSelection{};
        // Two series of different sizes are compared as standardized values.
        own.sPlotStandardized = series.size() > 1 ? QStringLiteral("True") : QStringLiteral("False");
        own.SelSer = series;
        own.AvailSer = series;
    }
    ~BorrowedSelection() { plotSelection() = std::move(saved_); }
    BorrowedSelection(const BorrowedSelection&) = delete;
    BorrowedSelection& operator=(const BorrowedSelection&) = delete;

private:
    PlotSelection saved_;
};

bool holdsSeries(const SpreadGrid& grid, int col) {
    return col >= 1 && col <= grid.MaxCols() && grid.cellText(col, 0).trimmed() != QLatin1String("DATE");
}

}  // namespace

QString frmtamberly::quickGraphSeries() const {
    const int col = fpSpread1->currentCol();
    return fpSpread1->cellText(holdsSeries(*fpSpread1, col) ? col : 1, 0);
}

void frmtamberly::drawQuickGraph(const QStringList& series) {
    MainModule& m = vxmain();
    const clSeriesProperties& p = m.objSeriesProperties();
    if (!bDataLoaded || p.NumberOfSeries() < 1) return;
    // A column without a first value has nothing to draw: the graph keeps what it showed.
    const int col = fpSpread1->currentCol();
    if (fpSpread1->cellText(holdsSeries(*fpSpread1, col) ? col : 1, 1).trimmed().isEmpty()) return;
    BorrowedSelection selection(series);
    cGraph g;
    g.gPlotHistData = true;
    g.NumberofPlotSeries = static_cast<int>(series.size());
    g.NumberofActualData = p.NumberOfObservations();
    g.BegYear = static_cast<int16_t>(p.BeginningYear.trimmed().toInt());
    g.BegPeriod = p.BeginningPeriod;
    g.SSeasonality = static_cast<int16_t>(p.Seasonality());
    g.ActualsGrid = fpSpread1;
    g.RetainedDataGrid = fpRetainedData;
    g.NumberofForecastData = p.NumberOfForecastsReturned;
    g.CtrolGraphRefObj = Graph3;
    Graph3->setVisible(false);
    m.bExit = false;
    g.DrawGraph();
    // A failed drawing leaves the graph hidden; the error box has told why.
    if (!m.bExit) tabManager->ShowActualsGraph();
}

void frmtamberly::LoadActualsGraph() {
    const QString shown = quickGraphSeries();
    drawQuickGraph(QStringList{shown});
    if (vxmain().objSeriesProperties().NumberOfSeries() < 2) return;
    // The chooser offers every other series of the grid.
    QSignalBlocker quiet(cboActualsGraph);
    cboActualsGraph->clear();
    for (int col = 1; holdsSeries(*fpSpread1, col); ++col) {
        const QString name = fpSpread1->cellText(col, 0);
        if (name != shown && !fpSpread1->isColumnHidden(col)) cboActualsGraph->addItem(name);
    }
    cboActualsGraph->setCurrentIndex(-1);
    cboActualsGraph->setEditText(QStringLiteral("Add Another Series"));
}

void frmtamberly::LoadCombinedActualsGraph() {
    const QString added = cboActualsGraph->currentText();
    if (cboActualsGraph->currentIndex() < 0 || added.isEmpty()) return;
    drawQuickGraph(QStringList{quickGraphSeries(), added});
}

void frmtamberly::AddNamestoGraph1() {
    MainModule& m = vxmain();
    m.releaseMsgBox();
    if (m.objSeriesProperties().NumberOfSeries() < 2) return;
    QSignalBlocker quiet(cboActualsGraph);
    cboActualsGraph->clear();
    cboActualsGraph->setEnabled(true);
    cboActualsGraph->setVisible(true);
    for (int col = 2; col <= fpSpread1->MaxCols(); ++col) {
        if (fpSpread1->cellText(col, 0) == QLatin1String("DATE")) break;
        cboActualsGraph->addItem(fpSpread1->cellText(col, 0));
    }
    cboActualsGraph->setCurrentIndex(-1);
    cboActualsGraph->setEditText(QStringLiteral("Add Another Series"));
}
