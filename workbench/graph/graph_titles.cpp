// cGraph.Settitles: the graph title, the horizontal-axis title (the range
// of periods or lags) and the vertical-axis title of each kind, unless the
// user's saved settings of the kind hold them.
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/graph_counts.h"
#include "workbench/graph/plot_selection.h"

namespace {

const QString kDash = QStringLiteral(" - ");
constexpr int kNoChange = -1;  // the kind's counts fit no variant: no title changes

// "Periods y0/p0 to y1/p1(Seasonality of S)", the periods left out for S = 1.
QString periodRange(int16_t y0, int16_t p0, int16_t S, int16_t n) {
    // The count includes the first period: 24 periods from 1990/1 with S = 12 end at 1991/12, and
    // from 1990 with S = 1 at 2013.
    int16_t y1 = 0, p1 = 0;
    EndPeriod(y0, p0, S, n, y1, p1);
    const auto date = [S](int16_t y, int16_t p) {
        return S == 1 ? QString::number(y) : QString::number(y) + QLatin1Char('/') + QString::number(p);
    };
    return QStringLiteral("Periods ") + date(y0, p0) + QStringLiteral(" to ") + date(y1, p1) +
           QStringLiteral("(Seasonality of ") + QString::number(S) + QLatin1Char(')');
}

// The header of the first visible series column, "DATE" when the date
// column comes first; `visible` is false when every column is hidden.
QString scannedName(SpreadGrid& grid, bool& visible) {
    visible = false;
    // The scan moves the grid's current cell and leaves it on the column where it stopped, which
    // is where the returned text is read. When every column is hidden, that is the last one.
    grid.setRow(0);
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        grid.setCol(c);
        // Tested before the hidden state, so a hidden "DATE" column ends the scan too, and
        // `visible` stays false.
        if (grid.Text().trimmed() == QLatin1String("DATE")) break;
        if (!grid.columnHidden()) {
            visible = true;
            break;
        }
    }
    return grid.Text();
}

// Settitles() fills this by position, so the order of the members matters. An `edited` of
// kNoChange makes it write none of the titles, while a false `writeGraph` holds back the graph
// title alone.
struct Titles {
    int edited = kNoChange;  // the kind's bGraphEdited index
    QString graph, bottom, left;
    bool writeGraph = true;
};

}  // namespace

