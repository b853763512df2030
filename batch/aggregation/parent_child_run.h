// The run core that the aggregation and pooling runs share: each problem set
// counted and checked into the engine inputs, run through the engine server
// on the project run's call path, its result files, summary copies, graphs
// and report-tree branch placed, and after the last one the run-wide
// branches of the tree. A problem set that fails a check or whose engine run
// fails (its server host killed included) fails alone; the run goes on.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "batch/run/engine_call.h"
#include "batch/run/engine_inputs.h"

class QAction;
class QTreeWidget;

namespace aggregation {

enum class RunKind { Aggregation, Pooling };

struct RunChoices {
    int mixedFrequency = 0;  // 1: mixed-frequency data (aggregation)
    int bottomUp = 1;        // 1 bottom-up, 0 top-down (aggregation); any other value leaves the status alone
    int poolSeries = 0;      // the series every pooling member shares (pooling)
    int16_t cannedModelType = 0;        // pooling: above 0 replaces the first objective
    int16_t identifyOnlyObjective = 0;  // pooling: above 0 replaces it, winning over the canned model
};

// The lines of the file, a last line that is not a number not counted; 0 for a missing file.
int countAscLines(const QString& path);

// The file name less ".asc" in any letter case; else the name unchanged.
QString seriesBaseName(const QString& fileName);

// Checks the problem set at `path` and fills `in` from it. A failed check
// appends its record (file name, message, and mostly an empty line) to the
// error list and returns false; an offending character of a name adds its
// record, is replaced by "_", and the check goes on. `status` takes the
// run's status caption when the choices call for one.
bool loadAndCheckAscFile(const QString& fileName, const QString& path, int lineCount, RunKind kind, const RunChoices& choices,
                         batchrun::EngineInputs& in, QString& baseName, QString* status = nullptr);

// The engine's summary tables copied under the project stem, the forecast
// table under the series stem; the pooling run copies its four tables more.
void writeSummaryReports(RunKind kind, const QString& fileName, const QString& outputFolder, const QString& projectStem);

// ImagesLost: the run succeeded, but its graph images could not all be written.
enum class EngineRunOutcome { Refused, Cancelled, Failed, ImagesLost, Succeeded };

struct ParentChildRun {
    RunKind kind = RunKind::Aggregation;
    RunChoices choices;
    QString inputFolder;   // the project's input folder, ending with a separator
    QString outputFolder;  // ending with a separator
    QString projectStem;
    int chosenCount = 0;   // entries of the chosen list (the run-wide branches need more than one)
    bool noGraphs = false;
    bool parentForecastsGiven = false;  // the user supplies the parent's forecasts
    QTreeWidget* tree = nullptr;
    QAction* previousReports = nullptr;  // disabled and hidden once a problem set ran cleanly
    std::function<void(const QString&)> showStatus;  // the main window's status line, as the run goes
    batchrun::WaitSettings wait;
};

struct ParentChildResult {
    std::vector<EngineRunOutcome> outcomes;  // one per problem set reached, in run order
    bool runSucceeded = false;               // how the last problem set that reached the engine ended
    bool cancelled = false;
    QStringList statuses;                    // the status captions shown, in order
    std::vector<double> lastStatistics;      // the engine's statistics of the last problem set that succeeded
};

// Runs `files` (names in the input folder) in order. A cancel ends the run
// at once, without the run-wide branches.
ParentChildResult runProblemSets(const QStringList& files, const ParentChildRun& run);

}  // namespace aggregation
