// cGraph.DrawGraph, the frame every graph kind shares: set-up, the kind
// branch, titles and legends, the axis ranges and the drawing; and the
// image output and intervention letters.
#include "workbench/graph/cGraph.h"

#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <cmath>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/problemset/observation_days.h"
#include "platform/chart/GraphControl.h"
#include "platform/chart/date_ticks.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/graph_counts.h"
#include "workbench/graph/plot_selection.h"
#include "workbench/grids/observation_dates.h"

namespace {

const QString kModule = QStringLiteral("cGraph");
const QString kProc = QStringLiteral("DrawGraph");

void trace(const QString& text) { Trace(kModule, kProc, text); }

// Every n-th point labelled, so that about sixteen labels show.
int labelSpacing(int points) {
    if (points <= 10) return 1;
    if (points <= 20) return 2;
    if (points <= 30) return 3;
    // 40 points give 2.5, which rounds to 2 and labels 20 points; 100 give 6.25, so every sixth
    // point is labelled.
    return static_cast<int>(std::nearbyint(points / 16.0));  // halves to even
}

// The hourglass while the graph is drawn.
struct BusyPointer {
    // Qt stacks override cursors, so each set needs its restore. Leaving that to the destructor
    // covers the early returns in DrawGraph as well as exceptions.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The limits start the wrong way round, the maximum far below the minimum, so that the first
// ordinary value replaces both. Call this before gathering the values of a new graph, or the old
// range lives on.
void cGraph::resetRange() {
    mvarMaxValue = -999999999;
    mvarMinValue = 1000000000;
}

void cGraph::widenRange(double v) {
    // The marker for a missing point is a number too and would otherwise stretch the axis.
    if (v == kMissingPoint) return;
    if (v > mvarMaxValue) mvarMaxValue = v;
    if (v < mvarMinValue) mvarMinValue = v;
}

// Gives the calendar day of point q, or an invalid QDate when the graph is not drawn by date or no
// day can be derived.
QDate cGraph::pointDate(int q) const {
    const WorkbenchData& d = wbData();
    if (!d.bGraphByDate) return {};
    const std::optional<int> first = dayOfDateText(d.sFirstObsDate);
    // The first day is the set's; a graph may start later (after
    // observations a run set aside), as its labels do.
    const int n = (BegYear - d.iBeginYear) * SSeasonality + (BegPeriod - d.iBeginPeriod) + q;
    // n counts from the set's start, not the graph's. With seasonality 12, a set from 2000/3 and a
    // graph from 2001/1, point 1 gives 12 - 2 + 1 = 11.
    if (first) return problemset::observationDate(SSeasonality, *first, n);
    // Without a readable first date, a day is worked out just for seasonality 52, from the year
    // and week number.
    if (SSeasonality != 52) return {};
    int16_t year = 0, week = 0;
    EndPeriod(BegYear, BegPeriod, SSeasonality, add16(q, 0), year, week);
    return chart::weekStart(year, week);
}

// Labels a point with its number, its year, or year and period such as 2001/4. Though const, it
// updates lastLabel_, so labels asked for in rising order are cheap.
QString cGraph::pointLabel(int q) const {
    if (!wbData().bGraphByDate) return QString::number(q);
    LabelDate& last = lastLabel_;
    // The last label can be stepped on only if q follows it directly and the start and seasonality
    // are unchanged; otherwise EndPeriod counts afresh.
    const bool next = last.q + 1 == q && last.year0 == BegYear && last.period0 == BegPeriod && last.seasonality == SSeasonality;
    if (next && SSeasonality > 1) {
        // One period on from the last label, as EndPeriod counts: the fill
        // labels its points in order, and counting from the start for every
        // point would cost the square of the points.
        if (last.period % SSeasonality == 0) {
            // With seasonality 4, the label after 2001/4 resets the period to 0 and moves to 2002;
            // the increment below then makes it 2002/1.
            last.period = 0;
            last.year = add16(last.year, 1);
        }
        last.period = add16(last.period, 1);
    } else {
        EndPeriod(BegYear, BegPeriod, SSeasonality, add16(q, 0), last.year, last.period);
    }
    // Stored after either way of counting, so the next point can step on from this one.
    last.q = q;
    last.year0 = BegYear;
    last.period0 = BegPeriod;
    last.seasonality = SSeasonality;
    return SSeasonality == 1 ? QString::number(last.year)
                             : QString::number(last.year) + QLatin1Char('/') + QString::number(last.period);
}

// Runs one drawing from set-up to output. drawn_ is cleared first and set again just where a graph
// was completed, so an early return or an error leaves it false.
void cGraph::DrawGraph() {
    MainModule& m = vxmain();
    const BusyPointer busy;
    m.setContext(kModule, kProc);
    trace(QStringLiteral("Entering DrawGraph "));
    drawn_ = false;
    try {
        GraphControl& graph = *CtrolGraphRefObj;
        // When drawScatter returns false, control falls through to the later branches instead of
        // stopping.
        if (plotSelection().bPlotOption && gPlotHistData && drawScatter()) {
            trace(QStringLiteral("Scatter Graph width  = ") + QString::number(graph.width()));
            drawn_ = true;
            return;
        }
        if (plotSelection().bPlotOption && gPlotDifferences) {
            DrawDiffScatter();
            drawn_ = true;
            return;
        }
        trace(QStringLiteral("RSet control arrays "));
        graph.resetAll();
        trace(QStringLiteral("Going to GraphParameter"));
        GraphParameters();
        m.setContext(kModule, kProc);
        trace(QStringLiteral("Returned from GraphParameter"));
        // The control named Graph3 keeps whatever label spacing it already has.
        if (graph.objectName() != QLatin1String("Graph3")) graph.setLabelEvery(labelSpacing(graph.NumPoints()));

        if (!drawKind()) return;
        // Cleared here so that the test after Settitles does not react to a flag left from
        // earlier; a set flag ends the drawing before the legends.
        m.bExit = false;
        Settitles();
        if (m.bExit) return;
        legends();
        axisRanges();
        trace(QStringLiteral("NonScatter Graph width  = ") + QString::number(graph.width()));
        graph.drawGraph();
        drawn_ = true;
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        // The error has been shown and is not passed on; callers learn of it from bExit and
        // drawn_.
        m.bExit = true;
    }
}

// Turns the limits gathered by widenRange into the vertical axis and picks the horizontal length
// from the kind of graph.
void cGraph::axisRanges() {
    GraphControl& graph = *CtrolGraphRefObj;
    const int F1 = wbData().iMOdelP(1);
    const int H = NumberofActualData, n = NumberofForecastData;
    if (gRes) {
        // Residuals alone are read against zero: the axis is centred on it.
        const double reach = std::max(std::fabs(mvarMaxValue), std::fabs(mvarMinValue));
        // With limits 3 and -5 the reach is 5, so the axis runs from 5 down to -5.
        graph.setYRange(reach, -reach);
    } else {
        graph.setYRange(mvarMaxValue, mvarMinValue);
    }
    // The control's own maximum stands if no flag below matches. The first match wins, so the
    // order of the tests matters. With 60 actual and 12 forecast points, actuals alone end at 60,
    // forecasts alone at 12, and actuals with forecasts at 72, provided F1 is above 0 where the
    // test asks for it.
    double xMax = graph.XMax();
    if (gPlotHistData || gActOutAdj || gActRes || gActFit || gRes)
        xMax = H;
    else if ((F1 > 0 && gActFore) || gActFitFore || (F1 > 0 && gActForeNL))
        xMax = H + n;
    else if (gFitFore)
        xMax = n + NumberofFittedData;
    else if (gRDFore || gForecasts || gWIForecasts || gWIAllForecasts)
        xMax = n;
    else if (gACF || gACF1 || gPACF || gPACF1)
        xMax = graph.NumPoints();
    else if (gFV)
        xMax = vxmain().objSeriesProperties().NumberOfFurtureValues;
    else if (gPlotForeFV)
        xMax = H + n;
    else if (gPlotDifferences)
        xMax = ActualsGrid->MaxRows() - wbData().iDiffStart;
    graph.setXRange(xMax, 0);
}

// Unlike DrawGraph, this throws its errors instead of reporting them, so the caller has to catch
// RuntimeError.
void cGraph::Writejpgfile() {
    if (!CtrolGraphRefObj) throw forms::RuntimeError(forms::ERR_OBJECT_NOT_SET);
    if (!CtrolGraphRefObj->writeImage(ImageName)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

// Puts a letter on the graph for each intervention record of kind 1 to 5: kind 1 gives P, kind 5
// gives D.
void cGraph::WriteIntvnLabels() {
    static const char* const letters[] = {"P", "L", "S", "T", "D"};
    MainModule& m = vxmain();
    try {
        const WorkbenchData& d = wbData();
        GraphControl& graph = *CtrolGraphRefObj;
        if (d.iMOdelP(4) <= 0) return;
        graph.setThisSet(1);
        // Letters from an earlier call are removed first, so they do not remain beside the new
        // ones.
        graph.clearMarkers();
        // A record takes five numbers, so a count of 10 means two records. p points at the marker
        // position and p - 1 at the kind: elements 2 and 1 for the first record, 7 and 6 for the
        // second.
        const int records = static_cast<int>(std::nearbyint(d.iMOdelP(4) / 5.0));
        int p = 2;
        for (int r = 1; r <= records; ++r) {
            const auto kind = static_cast<int16_t>(element(d.dInterventions, p - 1));
            // The check also keeps kind - 1 inside the five letters. A record of another kind
            // brings up the message and the loop goes on with the next.
            if (kind >= 1 && kind <= 5) {
                graph.setMarkerText(static_cast<int16_t>(element(d.dInterventions, p)), QLatin1String(letters[kind - 1]));
            } else {
                m.objMsgBox().Display(
                    QStringLiteral("There is an error with the Intervention Report, please notify VELTRIX."),
                    forms::vbOKOnly);
            }
            p += 5;
        }
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        m.bExit = true;
    }
    m.releaseMsgBox();
}
