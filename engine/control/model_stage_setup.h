// The model-stage set-up of a pass, after the calendar variables and before
// the tournament: the lead search, the checks of the future values, the
// outputs that need no model search, the starting model against the data,
// the last option rules and the final checks.
#pragma once

#include "engine/control/entry.h"

namespace tamberly {

enum class ModelStageEnd {
    Continue,  // the tournament follows
    Failure,   // IRETC says why (9800 for an early return); the failure path follows
};

ModelStageEnd modelStageSetup(const EntryArgs& args);

}  // namespace tamberly
