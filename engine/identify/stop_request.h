// The stop request: another program ends a running call by creating
// KILLFREE.ZMT in the run folder; the long loops test for it.
#pragma once

namespace tamberly {

// True, with IRETC set to 21, when KILLFREE.ZMT is in the run folder. The
// loops test many times a millisecond, so the folder is looked at again only
// after a short while: a request is seen within that while.
bool stopRequested();

// Test hook: runs at every test of stopRequested, before it looks.
extern void (*beforeStopTest)();

// The next test looks at the folder at once, for a request this process has
// just made itself.
void lookForStopRequestNow();

}  // namespace tamberly
