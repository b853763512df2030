// cGraph.WritePointInfo: the text of the data point under the mouse, read
// back from the sets the kind's fill wrote, in the kind's set order.
#include <cmath>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/correlation_file.h"
#include "workbench/graph/graph_counts.h"
#include "workbench/graph/plot_selection.h"

namespace {

const QString LB = QStringLiteral("\r\n");

QString blanks(int k) { return QString(k, QLatin1Char(' ')); }

// "0.00######": two to eight decimals, no grouping.
QString pointValue(double v) {
    // Zeros are cut only while more than two decimals remain: 1.5 becomes "1.50000000" and then
    // "1.50", and 2 becomes "2.00". A tiny negative value such as -0.000000001 rounds to "-0.00",
    // which loses its sign below.
    QString text = QString::number(v, 'f', 8);
    while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 3) text.chop(1);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

// Other letters, and a point without a marker, give an empty text. WritePointInfo takes that as
// "no intervention" and skips the search for an impact value.
QString interventionNote(const QString& letter) {
    if (letter == QLatin1String("P")) return QStringLiteral("Pulse at ");
    if (letter == QLatin1String("L")) return QStringLiteral("Level Shift at ");
    if (letter == QLatin1String("S")) return QStringLiteral("Seasonal Pulse at ");
    if (letter == QLatin1String("T")) return QStringLiteral("Trend at ");
    if (letter == QLatin1String("D")) return QStringLiteral("Dynamic Pulse at ");
    return {};
}

// The value lines of one point, built block by block; every block that
// reads a value also fixes the date line.
struct PointText {
    GraphControl& graph;
    int n;
    int16_t seasonality;
    QString lines, date;

    double at(int set) const { return graph.value(set, n); }
    // A date that cannot be counted (no calendar) leaves the line out.
    void dated(int16_t year0, int16_t period0, int count) {
        // Only the date depends on the calendar. Catching the error here keeps the value lines of
        // the point, while letting it pass would lose the whole text.
        try {
            int16_t y = 0, p = 0;
            EndPeriod(year0, period0, seasonality, add16(count, 0), y, p);
            // Seasonal data shows year and period, as in "2024/3"; with a seasonality of 1 the
            // year alone identifies the point.
            date = seasonality > 1 ? QString::number(y) + QLatin1Char('/') + QString::number(p) + LB : QString::number(y) + LB;
        } catch (const forms::RuntimeError&) {
            date.clear();
        }
    }
    // Starts (or adds) the line `text` + the value of `set` when `holds`.
    void line(bool holds, bool start, int set, const QString& text, int16_t year0, int16_t period0, int count,
              bool lineBreak = true) {
        // A line that does not hold leaves both the text and the date alone, so callers can list
        // all lines of a kind and let the conditions pick those that apply to the point.
        if (!holds) return;
        dated(year0, period0, count);
        const QString l = text + pointValue(at(set)) + (lineBreak ? LB : QString());
        // `start` drops what was collected before. Branches with two starting lines give them
        // conditions that exclude each other, so neither wipes out the other.
        lines = start ? l : lines + l;
    }
};

}  // namespace

QString cGraph::dayDate(int n) const {
    // The calendar date at the end of a row label whose leading number is
    // `number`; `width` leading characters hold that number.
    const auto search = [](const SpreadGrid& grid, int col, int first, int last, int width, int number, QString& date) {
        // The first row with the wanted number ends the search, even if its label has no date. In
        // that case `date` keeps the value it had before the call.
        for (int row = first; row <= last; ++row) {
            const QString label = grid.cellText(col, row);
            if (static_cast<int>(leadingNumber(label.left(width).trimmed())) != number) continue;
            // Labels without a date end in their period instead.
            if (label.right(10).count(QLatin1Char('/')) == 2) date = label.right(10);
            return;
        }
    };
    QString date;
    // A missing grid counts as no history, so forecast rows are then looked up by the point number
    // alone.
    const int historyRows = ActualsGrid ? ActualsGrid->MaxRows() : 0;
    if (gForecasts || gWIForecasts) {
        // Forecast rows carry numbers that continue after the history: with 100 history rows,
        // point 3 of a forecast graph is looked for as number 103.
        if (ForecastGrid) search(*ForecastGrid, 1, 2, ForecastGrid->MaxRows() + 1, 10, n + historyRows, date);
        return date;
    }
    // On the other kinds the point number already runs through history and forecasts, so it is
    // used unshifted in both grids. A date found in the forecast grid replaces one from the
    // actuals.
    if (ActualsGrid) search(*ActualsGrid, 0, 1, historyRows, 8, n, date);
    if (ForecastGrid) search(*ForecastGrid, 1, 2, ForecastGrid->MaxRows(), 8, n, date);
    return date;
}

