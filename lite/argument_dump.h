// The dump of the entry's arguments to PARAMIN1.TXT (trace mode).
#pragma once

#include "lite/entry.h"
#include "lite/loading.h"

namespace vxlite {

// Writes the mode, the run folder with its character codes, the 20 model
// properties, the first history and future values (200 and 500 at most, and
// no more than the model takes, so the dump never reads past the caller's
// arrays) and the model lines that MODELP(9) counts.
void writeArgumentDump(const EntryArgs& a, const ArgumentModel& am);

}  // namespace vxlite
