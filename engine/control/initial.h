// Run initialisation: every call starts from a clean run folder and clean
// shared data.
//
// Routines: INITIAL (first pass of a call, before the series are read),
// INITIAM (once the output series is known). Both work only on files of the
// current (run) folder: every name they delete is a plain file name there,
// whatever a series name, CURRENT.INP or LAST.INP holds.
#pragma once

#include <span>
#include <string_view>

namespace tamberly {

// The simulation seed of a run without SEED.ZMT.
constexpr int DEFAULT_SEED = 7653;

struct RunInitArea {
    int ISWISS = 0;          // 1 when SWISS.ZMT existed at initialisation: the fixed configuration
    int MAXLIN = 0;          // line limit of the file-copy loops of the data and identification stages
    int lastRunNumber = 0;   // run number read last from MEM.TXT in this process; kept between calls
};

extern RunInitArea INI;

// Initialises the run: closes units left open, counts the run in MEM.TXT,
// copies ENGINE.GO into ENGINE.ZMT, deletes the work files of earlier runs,
// resets the shared data, scans the trigger files, draws or reads the seed
// (OPTREAL(40)) and builds the catalogues. IRETC 0, or 2202 when ENGINE.GO
// could not be copied whole (no later step then runs).
void INITIAL();

// Deletes the per-series result files an earlier run left under the name of
// the output series SERNAM(NSERIE). Never fails.
void INITIAM();

// The end of a failed or stopped run: removes the results it wrote, unfinished,
// and those an earlier run left (the per-series files of INITIAM once the
// series are read, those of the output that RESULTS.STM names, and the run's
// result files under fixed names), so that none passes for current beside
// the evidence of the failure, written next.
void discardRunResults();

// The end of a pass that ran through: RESULTS.STM names its output's stem,
// under which its per-series results lie.
void recordRunResults();

// The work files of earlier runs that INITIAL deletes, in their order.
std::span<const std::string_view> startOfRunWorkFiles();

}  // namespace tamberly
