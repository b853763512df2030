// Shared state of the batch program besides the front ends' main module:
// folders of the open project, the run-kind and set-up flags, the graph
// preferences and the command-line mode.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct GraphPreferences {
    bool bPrefAllGraphs = false;
    bool bPrefNoGraphs = false;
    bool bPrefSelGraphs = false;
    bool bPrefAct = false;
    bool bPrefActClen = false;
    bool bPrefActFit = false;
    bool bPrefActFore = false;
    bool bPrefActFitFore = false;
    bool bPrefActRes = false;
    bool bPrefFore = false;
    bool bPrefFitFore = false;
    bool bPrefRes = false;
    bool bPrefNoLimits = false;
    bool operator==(const GraphPreferences&) const = default;
};

// The report tree's kinds shown since the program started (-1 on, 0 off),
// indexed by the n of their nodes: reports R1 ... R8 (R4 has none) and
// graphs G1 ... G9. A run sets them and never clears them.
struct TreeShown {
    std::array<int16_t, 9> report{};
    std::array<int16_t, 10> graph{};
};

struct BatchData {
    // A command-line run: no box is shown, messages go to the trace log and
    // the program ends with a non-zero status after any of them.
    bool bCommandLine = false;
    int exitStatus = 0;

    double dMissingValue = 0;  // upper bound of the user-data grids' numeric cells
    QString sOutputPath;       // where runs write: the project's OUTPUT folder, with a final separator
    QString sInputPath;        // the open project's input folder, with a final separator
    bool bCancel = false;      // the user asked to stop the running engine run
    bool bNoTrend = false;     // NOTREND.ZMT existed at start-up
    bool bBatchLoaded = false; // the last project load passed its schema
    bool bAggDone = false;     // the run is fixed to univariate series
    bool bPoolDone = false;    // the run is fixed to causal series
    bool bAggMode = false;
    bool bAggParentForecasts = false;
    bool bAggParentAsc = false;
    bool bPoolMode = false;
    QString sCopySource, sCopyTarget;  // the last backup copy or move, for its trace line
    // The last arrow of the slide shows' paging dialog; kept from page to page.
    bool bShowNext = false;
    bool bShowPrevious = false;

    GraphPreferences prefs;
    TreeShown bTreeShown;
};

// The one instance of the program.
BatchData& batchData();
