// A fixed number of values that read as zeros from the start. A large block
// is pages of its own from the system, never written before the run writes
// them: the part of an argument array that a run never touches costs
// nothing. (calloc does so only above malloc's mapping threshold, which
// rises as large blocks are freed; below it calloc writes zeros over every
// heap page it hands out.)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <vector>

namespace vxtools {

template <class T>
class ZeroedValues {
    static_assert(std::is_trivially_copyable_v<T>, "zeroed values hold plain values");

public:
    explicit ZeroedValues(std::size_t n = 0) : values_(allocate(n)), size_(n) {}
    ZeroedValues(const ZeroedValues& other) : ZeroedValues(other.size_) {
        if (size_ > 0) std::memcpy(data(), other.data(), size_ * sizeof(T));
    }
    ZeroedValues& operator=(const ZeroedValues& other) {
        if (this != &other) *this = ZeroedValues(other);
        return *this;
    }
    ZeroedValues(ZeroedValues&&) noexcept = default;
    ZeroedValues& operator=(ZeroedValues&&) noexcept = default;

    T* data() { return values_.get(); }
    const T* data() const { return values_.get(); }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return values_.get()[i]; }
    const T& operator[](std::size_t i) const { return values_.get()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

private:
    static constexpr std::size_t kOwnPagesBytes = 64 * 1024;
    static std::size_t bytesFor(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        return (n == 0 ? 1 : n) * sizeof(T);
    }
    struct Free {
        std::size_t bytes = 0;
        void operator()(T* p) const {
            if (bytes >= kOwnPagesBytes) munmap(p, bytes);
            else std::free(p);
        }
    };
    static std::unique_ptr<T, Free> allocate(std::size_t n) {
        const std::size_t bytes = bytesFor(n);
        void* p = bytes >= kOwnPagesBytes ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                          : std::calloc(1, bytes);
        if (p == nullptr || p == MAP_FAILED) throw std::bad_alloc();
        return std::unique_ptr<T, Free>(static_cast<T*>(p), Free{bytes});
    }

    std::unique_ptr<T, Free> values_;
    std::size_t size_ = 0;
};

// `values` followed by zeros up to `size` values in all.
template <class T>
ZeroedValues<T> zeroedCopy(const std::vector<T>& values, std::size_t size) {
    ZeroedValues<T> out(std::max(values.size(), size));
    std::copy(values.begin(), values.end(), out.begin());
    return out;
}

}  // namespace vxtools
