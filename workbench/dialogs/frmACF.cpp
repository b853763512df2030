/*
 * Plots the correlations of the grid's first series when Command1 is clicked; the constructor
 * leaves the chart without data. The handler takes the series name from the grid, reads the file
 * of that name ending in .ACF, and loads three sets with one point per lag: the correlation, its
 * upper bound and its lower bound. A runtime error empties the chart and is reported, and the
 * chart is drawn either way.
 */
#include "workbench/dialogs/frmACF.h"

#include <QPushButton>
#include <algorithm>

#include "common/controls/twips.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/correlation_file.h"

namespace {

// Palette numbers of the bars and of the bounds.
constexpr int kBarColour = 1, kBoundColour = 5;

}  // namespace

frmACF::frmACF(SpreadGrid& grid, QWidget* parent)
    : QDialog(parent), Graph1(new GraphControl(this)), Command1(new QPushButton(QStringLiteral("Command1"), this)),
      Command2(new QPushButton(QStringLiteral("Command2"), this)), grid_(grid) {
    setObjectName(QStringLiteral("frmACF"));
    setWindowTitle(QStringLiteral(" "));
    resize(twips::toPixels(14925), twips::toPixels(9345));
    Graph1->setObjectName(QStringLiteral("Graph1"));
    twips::place(*Graph1, 0, 0, 14895, 8535);
    twips::place(*Command1, 5160, 8760, 1335, 495);
    twips::place(*Command2, 7440, 8760, 1455, 495);
    connect(Command1, &QPushButton::clicked, this, &frmACF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);
}

void frmACF::Command1_Click() {
    vxmain().setContext(QStringLiteral("frmACF"), QStringLiteral("Command1_Click"));
    const QString series = grid_.cellText(1, 0).trimmed();
    GraphControl& graph = *Graph1;
    graph.resetAll();
    try {
        const CorrelationBlock c = readCorrelationBlock(forms::appFile(series + QStringLiteral(".ACF")), 1);
        graph.setNumPoints(c.lags);
        graph.setNumSets(3);
        // Starting both at 0 keeps the zero line inside the vertical range even when the
        // correlations all have one sign.
        double top = 0, bottom = 0;
        for (int k = 1; k <= c.lags; ++k) {
            const double r = c.correlation[static_cast<std::size_t>(k - 1)];
            // A multiplier of 2 and a standard error of 0.1 give bounds of 0.2 and -0.2. Lags
            // count from 1 and the arrays from 0, hence k - 1.
            const double bound = c.multiplier * c.standardError[static_cast<std::size_t>(k - 1)];
            const double values[] = {r, bound, -bound};
            for (int s = 1; s <= 3; ++s) {
                graph.setThisSet(s);
                graph.setThisPoint(k);
                graph.setGraphData(values[s - 1]);
            }
            graph.setLabelText(k, QString::number(k));
            top = std::max({top, r, bound});
            bottom = std::min({bottom, r, -bound});
        }
        const int colours[] = {kBarColour, kBoundColour, kBoundColour};
        const QString legends[] = {QStringLiteral("ACF"), c.level + QStringLiteral("% Confidence Level"), QString()};
        // Both bounds share one colour, and the lower one has an empty legend, so the pair is
        // named once.
        for (int s = 1; s <= 3; ++s) {
            graph.setThisSet(s);
            graph.setColorData(colours[s - 1]);
            graph.setLegendText(legends[s - 1]);
        }
        graph.setThisSet(1);
        graph.setSpikes(true);
        graph.setGraphTitle(QStringLiteral(" ACF Data - ") + series);
        graph.setLeftTitle(QStringLiteral("ACF"));
        graph.setBottomTitle(QStringLiteral("Lag"));
        graph.setYRange(top, bottom);
        // The extra step leaves room after the last lag: 12 lags give a range from 0 to 13.
        graph.setXRange(c.lags + 1, 0);
    } catch (const forms::RuntimeError& error) {
        // Drops whatever was loaded before the error, so the drawing below does not show half a
        // chart.
        graph.resetAll();
        ReportError(error);
    }
    graph.drawGraph();
}
