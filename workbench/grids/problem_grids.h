// The three problem-set grids of the main window and the loading of a
// problem set's values into them. The problem-set reader (the main window's
// LoadAPIFile) checks the header, writes the names into the historical
// grid's header row (column 1 the output series, 2..n the inputs in file
// order), sizes that grid and then hands over here, with the record cursor
// standing on the first historical value.
//
// The data globals (DataProp, iDataTypes, iSeasonality, iBeginYear,
// iBeginPeriod, iNumObservations, sFirstObsDate, iWeekendSkip, bViewByDate,
// dMaxCellValue) are those of common/foundation/workbench_data.h
// (wbData()); iDecimals and bExit those of vxmain().
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;
class SpreadGrid;  // platform/grid/SpreadGrid.h

namespace problemset {
class AscRecords;  // common/problemset/asc_records.h
}

// What the loading uses of the main window besides the globals.
struct ProblemGridPanel {
    SpreadGrid* fpSpread1 = nullptr;       // historical values
    SpreadGrid* fpFutureValues = nullptr;  // future values
    SpreadGrid* fpRetainedData = nullptr;  // retained values
    // Enabled when the set has no retained values, disabled otherwise.
    QWidget* txtForecasts = nullptr;
    QWidget* txtObservations = nullptr;
    QWidget* udForecasts = nullptr;
    QWidget* udObservations = nullptr;
    // The main window's DisplayMsg: title "Veltrix Series Properties", OK.
    std::function<void(const QString&)> DisplayMsg;
    // The first-observation dialog of a daily set without a date prefix:
    // shows it modally; afterwards sFirstObsDate holds the chosen date (and
    // the output series' header carries it), or bExit is set.
    std::function<void()> showFirstObservation;
};

// Reads the historical, future and retained values from `records` into the
// grids, labels the rows, finds the first-observation date, locks generated
// series and formats the value cells. `names` and `dataTypes` are in file
// order (the inputs first, the output series last); `q` counts the inputs
// of data type 1 to 3.
void LoadProblemSetGrids(ProblemGridPanel& panel, problemset::AscRecords& records, const QStringList& names,
                         const std::vector<int16_t>& dataTypes, int16_t q);

// ---------------------------------------------------------------------------
// The "Graph" case of the tab switch (clTabManager::selectTab), with the
// graph view and its chooser: the switch has run its entry steps (menus,
// pending edits, Hideall) and continues by the outcome.
class clTabManager;  // workbench/tabs/clTabManager.h

enum class GraphCase {
    Done,        // the switch goes on with its common end
    EndedEarly,  // it handed over to a nested switch: no common end
    Restart,     // `tabname` now reads "Historical Data": restart at the restart point
};
GraphCase selectGraphTab(clTabManager& manager, QString& tabname);
