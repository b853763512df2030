// Memory for the large work areas: anonymous pages from the system, which
// read as zeros and cost nothing until written. Clearing hands the written
// pages back, so a run pays only for the part of an area it uses.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace tamberly {

// Areas of at least this size live on their own pages.
inline constexpr std::size_t kZeroPageBytes = 64 * 1024;

class ZeroPages {
public:
    explicit ZeroPages(std::size_t bytes);
    ~ZeroPages();
    // A copy writes only the pages that hold a non-zero byte.
    ZeroPages(const ZeroPages& other);
    ZeroPages& operator=(const ZeroPages& other);
    ZeroPages(ZeroPages&& other);
    ZeroPages& operator=(ZeroPages&& other) noexcept;

    void* data() const { return base_; }
    std::size_t bytes() const { return bytes_; }
    // Every byte reads as zero again; pages never written stay untouched.
    void clear();
    // Bytes [from, from + n) read as zero again; a page of them that is not
    // in memory stays untouched.
    void clear(std::size_t from, std::size_t n);

private:
    void copyWrittenPages(const ZeroPages& other);

    void* base_ = nullptr;
    std::size_t bytes_ = 0;
    std::size_t mapped_ = 0;
};

// N values of T on zero pages, for the large one-based arrays.
template <class T, std::size_t N>
class ZeroPageArray {
    static_assert(std::is_trivially_copyable_v<T>, "zero pages hold plain values");

public:
    T* data() { return static_cast<T*>(pages_.data()); }
    const T* data() const { return static_cast<const T*>(pages_.data()); }
    T* begin() { return data(); }
    T* end() { return data() + N; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + N; }
    static constexpr std::size_t size() { return N; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    void fill(const T& v) {
        const T zero{};
        if (std::memcmp(&v, &zero, sizeof(T)) == 0) {
            pages_.clear();
            return;
        }
        for (T& x : *this) x = v;
    }
    // Values [first, last) of this area read as zero again.
    void clear(T* first, T* last) {
        pages_.clear(static_cast<std::size_t>(first - data()) * sizeof(T),
                     static_cast<std::size_t>(last - first) * sizeof(T));
    }

private:
    ZeroPages pages_{N * sizeof(T)};
};

}  // namespace tamberly