// Returns false, leaving sPointInfo as it was, when there is no graph or it is Graph4. Otherwise
// the text is stored there and the result is true, even if no value line applied to the point.
bool cGraph::WritePointInfo() {
    WorkbenchData& d = wbData();
    if (!CtrolGraphRefObj || CtrolGraphRefObj->objectName() == QLatin1String("Graph4")) return false;
    Trace(QStringLiteral("cGraph"), QStringLiteral("WritePointInfo"), QStringLiteral("Entering WitePointInfo "));
    GraphControl& graph = *CtrolGraphRefObj;
    const clSeriesProperties& props = vxmain().objSeriesProperties();
    const int n = graph.ThisPoint();
    const int NAD = NumberofActualData, NFD = NumberofForecastData, NFL = NumberofForecastLines;
    const int NOBS = props.NumberOfObservations();
    // Y0 and P0 are the start of the whole series, Y and P the start held by this graph. The two
    // can differ, since allScenarios() moves the graph's start to the first forecast period.
    const int16_t Y0 = static_cast<int16_t>(props.BeginningYear.trimmed().toInt()), P0 = props.BeginningPeriod;
    const int16_t Y = BegYear, P = BegPeriod;
    // These decide which set holds what, since limits put the upper limit before the forecast. If
    // neither holds, the kinds that test them get no forecast lines.
    const bool limits = NFL == 3 * NFD, plain = NFL == NFD;
    PointText t{graph, n, props.Seasonality(), {}, {}};

    QString note, impact;
    if (gActForeNL || gActFore || gActOutAdj || gFitFore || gActFit || gActFitFore) {
        note = interventionNote(graph.MarkerText(n));
        if (!note.isEmpty()) {
            // Interventions are stored as records of five numbers. Element 5k - 3 is the point and
            // element 5k the impact, so record 1 uses elements 2 and 5 and record 2 uses 7 and 10.
            // If several records name the same point, the last one is shown.
            const int records = static_cast<int>(std::nearbyint(d.iMOdelP(4) / 5.0));
            for (int k = 1; k <= records; ++k)
                if (static_cast<int>(element(d.dInterventions, 5 * k - 3)) == n)
                    impact = QStringLiteral(" Impact Value ") + QString::number(element(d.dInterventions, 5 * k), 'g', 15);
        }
    }

    const QStringList& names = plotSelection().SelSer;
    const bool correlation = gACF || gACF1 || gPACF || gPACF1;
    // A single plotted series is tested before the kind flags, so it wins over them; several
    // series are handled further down.
    if (gPlotHistData && NumberofPlotSeries == 1) {
        t.line(n <= NAD, true, 1, QStringLiteral("Value "), Y0, P0, n, false);
    } else if (gRDFore) {
        // Point 1 of this graph is the first period after the actuals. With 100 actuals, point 3
        // is therefore dated as period 103 from the graph's start.
        const int c = n + NAD;
        if (plain) {
            t.line(n <= NFD, true, 1, QStringLiteral("Retained Data "), Y, P, c);
            t.line(n <= NFD, false, 2, QStringLiteral("Forecast ") + blanks(10), Y, P, c);
        } else if (limits) {
            t.line(n <= NFD, true, 1, QStringLiteral("Retained Data "), Y, P, c);
            // The sets are written as upper, forecast, lower, but the text reads forecast, lower,
            // upper. This is why the set numbers run 3, 4, 2.
            t.line(n <= NFD, false, 3, QStringLiteral("Forecast ") + blanks(10), Y, P, c);
            t.line(n <= NFD, false, 4, QStringLiteral(" Lower ") + blanks(14), Y, P, c);
            t.line(n <= NFD, false, 2, QStringLiteral(" Upper ") + blanks(14), Y, P, c);
        }
    } else if (gActForeNL) {
        t.line(n <= NAD, true, 1, QStringLiteral("Value "), Y, P, n);
        // Actuals and forecasts share one axis, split at NAD: with 100 actuals, point 100 reads
        // set 1 and point 101 reads set 2.
        t.line(n > NAD, true, 2, QStringLiteral("Forecast ") + blanks(6), Y, P, n);
    } else if (gActFore) {
        if (limits) {
            t.line(n <= NAD, true, 1, QStringLiteral("Actual "), Y, P, n);
            t.line(n > NAD, true, 3, QStringLiteral("Forecast ") + blanks(7), Y, P, n);
            t.line(n > NAD, false, 4, QStringLiteral(" Lower ") + blanks(11), Y, P, n);
            t.line(n > NAD, false, 2, QStringLiteral(" Upper ") + blanks(11), Y, P, n);
        }
    } else if (gFitFore) {
        if (plain) {
            t.line(n <= NumberofFittedData, true, 1, QStringLiteral("Fit ") + blanks(17), Y, P, n);
            t.line(n > NumberofFittedData, true, 2, QStringLiteral(" Forecast ") + blanks(6), Y, P, n);
        } else if (limits) {
            t.line(n <= NAD, true, 1, QStringLiteral("Fit ") + blanks(17), Y, P, n);
            t.line(n > NAD, true, 3, QStringLiteral("Forecast ") + blanks(7), Y, P, n);
            t.line(n > NAD, false, 4, QStringLiteral(" Lower ") + blanks(11), Y, P, n);
            t.line(n > NAD, false, 2, QStringLiteral(" Upper ") + blanks(11), Y, P, n);
        }
    } else if (gActFit) {
        t.line(n <= NAD, true, 1, QStringLiteral("Actual ") + blanks(4), Y, P, n);
        t.line(n <= NAD, false, 2, QStringLiteral(" Fit ") + blanks(11), Y, P, n);
    } else if (gActFitFore) {
        // Up to NAD the point has both an actual and a fit; the forecast sets are read only past
        // the fitted data. They start at set 3, because sets 1 and 2 are taken.
        if (n <= NAD) {
            t.line(true, true, 1, QStringLiteral("Actual ") + blanks(4), Y, P, n);
            t.line(true, false, 2, QStringLiteral(" Fit ") + blanks(11), Y, P, n);
        } else if (n > NumberofFittedData && plain) {
            t.line(true, true, 3, QStringLiteral("Forecast ") + blanks(7), Y0, P0, n);
        } else if (n > NumberofFittedData && limits) {
            t.line(true, true, 4, QStringLiteral("Forecast ") + blanks(7), Y, P, n);
            t.line(true, false, 5, QStringLiteral(" Lower ") + blanks(11), Y, P, n);
            t.line(true, false, 3, QStringLiteral(" Upper ") + blanks(11), Y, P, n);
        }
    } else if (gActOutAdj) {
        if (n <= NAD) {
            t.dated(Y, P, n);
            // This line is put together by hand because the impact text belongs between the actual
            // and the adjusted value. The final text for this kind therefore does not add `impact`
            // again.
            t.lines = QStringLiteral("Actual ") + blanks(11) + pointValue(t.at(1)) + LB + impact + LB;
        }
        t.line(n <= NumberofAdjustedData, false, 2, QStringLiteral(" Outlier Adj  ") + blanks(4), Y, P, n);
    } else if (gRes) {
        t.line(n <= NumberofResiduals, true, 1, QStringLiteral("Residuals "), Y, P, n);
    } else if (gActRes) {
        t.line(n <= NAD, true, 1, QStringLiteral("Actual ") + blanks(7), Y, P, n);
        t.line(n <= NumberofResiduals, false, 2, QStringLiteral(" Residuals ") + blanks(2), Y, P, n);
    } else if (gForecasts || gWIForecasts) {
        // As with retained data, the graph starts after the actuals and the date has to skip them.
        // With limits, forecasts() writes upper, forecast and lower to sets 1, 2 and 3.
        const int c = n + NAD;
        if (plain) {
            t.line(n <= NFD, true, 1, QStringLiteral("Forecasts ") + blanks(5), Y, P, c);
        } else if (limits) {
            t.line(n <= NFD, true, 2, QStringLiteral("Forecasts ") + blanks(5), Y, P, c);
            t.line(n <= NFD, false, 3, QStringLiteral(" Lower ") + blanks(11), Y, P, c);
            t.line(n <= NFD, false, 1, QStringLiteral(" Upper ") + blanks(11), Y, P, c);
        }
    } else if (gWIAllForecasts) {
        // This line sets no date; the date comes from the scenario lines below. They count from Y
        // and P without adding NAD, because allScenarios() has already moved the start past the
        // actuals.
        t.lines = QStringLiteral("Original ") + blanks(5) + pointValue(t.at(1)) + LB;
        for (int s = 2; s <= graph.NumSets(); ++s)
            if (n <= NFD) t.line(true, false, s, QStringLiteral(" WhatIf") + QString::number(s - 1) + blanks(s - 1 >= 10 ? 3 : 5), Y, P, n);
    } else if (gPlotHistData && NumberofPlotSeries > 1) {
        // value() yields an empty name when the selection lists fewer names than there are series,
        // where indexing would run out of range.
        for (int j = 1; j <= NumberofPlotSeries; ++j)
            t.line(n <= NAD, false, j, names.value(j - 1) + QLatin1Char('='), Y, P, n);
    } else if (gPlotForeFV && NumberofPlotSeries > 1) {
        // Sets 1 and 2 are the actuals and future values of the first series, 3 and 4 those of the
        // second. Only the first line starts the text; the later ones add to it.
        t.line(n <= NAD, true, 1, QStringLiteral("Actual "), Y, P, n);
        t.line(n > NAD, false, 2, QStringLiteral("Future Value ") + blanks(7), Y, P, n);
        t.line(n <= NAD, false, 3, QStringLiteral(" Actual "), Y, P, n);
        t.line(n > NAD, false, 4, QStringLiteral("Future Value ") + blanks(7), Y, P, n);
    } else if (gPlotDifferences && NumberofPlotSeries > 1) {
        for (int j = 1; j <= graph.NumSets(); ++j)
            t.line(n <= NAD, false, j, names.value(j - 1) + QLatin1Char(' '), Y, P, n);
    } else if (correlation) {
        graph.setThisSet(1);
        t.lines = QStringLiteral("Lags ");
    }

    // Row labels are searched for a calendar date only with a seasonality of 5 or 7; otherwise the
    // period date has to do.
    const QString day = SSeasonality == 5 || SSeasonality == 7 ? dayDate(n) : QString();

    const QString D = t.date, L = t.lines;
    // The layout depends on the kind. Graphs that start after the actuals number their periods n +
    // NOBS: with 120 observations, point 3 is period 123. The others use NOBS + n - NAD, so if
    // only the last 100 of 120 are drawn, point 1 is period 21. Correlation graphs show the lag
    // instead.
    QString text;
    if (gActOutAdj)
        text = LB + note + D + LB + (day.isEmpty() ? QString() : day + LB + LB) + QLatin1Char(' ') + L + LB + LB +
               QStringLiteral("Period ") + QString::number(n);
    else if (gForecasts || gWIForecasts || gWIAllForecasts || gRDFore)
        text = LB + D + LB + (day.isEmpty() ? QString() : day + LB + LB) + QLatin1Char(' ') + L + LB + LB +
               QStringLiteral("Period ") + QString::number(n + NOBS);
    else if (correlation)
        text = LB + L + LB + LB + QStringLiteral("Lag ") + QString::number(n);
    else if (day.isEmpty())
        text = LB + note + D + LB + QLatin1Char(' ') + L + impact + LB + LB + QStringLiteral("Period ") +
               QString::number(NOBS + n - NAD);
    else
        text = LB + note + D + day + LB + LB + LB + QLatin1Char(' ') + L + impact + LB + LB + QStringLiteral("Period ") +
               QString::number(NOBS + n - NAD);
    d.sPointInfo = text;
    Trace(QStringLiteral("cGraph"), QStringLiteral("WritePointInfo"), QStringLiteral("showing datapointinfo "));
    Trace(QStringLiteral("cGraph"), QStringLiteral("WritePointInfo"), QStringLiteral("Exiting WritePointInfo "));
    return true;
}
