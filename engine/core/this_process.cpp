#include "engine/core/this_process.h"

#include <atomic>
#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

namespace tamberly {

namespace {

// A page the system clears in every child, however the child was made (fork
// handlers run only for some ways): null where it cannot be had.
pid_t* clearedInChildren() {
    static pid_t* const page = [] {
        const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return static_cast<pid_t*>(nullptr);
        if (madvise(p, size, MADV_WIPEONFORK) != 0) {
            munmap(p, size);
            return static_cast<pid_t*>(nullptr);
        }
        return static_cast<pid_t*>(p);
    }();
    return page;
}

}  // namespace

// Asked of the system once where the page is had: a child finds it cleared
// and asks again.
pid_t thisProcess() {
    pid_t* const page = clearedInChildren();
    if (!page) return getpid();
    std::atomic_ref<pid_t> known(*page);
    if (known.load(std::memory_order_relaxed) == 0) known.store(getpid(), std::memory_order_relaxed);
    return known.load(std::memory_order_relaxed);
}

}  // namespace tamberly
