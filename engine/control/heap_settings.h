// How the process's heap treats what the engine frees.
//
// Routine: keepFreedMemory.
#pragma once

namespace tamberly {

// From the first call on, memory the engine frees stays with the process
// (to the largest the heap has held) and blocks up to 32 MiB come from the
// heap, not from pages of their own: a long run allocates and frees the
// same large tables at every estimation and every read of a long file, and
// handed back to the system each time they were paged in again (WEEKLY2000:
// a third of its page faults). The setting is the whole process's.
void keepFreedMemory();

}  // namespace tamberly
