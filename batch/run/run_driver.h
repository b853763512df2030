// The batch run of a project: every listed problem-set file in list order
// through its checks, the engine and its result files, each file's outcome
// kept in the project, then the project-wide files, the navigation pages and
// the end-of-run messages.
#pragma once

#include <QString>
#include <functional>

#include "batch/run/asc_checks.h"
#include "batch/run/make_graphs.h"

class cBatchFile;
class frmMain;

namespace batchrun {

struct RunOptions {
    RunChoice choice;          // the modelling objective chosen for the whole run
    bool noGraphs = false;     // no graph images
    bool validateAsc = false;  // each file through the header validation before its checks
    int stopWaitSeconds = 30;  // after a cancel, the wait for the server to end its run
    int filesAtOnce = 1;       // files whose engines run at once, each in a run folder of its own
    // Empties the output folder before the run writes into it (while the
    // first engines run, when files run at once); false: the run does not go on.
    std::function<bool()> emptyOutputFolder;
};

// The number of files a project runs at once, from the setting FilesAtOnce of
// the section Batch; by default the machine's cores.
int storedFilesAtOnce();

struct RunSummary {
    int files = 0;
    int finished = 0;    // files that ran cleanly
    bool cancelled = false;
    bool refusedAsWhole = false;  // more files than a project may hold
    bool notRun = false;          // the output folder could not be emptied
    int failed() const { return files - finished; }
};

// Runs `project`, saved at `strBatchPath`, into the output folder of the
// batch program's shared data. `window` (may be null) shows the status and
// the report tree; without it, or in a command-line run, nothing waits for
// a window.
RunSummary runProject(cBatchFile& project, const QString& strBatchPath, const RunOptions& options, frmMain* window);

// What the graph images draw of a run: the output series as it was handed
// in and what the run returned, with the images going to `outputFolder`.
modMakeGraphs::LastRun graphRun(const EngineInputs& in, const EngineResults& results, const QString& outputFolder);

// The status line at the end of a run.
// NOTREND.ZMT back as it was at program start: removed, or present with its one line.
void restoreTrendSwitch();

QString finalStatus(const RunSummary& summary);

}  // namespace batchrun
