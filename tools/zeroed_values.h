// A fixed number of values that read as zeros from the start. The memory
// comes from calloc, which hands a large block over as fresh pages from the
// system without writing them: the part of an argument array that a run
// never touches costs nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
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
    struct Free {
        void operator()(T* p) const { std::free(p); }
    };
    static T* allocate(std::size_t n) {
        void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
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
