// The entries the graph chooser offers, decided by what the last engine run
// returned and by the autocorrelation files it left.
#pragma once

#include <QString>
#include <QStringList>

// What decides the entries.
struct GraphOffer {
    int forecasts = 0;          // F: forecasts the run returned
    int fittedValues = 0;       // P5
    int residuals = 0;          // P6
    int adjustedValues = 0;     // P7: outlier-adjusted values
    int forecastValues = 0;     // P8: three per forecast when the limits came too
    int forecastsReturned = 0;  // the properties' count of forecasts returned
    int horizon = 0;            // forecasts asked for
    int runSeries = 0;          // series of the last run
    bool residualsAcf = false;  // <output>.ACF exists
    bool originalsAcf = false;  // <output>.AC1 exists
    bool retainedAboveZero = false;  // a retained value of the output series is above 0
};

extern const QString kSelectGraph;           // "Select Graph", always at index 0
extern const QString kPlotHistoricalValues;  // "Plot Historical Values"

// The list a run with results offers: a run returned forecasts.
bool runHasResults(const GraphOffer& offer);
// A run that returned no forecasts but fitted, residual or adjusted values.
bool runHasPartialResults(const GraphOffer& offer);

// The autocorrelation entries the files allow, in list order.
QStringList autocorrelationEntries(const GraphOffer& offer);
// The whole list after a run with results, from "Select Graph" on.
QStringList resultsGraphList(const GraphOffer& offer);
// The whole list after a run with partial results.
QStringList partialResultsGraphList(const GraphOffer& offer);
// The list after an identification-only run: the originals' autocorrelations
// and the plot when <output>.AC1 exists, else "Select Graph" alone.
QStringList identificationGraphList(const GraphOffer& offer);

// The position of the chooser's choice before the list is rebuilt: the first
// index from 1 whose entry equals `text`, 0 when the list holds one entry,
// the text is "Select Graph" or no entry matches.
int rememberedPosition(const QStringList& entries, const QString& text);
