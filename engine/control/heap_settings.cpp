#include "engine/control/heap_settings.h"

#include <malloc.h>

namespace tamberly {

void keepFreedMemory() {
    // 32 MiB is the largest threshold the heap takes. A setting refused
    // leaves the heap as it was: slower, no different in what it computes.
    constexpr int kHeapBlock = 32 << 20;
    constexpr int kKeptFree = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, kHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFree);
}

}  // namespace tamberly
