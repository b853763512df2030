// A problem set run through the engine server as the workbench hands it
// over; shared by the server tests and the benchmark.
#pragma once

#include <string>

#include "platform/automation/clZODOdedur.h"
#include "tools/problem_set.h"

namespace vxtools {

// Sets the engine members for `set`, sized as the workbench sizes them.
void handOver(automation::clZODOdedur& engine, const ProblemSet& set, const std::string& runFolder);

// Runs and lets events run until EngineReady has come and the host has
// ended, the server has gone or `limitMs` has passed; the number of
// EngineReady events seen.
int runAndWait(automation::clZODOdedur& engine, int limitMs);

}  // namespace vxtools
