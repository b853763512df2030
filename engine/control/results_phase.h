// The results of a pass: the tournament's rerun code, the per-series copies
// of the result files, the hand-back into the output arguments (with the
// mean-model fallback), the summaries and the end-of-run clean-up.
#pragma once

#include "engine/control/paramout.h"

namespace tamberly {

enum class ResultsEnd {
    Done,  // the pass ends normally; IRETC is its status
    Exit,  // the hand-back failed: the common exit follows at once
};

// The stage-wide marks the results read: set by the model-stage set-up.
struct ResultsMarks {
    bool reusePrepared = false;    // the reuse preparation ran since the library was loaded
    bool recoveryBefore = false;   // RECOVERY.ZMT stood before the tournament
};
extern ResultsMarks RSM;

// Runs after BOTH1; IRETC is the tournament's code (0, or 2366).
ResultsEnd resultsPhase(const EntryArgs& args, const ArgumentCapacity& capacity);

// A per-series file name: the plain stem of `name` (cut at its last
// non-blank within `width` characters) with `ext`; never leaves the run folder.
std::string seriesFile(std::string_view name, std::size_t width, std::string_view ext);

}  // namespace tamberly
