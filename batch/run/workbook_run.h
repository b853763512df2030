// The unattended run over a workbook named on the command line: every series
// row of one worksheet through the engine, its forecasts written into its row
// behind its last observation, its reports moved to names of the series, the
// chosen graph images drawn, and the sheet saved as a new workbook beside it.
#pragma once

#include <QString>
#include <functional>

#include "batch/run/graph_switches.h"

namespace batchrun {

// Row 1's header date of a period ("2006Jan", or a date cell as the reader
// gives it, "2006-01-01"); false when the text is no such date.
bool headerDate(const QString& text, int& year, int& month);
// The header of a period: the year and the month's English abbreviation.
QString periodHeader(int year, int month);

struct WorkbookRunEnd {
    int error = 0;         // the error that ended the run; 0 when it reached its end
    int failedSeries = 0;  // series rows that did not finish: not run, failed, or images lost
    bool cancelled = false;
};

// What a window's run of the workbook road differs in. The command line's
// road reads a date header in row 1 and the calendar from it; the Command
// Line Runner dialog's road takes series from row 1 on (row 2 below a date
// header) and the calendar from its boxes.
struct WorkbookRoad {
    QString window = QStringLiteral("frmMain");
    bool dialog = false;
    // The dialog's calendar: seasonality, beginning year and period, forecasts.
    int seasonality = 12;
    int major = 0;
    int minor = 0;
    int forecasts = 36;
    // Appends to the run's status text; null: no status text.
    std::function<void(const QString&)> status;
    // The series done of the series there are.
    std::function<void(int done, int total)> progress;
};

// Walks the road over the worksheet `strWkShName` of the workbook
// `strBatchPath`; the engine works in the workbook's folder, where the
// results go and its work files do not stay. Errors go to "velxberr.txt" in
// the application folder.
WorkbookRunEnd runWorkbook(const QString& strBatchPath, const QString& strWkShName, const GraphSwitches& switches,
                           const WorkbookRoad& road);

// The output workbook of a run, in the workbook's folder.
QString outputWorkbookName();

// Runs the worksheet `strWkShName` of the workbook `strBatchPath` (of either
// form) with the command-line switches; the engine works in the
// workbook's folder, where the results go. Errors go to "velxberr.txt" in
// the application folder.
WorkbookRunEnd XLSEngine(const QString& strBatchPath, const QString& strWkShName, const GraphSwitches& switches);

}  // namespace batchrun
