// A problem set run through the engine server as the workbench hands it
// over; shared by the server tests and the benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/clZODOdedur.h"
#include "tools/problem_set.h"

namespace vxtools {

// How much history the run hands back: the values handed in, or room for
// the series the run generates as well, as the workbench asks for it:
// (observations + retained + 600) rows for each of the 150 series.
enum class HistoryRoom { HandedIn, Generated };

// Sets the engine members for `set`, the others sized as the workbench sizes them.
void handOver(automation::clZODOdedur& engine, const ProblemSet& set, const std::string& runFolder,
              HistoryRoom room = HistoryRoom::HandedIn);

// Runs and lets events run until EngineReady has come and the host has
// ended, the server has gone or `limitMs` has passed; the number of
// EngineReady events seen.
int runAndWait(automation::clZODOdedur& engine, int limitMs);

// What a direct call of the entry returns for `set` in `runFolder`: the
// status, the counts and the forecasts. The call runs in a child process
// (the engine keeps static state) on the library `libraryPath`, in the
// engine mode `mode` (4 as the server runs it).
struct DirectRun {
    int status = -1;
    std::vector<std::int16_t> counts;
    std::vector<double> forecasts, fitted;
};
DirectRun directRun(const ProblemSet& set, const std::string& runFolder, const std::string& libraryPath, int mode = 4);

}  // namespace vxtools
