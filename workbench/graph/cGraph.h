// The workbench's graph builder: one object describes one graph (its kind,
// counts, calendar, grids and target control) and draws it into its graph
// control. Callers fill the members, set one kind flag and call DrawGraph.
#pragma once

#include <QDate>

#include <QString>
#include <cstdint>

#include <QStringList>

class GraphControl;
class SpreadGrid;
struct GraphFill;

class cGraph {
public:
    // ---- kind flags: the caller sets one ---------------------------------
    bool gACF = false, gACF1 = false, gPACF = false, gPACF1 = false;
    bool gActFit = false, gActFore = false, gActForeNL = false, gFitFore = false, gActFitFore = false;
    bool gActOutAdj = false, gRes = false, gActRes = false;
    bool gForecasts = false, gFV = false, gRDFore = false;
    bool gWIForecasts = false, gWIAllForecasts = false;
    bool gPlotHistData = false;     // historical-values plot
    bool gPlotDifferences = false;  // differences plot
    bool gPlotForeFV = false;       // actuals against the future values of the final model

    // ---- counts ---------------------------------------------------------
    int16_t NumberofActualData = 0;     // A: historical points
    int16_t NumberofForecastData = 0;   // F: forecast points
    int16_t NumberofRetainedData = 0;   // retained values shown
    int16_t NumberofForecastLines = 0;  // F without limits, 3 x F with them
    int NumberofFittedData = 0;
    int NumberofResiduals = 0;
    int NumberofAdjustedData = 0;
    int NumberofPlotSeries = 0;         // series chosen for the plots

    // ---- calendar of the first plotted observation ------------------------
    int16_t BegYear = 0, BegPeriod = 0, SSeasonality = 0;

    // ---- where the values come from and go to ------------------------------
    SpreadGrid* ActualsGrid = nullptr;       // header row names the series
    SpreadGrid* RetainedDataGrid = nullptr;  // retained values
    SpreadGrid* FutureValuesGrid = nullptr;  // future values of the inputs
    SpreadGrid* ForecastGrid = nullptr;      // forecasts: column 1 labels their periods
    SpreadGrid* WIForecastsGrid = nullptr;   // forecasts of every what-if scenario
    GraphControl* CtrolGraphRefObj = nullptr;
    QString ImageName;                       // image file Writejpgfile writes

    // Draws the graph of the kind the flags select; on failure the standard
    // error box is shown and bExit set.
    void DrawGraph();
    // Prepares the control for the kind: its saved settings file when one
    // exists, else the kind's default style, and the set and point counts.
    void GraphParameters();
    // Fills the actuals and forecasts without limit lines.
    void SetActForeNL();
    // The graph, horizontal-axis and vertical-axis titles of the kind.
    void Settitles();
    // The horizontal-axis title for the last `shown` periods in view (0: all).
    void titleShownPeriods(int shown);
    // The intervention letters of the last run on the points of set 1.
    void WriteIntvnLabels();
    // Makes the control write its image file ImageName; a failure is raised.
    void Writejpgfile();
    // Composes the text of the control's current point into sPointInfo:
    // its date, the value of every line there, an intervention's note and
    // the period. False when this graph shows no point text.
    bool WritePointInfo();

    // The largest and smallest value the last fill plotted.
    double maxValue() const { return mvarMaxValue; }
    double minValue() const { return mvarMinValue; }
    // The last DrawGraph drew its graph to the end.
    bool drawn() const { return drawn_; }

private:
    // The periods the horizontal-axis title names; none for other titles.
    struct PeriodSpan {
        int16_t year = 0, period = 0;
        int periods = 0;
    } titleSpan_;
    friend struct GraphFill;
    void resetRange();
    // Takes a plotted value into the range; the missing mark stays out.
    void widenRange(double v);
    // Point label of period number q: "year/period", the year, or q.
    QString pointLabel(int q) const;
    // Calendar date of period q of a daily, working-day or weekly set labelled
    // by date; none for other sets or a daily set without a first date.
    QDate pointDate(int q) const;
    void legends();
    void axisRanges();
    bool drawKind();
    void plotHistoricalLines(GraphFill& fill);
    // Data by day: the calendar date of point n from the grids' row labels;
    // empty when no label carries one.
    QString dayDate(int n) const;
    // Actuals against future values of the output and the chosen input.
    void PlotForeFV(GraphFill& fill);
    // The differences of the chosen series as lines, or as a scatter of
    // the first against the second.
    void PlotDifferences(GraphFill& fill);
    void DrawDiffScatter();
    // The scatter of the first chosen series (vertical) against the second;
    bool drawScatter();  // false when a series cannot be standardized: draw the lines

    double mvarMaxValue = 0, mvarMinValue = 0;
    struct LabelDate {
        int q = -1;  // period number of the last label by date
        int16_t year0 = 0, period0 = 0, seasonality = 0;  // the calendar it was counted from
        int16_t year = 0, period = 0;
    };
    mutable LabelDate lastLabel_;
    QStringList plotSeriesNames_;  // historical plot: the name of each plotted set, for its legend
    QString confidenceLevel_;      // correlation graphs: the band's level in percent, for its legend
    int16_t NumberofFVRows = 0;    // future-value graph: the rows of the Future Values grid
    bool drawn_ = false;
};

// The value that marks a point without data.
constexpr double kMissingPoint = -999999999;
