#include "engine/core/zero_pages.h"

#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <cstring>
#include <utility>

namespace tamberly {

namespace {

std::size_t pageRounded(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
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
    std::memcpy(base_, other.base_, bytes_);
}

ZeroPages& ZeroPages::operator=(const ZeroPages& other) {
    if (this != &other) {
        ZeroPages copy(other);
        *this = std::move(copy);
    }
    return *this;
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

}  // namespace tamberly
