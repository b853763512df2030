// Run initialisation: every call starts from a clean run folder and clean
// shared data.
#pragma once

namespace tamberly {

// Initialises the run on the first pass of a call.
void INITIAL();

}  // namespace tamberly
