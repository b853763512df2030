// The stop request: another program ends a running call by creating
// KILLFREE.ZMT in the run folder; the long loops test for it.
#pragma once

namespace tamberly {

// True, with IRETC set to 21, when KILLFREE.ZMT is in the run folder.
bool stopRequested();

}  // namespace tamberly
