#include "engine/core/zero_pages.h"

#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/this_process.h"

namespace tamberly {

namespace {

std::size_t pageRounded(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

bool allZero(const unsigned char* p, std::size_t n) {
    return n == 0 || (p[0] == 0 && std::memcmp(p, p + 1, n - 1) == 0);
}

// This process's page map, kept open: a child's copy of the descriptor would
// read the parent's map, so a child opens its own.
int pageMap() {
    static std::mutex guard;
    std::lock_guard<std::mutex> lock(guard);
    static int fd = -1;
    static pid_t owner = 0;
    const pid_t self = thisProcess();
    if (fd >= 0 && owner == self) return fd;
    if (fd >= 0) close(fd);
    fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    owner = self;
    return fd;
}

// Which of the pages from base may hold values: those in memory and those
// the system swapped out, which the page map tells apart from pages never
// touched (residency alone reads a swapped page as one never written).
// Every page counts where the map cannot be read.
std::vector<unsigned char> pagesInUse(const void* base, std::size_t pages, std::size_t page) {
    std::vector<unsigned char> used(pages, 1);
    const int map = pageMap();
    if (map < 0) return used;
    std::vector<std::uint64_t> entries(pages);
    const auto bytes = static_cast<ssize_t>(pages * sizeof(std::uint64_t));
    const auto offset = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(base) / page * sizeof(std::uint64_t));
    const bool read = pread(map, entries.data(), static_cast<std::size_t>(bytes), offset) == bytes;
    constexpr std::uint64_t kPresent = std::uint64_t{1} << 63, kSwapped = std::uint64_t{1} << 62;
    if (read)
        for (std::size_t k = 0; k < pages; ++k) used[k] = (entries[k] & (kPresent | kSwapped)) != 0 ? 1 : 0;
    return used;
}

}  // namespace

ZeroPages::ZeroPages(std::size_t bytes) : bytes_(bytes), mapped_(pageRounded(bytes == 0 ? 1 : bytes)) {
    base_ = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base_ == MAP_FAILED) {
        base_ = nullptr;
        throw std::bad_alloc();
    }
}

ZeroPages::~ZeroPages() {
    if (base_) munmap(base_, mapped_);
}

ZeroPages::ZeroPages(const ZeroPages& other) : ZeroPages(other.bytes_) {
    copyWrittenPages(other);
}

ZeroPages& ZeroPages::operator=(const ZeroPages& other) {
    if (this == &other) return *this;
    if (bytes_ != other.bytes_) {
        ZeroPages copy(other);
        return *this = std::move(copy);
    }
    clear();
    copyWrittenPages(other);
    return *this;
}

// Copies into cleared pages: a page of zeros in the source is left untouched
// here, so a copy costs only what the source's run wrote. A source page the
// system never gave (never touched) is not even read: reading it would map it.
void ZeroPages::copyWrittenPages(const ZeroPages& other) {
    const std::size_t page = pageRounded(1);
    const auto* from = static_cast<const unsigned char*>(other.base_);
    auto* to = static_cast<unsigned char*>(base_);
    const std::vector<unsigned char> used = pagesInUse(other.base_, other.mapped_ / page, page);
    for (std::size_t at = 0; at < bytes_; at += page) {
        const std::size_t n = std::min(page, bytes_ - at);
        if (used[at / page] != 0 && !allZero(from + at, n)) std::memcpy(to + at, from + at, n);
    }
}

// The area moved from keeps fresh zero pages, so it stays usable.
ZeroPages::ZeroPages(ZeroPages&& other) : ZeroPages(other.bytes_) {
    std::swap(base_, other.base_);
}

ZeroPages& ZeroPages::operator=(ZeroPages&& other) noexcept {
    std::swap(base_, other.base_);
    std::swap(bytes_, other.bytes_);
    std::swap(mapped_, other.mapped_);
    return *this;
}

void ZeroPages::clear() {
    // A private anonymous mapping reads as zeros once its pages are dropped.
    if (base_ && madvise(base_, mapped_, MADV_DONTNEED) != 0) std::memset(base_, 0, bytes_);
}

// A page in memory is written; one that is not is dropped, which costs no
// page fault and zeros it whether it was never written or swapped out. A
// stage clears the largest slices its tables may need, of which a short
// series writes a few pages.
void ZeroPages::clear(std::size_t from, std::size_t n) {
    auto* p = static_cast<unsigned char*>(base_);
    const std::size_t page = pageRounded(1);
    const std::size_t first = std::min((from + page - 1) / page * page, from + n);
    const std::size_t last = std::max((from + n) / page * page, first);
    std::memset(p + from, 0, first - from);
    std::memset(p + last, 0, from + n - last);
    unsigned char resident[256];
    for (std::size_t at = first; at < last;) {
        const std::size_t pages = std::min((last - at) / page, sizeof resident);
        if (mincore(p + at, pages * page, resident) != 0) std::memset(resident, 1, pages);
        for (std::size_t k = 0; k < pages;) {
            const bool inMemory = (resident[k] & 1) != 0;
            std::size_t j = k + 1;
            while (j < pages && ((resident[j] & 1) != 0) == inMemory) ++j;
            unsigned char* run = p + at + k * page;
            const std::size_t bytes = (j - k) * page;
            if (inMemory || madvise(run, bytes, MADV_DONTNEED) != 0) std::memset(run, 0, bytes);
            k = j;
        }
        at += pages * page;
    }
}

}  // namespace tamberly
