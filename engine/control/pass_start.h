// Pass start and run folder: the first phase of every pass.
#pragma once

#include "engine/control/entry.h"

namespace tamberly {

// Clears the work areas, opens the run log (and the snoop file), turns
// ENGINE.GO into ENGINE.ZMT, enters the run folder, initialises the run on
// the first pass, prepares the output arguments and checks the mode. Returns
// false when the call must end at once through the common exit (the status
// is then in place); otherwise IRETC tells whether the pass goes on.
bool passStart(const EntryArgs& args);

// Moves into the run folder of argument 2 (or of SPATH.TXT, which then
// replaces argument 2) and holds it; IRETC 2993 when the folder cannot be
// entered, 2996 when another run holds it, 2997 when the path of SPATH.TXT
// does not fit argument 2.
void runFolderStep(const EntryArgs& args);

}  // namespace tamberly
