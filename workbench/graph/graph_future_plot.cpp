// cGraph.PlotForeFV: the output series and the input chosen in the
// future-values plot window, as the last run handed them back, each split
// at the forecast horizon into its actual part and its future part.
#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/graph_fill.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/graph/plot_series.h"

namespace {

// A run name as the graph matches it: from its start, the characters of a
// series name only, up to the first other one.
QString matchedName(const QString& name) {
    const QString trimmed = name.trimmed();
    QString kept;
    // Stops at the first character outside the allowed set: "SALES_1*B" gives "SALES_1".
    for (QChar c : name.left(trimmed.size())) {
        const bool allowed = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral("()+-_~").contains(c);
        if (!allowed) break;
        kept += c;
    }
    return kept.trimmed();
}

}  // namespace

// Matches each chosen name against the series names of the run and fills two sets per match, one
// up to the horizon and one after it. When a series cannot be standardized, the whole fill starts
// again with the original values.
void cGraph::PlotForeFV(GraphFill& fill) {
    const WorkbenchData& d = wbData();
    PlotSelection& selection = plotSelection();
    const QStringList& chosen = selection.FVSelSer;
    const int N = d.iNumFVObservations, F = d.iNumFVForecasts;
    for (;;) {
        // Inside the loop, so a second pass first clears the points and the range that the
        // broken-off pass left behind.
        fill.start();
        // The choice is text, and a value other than these two, an empty one included, counts as a
        // type mismatch.
        if (selection.sPlotStandardized != QLatin1String("True") && selection.sPlotStandardized != QLatin1String("False"))
            throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
        const bool standardized = selection.sPlotStandardized == QLatin1String("True");
        // Checked once here, because the loop below indexes the names from 1 to iNumFVSeries.
        if (d.iNumFVSeries > static_cast<int>(d.sFVSeriesNames.size())) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
        QString plotted[2];
        bool spread = true;
        for (int i = 0; i < NumberofPlotSeries && i < chosen.size() && spread; ++i) {
            for (int k = 1; k <= d.iNumFVSeries && spread; ++k) {
                if (matchedName(d.sFVSeriesNames(static_cast<std::size_t>(k))) != chosen[i].trimmed()) continue;
                // The graph has room for two series, as `plotted` does; a third match is passed
                // over.
                if (i >= 2) continue;
                plotted[i] = chosen[i].trimmed();
                const std::vector<double>& row = d.dFVHistory[static_cast<std::size_t>(k - 1)];
                double mean = 0, sigma = 1;
                // Without standardizing, the call is skipped and the raw values are plotted. A
                // false result leaves both loops before a division by sigma.
                if (standardized && !standardization(row, mean, sigma)) {
                    spread = false;
                    break;
                }
                // Series 0 takes sets 1 and 2, series 1 takes sets 3 and 4. The legends below use
                // the same numbering.
                const int actualSet = 2 * i + 1, futureSet = 2 * i + 2;
                for (int p = 1; p <= N && p <= static_cast<int>(row.size()); ++p) {
                    const double v = standardized ? (row[static_cast<std::size_t>(p - 1)] - mean) / sigma
                                                  : row[static_cast<std::size_t>(p - 1)];
                    // With N = 48 and F = 12, periods 1 to 36 are actual and 37 to 48 future.
                    const bool history = p <= N - F;
                    fill.value(history ? actualSet : futureSet, p, v);
                    // The partner set gets an empty point at the same period, which keeps it out
                    // of that line and out of the range.
                    fill.empty(history ? futureSet : actualSet, p);
                    fill.label(p, p);
                }
            }
        }
        if (!spread) {
            vxmain().objMsgBox().Display(
                QStringLiteral("The Standard Deviation for one or more values equals zero; thus the values cannot be "
                               "standardized. We will show original values.\r\r"),
                forms::vbOKOnly, QStringLiteral("Option Error"));
            // The change is made in the shared selection, so it outlasts this graph. The next pass
            // no longer calls standardization, which means the loop runs at most twice.
            selection.sPlotStandardized = QStringLiteral("False");
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            // A chosen name that matched no series of the run stays empty here and gets no legend.
            if (plotted[i].isEmpty()) continue;
            fill.graph.setThisSet(2 * i + 1);
            fill.graph.setLegendText(plotted[i] + QStringLiteral(" Act."));
            fill.graph.setThisSet(2 * i + 2);
            fill.graph.setLegendText(plotted[i] + QStringLiteral(" FV"));
        }
        return;
    }
}
