// One-based arrays for the engine's work areas.
//
// The engine numbers option words, slots, series and observations from 1;
// these types keep that numbering in the code, bounds-checked in debug builds,
// so no array is ever read 0-based in one place and 1-based in another.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/zero_pages.h"

namespace tamberly {

// Fixed-size array indexed 1..N. A large one lives on zero pages, so what a
// run never writes costs nothing and clearing it is cheap.
template <class T, std::size_t N>
class Array1 {
    static constexpr bool kPaged = std::is_trivially_copyable_v<T> && N * sizeof(T) >= kZeroPageBytes;

public:
    T& operator()(std::size_t i) { assert(i >= 1 && i <= N); return data_[i - 1]; }
    const T& operator()(std::size_t i) const { assert(i >= 1 && i <= N); return data_[i - 1]; }
    static constexpr std::size_t size() { return N; }
    void fill(const T& v) { data_.fill(v); }
    // Values [first, last) of this array read as zero again; on zero pages
    // without touching a page that is not in memory.
    void clear(T* first, T* last) {
        assert(first >= data() && first <= last && last <= data() + N);
        if constexpr (kPaged) data_.clear(first, last);
        else std::fill(first, last, T{});
    }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    std::conditional_t<kPaged, ZeroPageArray<T, N>, std::array<T, N>> data_{};
};

// Fixed-size matrix indexed (1..R, 1..C), stored column after column as the
// engine's series table is (one column per series).
template <class T, std::size_t R, std::size_t C>
class Array2 {
    static constexpr bool kPaged = std::is_trivially_copyable_v<T> && R * C * sizeof(T) >= kZeroPageBytes;
    using Storage = std::conditional_t<kPaged, ZeroPageArray<T, R * C>, std::vector<T>>;

public:
    Array2() {
        if constexpr (!kPaged) data_.resize(R * C);
    }
    T& operator()(std::size_t i, std::size_t j) {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return data_[(j - 1) * R + (i - 1)];
    }
    const T& operator()(std::size_t i, std::size_t j) const {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return data_[(j - 1) * R + (i - 1)];
    }
    static constexpr std::size_t rows() { return R; }
    static constexpr std::size_t cols() { return C; }
    void fill(const T& v) {
        if constexpr (kPaged) data_.fill(v);
        else std::fill(data_.begin(), data_.end(), v);
    }
    T* column(std::size_t j) { assert(j >= 1 && j <= C); return data_.data() + (j - 1) * R; }

private:
    Storage data_;  // heap: some work areas are tens of megabytes
};

// Growable array indexed 1..size(), for tables sized at run time.
template <class T>
class Vec1 {
public:
    Vec1() = default;
    explicit Vec1(std::size_t n, const T& v = T{}) : data_(n, v) {}
    T& operator()(std::size_t i) { assert(i >= 1 && i <= data_.size()); return data_[i - 1]; }
    const T& operator()(std::size_t i) const { assert(i >= 1 && i <= data_.size()); return data_[i - 1]; }
    std::size_t size() const { return data_.size(); }
    void resize(std::size_t n, const T& v = T{}) { data_.resize(n, v); }
    void assign(std::size_t n, const T& v) { data_.assign(n, v); }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    std::vector<T>& raw() { return data_; }
    const std::vector<T>& raw() const { return data_; }

private:
    std::vector<T> data_;
};

// Copies column from of a over column to (1-based), as when a series moves
// to another place in a table indexed by series.
template <class T, std::size_t R, std::size_t C>
void moveColumn(Array2<T, R, C>& a, int from, int to) {
    if (from == to) return;
    const T* source = a.column(static_cast<std::size_t>(from));
    std::copy(source, source + R, a.column(static_cast<std::size_t>(to)));
}

// Copies entry from of a over entry to (1-based).
template <class T, std::size_t N>
void moveEntry(Array1<T, N>& a, int from, int to) {
    a(static_cast<std::size_t>(to)) = a(static_cast<std::size_t>(from));
}

}  // namespace tamberly