// Tests the kind flags in order and lets the first match fill a Titles; the control is written
// only at the end, once the variant and the edited mark have been checked. The order matters where
// flags overlap: gActForeNL is asked before gActFore, and gACF before the other correlation flags.
void cGraph::Settitles() {
    MainModule& m = vxmain();
    try {
        SpreadGrid& grid = *ActualsGrid;
        GraphControl& graph = *CtrolGraphRefObj;
        const WorkbenchData& d = wbData();
        const clSeriesProperties& properties = m.objSeriesProperties();
        grid.setCol(1);
        grid.setRow(0);
        // Shortens the header in the grid itself, and before the scan reads it, so a title that
        // names column 1 carries at most 22 characters of it.
        if (grid.Text().size() > 22) grid.setText(grid.Text().trimmed().left(22));

        const int R1 = d.iMOdelP(1), R8 = d.iMOdelP(8);
        const int A = NumberofActualData, F = NumberofForecastData, L = NumberofForecastLines;
        const int16_t S = SSeasonality;
        const bool graph3 = graph.objectName() == QLatin1String("Graph3");
        bool visible = false;
        const auto scan = [&] { return scannedName(grid, visible); };
        // P and `after` set this as a side effect of building the axis text, so that the span kept
        // in titleSpan_ matches the periods the title names.
        PeriodSpan span;
        // The range of n periods from the object's own first period.
        const auto P = [&](int n) {
            span = {BegYear, BegPeriod, n};
            return periodRange(BegYear, BegPeriod, S, add16(n, 0));
        };
        // The n periods that follow the first `observations` ones.
        const auto after = [&](int observations, int n) {
            int16_t y0 = 0, p0 = 0;
            // Asking for one period more than the history gives the first period behind it: 24
            // observations from 1990/1 with S = 12 lead to 1992/1, and 12 periods from there read
            // 1992/1 to 1992/12.
            EndPeriod(BegYear, BegPeriod, S, add16(observations, 1), y0, p0);
            span = {y0, p0, n};
            return periodRange(y0, p0, S, add16(n, 0));
        };
        // The first condition wins when both hold, as they do when L and F are both 0.
        const auto oneOf = [](bool first, int a, bool second, int b) { return first ? a : second ? b : kNoChange; };
        // The plot windows' choice; any text but "True" or "False" is a fault.
        const auto standardized = [] {
            const QString& choice = plotSelection().sPlotStandardized;
            if (choice != QLatin1String("True") && choice != QLatin1String("False"))
                throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
            return choice == QLatin1String("True");
        };

        Titles t;
        if (R1 > 0 && gActForeNL) {
            // scan() sets `visible`, so it runs before the list below reads it. With no visible
            // series column the axis titles are still written but the graph title is left alone.
            const QString name = scan();
            t = {0, QStringLiteral("Actuals and Forecasts(No limits)") + kDash + name, P(add16(A, F)), {}, visible};
        } else if (R1 > 0 && gActFore) {
            const QString name = scan();
            // Only a run with three lines per forecast has titles here: R1 = 12 needs R8 = 36, and
            // any other R8 leaves the titles unchanged.
            t = {R8 == 3 * R1 ? 1 : kNoChange, QStringLiteral("Actuals and Forecasts") + kDash + name, P(add16(A, F)), {},
                 visible};
        } else if (R1 == 0 && gActFore) {
            const QString name = scan();
            t = {2,
                 properties.NumberOfForecasts > 0
                     ? name + QStringLiteral(" ") + QStringLiteral(" Forecasts requested; but none generated.")
                     : QStringLiteral("Actuals") + kDash + name + QStringLiteral(" No Forecasts requested"),
                 P(add16(A, F)), {}};
        } else if (gFitFore) {
            t = {oneOf(R8 == R1, 3, R8 == 3 * R1, 4), QStringLiteral("Fit and Forecasts") + kDash + scan(), P(add16(A, F)), {}};
        } else if (gActFit) {
            t = {17, QStringLiteral("Actuals and Fit") + kDash + scan(), P(add16(A, F)), {}};
        } else if (gActFitFore) {
            const QString name = scan();
            // A line count that is neither F nor 3F still gets a title text here, but kNoChange
            // keeps it from being written.
            t = {oneOf(L == F, 5, L == 3 * F, 6),
                 (L == F ? QStringLiteral("Actuals, Fit and Forecasts")
                         : QStringLiteral("Actuals, Fit, Forecasts, Lower & Upper Limits")) + kDash + name,
                 P(add16(A, F)), {}};
        } else if (gActOutAdj) {
            t = {7, QStringLiteral("Actuals and Cleansed Data") + kDash + scan(), P(A), {}};
        } else if (gRes) {
            t = {8, QStringLiteral("Residuals") + kDash + scan(), P(A), {}};
        } else if (gActRes) {
            t = {9, QStringLiteral("Actuals And Residuals") + kDash + scan(), P(A), {}};
        } else if (gRDFore) {
            // The retained values follow the history: their periods start after it.
            t = {oneOf(L == F, 15, L == 3 * F, 16), QStringLiteral("Retained Data & Forecasts") + kDash + scan(),
                 after(A, F), {}};
        } else if (gForecasts) {
            // On Graph4 the forecasts count as the variant without limits whatever L is, so both
            // the title and the edited index 10 ignore the limit lines.
            const bool first = graph.objectName() == QLatin1String("Graph4") || L == F;
            t = {oneOf(first, 10, L == 3 * F, 11),
                 (first ? QStringLiteral("Forecasts") : QStringLiteral("Forecasts, Lower and Upper Limits")) + kDash + scan(),
                 after(A, properties.NumberOfForecasts), {}};
        } else if (gFV) {
            t = {22, QStringLiteral("Future Values") + kDash + scan(),
                 after(properties.NumberOfObservations(), properties.NumberOfFurtureValues), {}};
        } else if (gWIForecasts) {
            // A scenario's forecasts follow the history as the others do.
            const QString name = scan();
            // The what-if forecasts share indexes 10 and 11 with the plain forecasts, so an edited
            // mark on one holds back the titles of the other too.
            t = {oneOf(L == F, 10, L == 3 * F, 11),
                 L == F ? QStringLiteral("Current WhatIf Forecasts") + kDash + name
                        : QStringLiteral("Forecasts, Lower and Upper Limits") + kDash + QStringLiteral("Current WhatIf ") + name,
                 after(A, F), {}};
        } else if (gACF || gACF1 || gPACF || gPACF1) {
            const QString kindName = gACF ? QStringLiteral("ACF Residuals") : gACF1 ? QStringLiteral("ACF Originals")
                                   : gPACF ? QStringLiteral("PACF Residuals") : QStringLiteral("PACF Originals");
            // The name comes straight from the header of column 1, hidden or not. Lags are not
            // periods, so neither P nor `after` runs and no span is recorded.
            t = {gACF ? 18 : gACF1 ? 19 : gPACF ? 20 : 21, kindName + kDash + grid.cellText(1, 0),
                 QStringLiteral("Lags  1 to ") + QString::number(graph.NumPoints()),
                 gACF || gACF1 ? QStringLiteral("ACF") : QStringLiteral("PACF")};
        } else if (gWIAllForecasts) {
            // P(F) counts from the object's first period, which allScenarios() turns into the
            // first forecast period; `after` would step past the history a second time.
            t = {10, QStringLiteral("Forecasts - All WhatIf Scenarios") + kDash + scan(), P(F), {}};
        } else if (gPlotHistData && NumberofPlotSeries > 0) {
            const QString name = scan();
            const PlotSelection& selection = plotSelection();
            QString title = QStringLiteral("Actuals");
            // A single series is titled by its name, taken from the grid when none was chosen and
            // from the selection otherwise. Only the remaining cases look at the standardized
            // choice, so only they can raise the type mismatch.
            if (selection.SelSer.isEmpty() && NumberofPlotSeries == 1)
                title += kDash + name.trimmed();
            else if (selection.SelSer.size() == 1 && NumberofPlotSeries == 1)
                title += kDash + selection.SelSer.front().trimmed();
            else if (selection.sPlotStandardized == QLatin1String("True"))
                title = graph3 ? QStringLiteral("Standardized Values")
                               : QStringLiteral("Standardized Values are indicated  ((X - Mean)/SIGMA)");
            else if (selection.sPlotStandardized != QLatin1String("False"))
                throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
            // Graph3 gets an empty axis title, which also resets titleSpan_ at the end.
            t = {12, title, graph3 ? QString() : P(A), {}};
        } else if (gPlotForeFV && NumberofPlotSeries > 0) {
            const QString title = QStringLiteral("Actuals And Future Values Used In Final Model");
            t = {14, standardized() ? (graph3 ? QStringLiteral("Standardized Values") : title + QStringLiteral("  - Standardized Values")) : title,
                 graph3 ? QString() : P(add16(A, F)), {}};
        } else if (gPlotDifferences && NumberofPlotSeries > 0) {
            if (d.bGraphByDate) {
                int16_t y = 0, p = 0;
                // Moves the start on by iDiffStart periods: 1 turns 1990/1 into 1990/2 when S =
                // 12. The members themselves change, and this has to come before P(A), which reads
                // them.
                EndPeriod(BegYear, BegPeriod, S, add16(d.iDiffStart, 1), y, p);
                BegYear = y;
                if (S != 1) BegPeriod = p;
            }
            t = {13, standardized() ? (graph3 ? QStringLiteral("Standardized Values") : QStringLiteral("Differences  - Standardized Values"))
                                    : QStringLiteral("Differences"),
                 graph3 ? QString() : P(A), {}};
        } else {
            // No kind matched: the graph keeps the titles it has.
            m.releaseMsgBox();
            return;
        }
        // bGraphEdited counts from 1 and `edited` from 0, so kind 0 is asked for at 1. The test
        // for kNoChange comes first, so that -1 is never made into an index. An edited kind keeps
        // its titles, and titleSpan_ keeps its earlier value.
        if (t.edited == kNoChange || d.bGraphEdited(static_cast<std::size_t>(t.edited) + 1)) {
            m.releaseMsgBox();
            return;
        }
        if (t.writeGraph) graph.setGraphTitle(t.graph);
        graph.setBottomTitle(t.bottom);
        graph.setLeftTitle(t.left);
        // Kept for titleShownPeriods(), which can then name a part of the same periods without
        // knowing the kind.
        titleSpan_ = t.bottom.isEmpty() ? PeriodSpan{} : span;
    } catch (const forms::RuntimeError& error) {
        // A fault raised while a branch builds its texts arrives here before the control is
        // touched, so the old titles remain. It is reported and bExit is set; nothing is passed on
        // to the caller.
        ReportError(error);
        m.bExit = true;
    }
    m.releaseMsgBox();
}

// Rewrites the axis title for a graph that shows only its last `shown` periods. It works from the
// span Settitles() stored, so it has to follow that call.
void cGraph::titleShownPeriods(int shown) {
    if (titleSpan_.periods <= 0 || !CtrolGraphRefObj) return;
    // A `shown` below 2, or one that covers the whole span, brings back the full range.
    const bool last = shown >= 2 && shown < titleSpan_.periods;
    int16_t y = titleSpan_.year, p = titleSpan_.period;
    // With 36 periods from 1990/1, S = 12 and 12 shown, the start is period 36 - 12 + 1 = 25,
    // which is 1992/1, and the title runs to 1992/12.
    if (last) EndPeriod(titleSpan_.year, titleSpan_.period, SSeasonality, add16(titleSpan_.periods - shown + 1, 0), y, p);
    CtrolGraphRefObj->setBottomTitle(periodRange(y, p, SSeasonality, add16(last ? shown : titleSpan_.periods, 0)));
}
