// shiftSquares, shiftCrossProducts, shiftResidualSquares, residualSquares, centreColumn,
// scaleColumn.
#include "engine/identify/unit_root_sums.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// The four-lane templates are also compiled on their own, where the
// lanes are two: GCC splits their register writes in halves there and
// takes each half for a read of the value not yet written, though every
// lane is written before it is read (the tests compare every sum in both
// widths).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace tamberly {

namespace {

// Two or four sums side by side in one register, four where the processor
// has the lanes; without fused multiply-add each lane rounds its product
// and its sum as a lone scalar would.
typedef double Pair __attribute__((vector_size(16)));
typedef double Quad __attribute__((vector_size(32)));

template <class V>
constexpr int kWidth = static_cast<int>(sizeof(V) / sizeof(double));
template <class V>
constexpr int kRegisters = kBreakLanes / kWidth<V>;  // a block's lanes

// Read and written in place: no function takes or gives a vector by
// value, whose passing differs between functions with the wide lanes and
// without them. x - V{} is x in every lane (x - 0 is x, whatever its sign,
// and takes no subtraction).
template <class V>
[[gnu::always_inline]] inline void load(V& v, const double* p) {
    std::memcpy(&v, p, sizeof v);
}

template <class V>
[[gnu::always_inline]] inline void store(double* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

// body.rows<m>(r, s) for the rows r..r+m-1, r = 0..rows-1 in order (two at
// a time where a stretch has them), s the values of the block's shift
// columns from b0 there: constant over each stretch between the block's
// breaks, so they stay in registers.
template <class V, class Body>
[[gnu::always_inline]] inline void overStretches(const ShiftColumns& shifts, int b0, int rows, Body& body) {
    double value[kBreakLanes];
    std::copy_n(shifts.before.data() + b0, kBreakLanes, value);
    int r = 0;
    for (int i = 0; i <= kBreakLanes; ++i) {
        const int to = i < kBreakLanes ? shifts.from[static_cast<std::size_t>(b0 + i)] : rows;
        V s[kRegisters<V>];
        #pragma GCC unroll 8
        for (int q = 0; q < kRegisters<V>; ++q) load(s[q], value + q * kWidth<V>);
        for (; r + 1 < to; r += 2) body.template rows<2>(r, s);
        if (r < to) body.template rows<1>(r++, s);
        if (i < kBreakLanes) value[i] = shifts.after[static_cast<std::size_t>(b0 + i)];
    }
}

template <class V>
struct Squares {
    V sum[kRegisters<V>] = {};
    template <int m>
    [[gnu::always_inline]] void rows(int, const V* s) {
        #pragma GCC unroll 2
        for (int i = 0; i < m; ++i) {
            #pragma GCC unroll 8
            for (int q = 0; q < kRegisters<V>; ++q) sum[q] += s[q] * s[q];
        }
    }
};

// C columns' products with the block's shift columns at once.
template <class V, int C>
struct Products {
    const double* const* columns;
    V sum[C][kRegisters<V>] = {};
    template <int m>
    [[gnu::always_inline]] void rows(int r, const V* s) {
        #pragma GCC unroll 2
        for (int i = 0; i < m; ++i) {
            #pragma GCC unroll 8
            for (int c = 0; c < C; ++c) {
                const V v = columns[c][r + i] - V{};
                #pragma GCC unroll 8
                for (int q = 0; q < kRegisters<V>; ++q) sum[c][q] += s[q] * v;
            }
        }
    }
};

template <class V>
struct Residuals {
    const double* const* columns;
    int kept;
    const double* y;
    const double* coef;  // from the block's first break, a row of `lanes` values by column
    std::ptrdiff_t lanes;
    V shiftCoef[kRegisters<V>];
    V sum[kRegisters<V>] = {};
    // The rows' residuals side by side, each coefficient read once for
    // them; their squares join the sums in row order.
    template <int m>
    [[gnu::always_inline]] void rows(int r, const V* s) {
        V e[m][kRegisters<V>];
        #pragma GCC unroll 2
        for (int i = 0; i < m; ++i) {
            #pragma GCC unroll 8
            for (int q = 0; q < kRegisters<V>; ++q) e[i][q] = y[r + i] - V{};
        }
        for (int j = 0; j < kept; ++j) {
            const double* c = coef + j * lanes;
            V v[m];
            #pragma GCC unroll 2
            for (int i = 0; i < m; ++i) v[i] = columns[j][r + i] - V{};
            #pragma GCC unroll 8
            for (int q = 0; q < kRegisters<V>; ++q) {
                V cq;
                load(cq, c + q * kWidth<V>);
                #pragma GCC unroll 2
                for (int i = 0; i < m; ++i) e[i][q] -= cq * v[i];
            }
        }
        #pragma GCC unroll 2
        for (int i = 0; i < m; ++i) {
            #pragma GCC unroll 8
            for (int q = 0; q < kRegisters<V>; ++q) {
                e[i][q] -= shiftCoef[q] * s[q];
                sum[q] += e[i][q] * e[i][q];
            }
        }
    }
};

template <class V>
[[gnu::always_inline]] inline void storeBlock(const V* sum, double* out) {
    #pragma GCC unroll 8
    for (int q = 0; q < kRegisters<V>; ++q) store(out + q * kWidth<V>, sum[q]);
}

template <class V>
[[gnu::always_inline]] inline void squaresOf(const ShiftColumns& shifts, int rows, double* squares) {
    for (int b0 = 0; b0 < shifts.lanes(); b0 += kBreakLanes) {
        Squares<V> body;
        overStretches<V>(shifts, b0, rows, body);
        storeBlock(body.sum, squares + b0);
    }
}

template <class V, int C>
[[gnu::always_inline]] inline void productsOf(const ShiftColumns& shifts, int b0, int rows, const double* const* columns,
                                              double* cross) {
    Products<V, C> body{columns};
    overStretches<V>(shifts, b0, rows, body);
    #pragma GCC unroll 8
    for (int c = 0; c < C; ++c) storeBlock(body.sum[c], cross + static_cast<std::ptrdiff_t>(c) * shifts.lanes() + b0);
}

template <class V>
[[gnu::always_inline]] inline void crossProductsOf(const ShiftColumns& shifts, int rows, const double* const* columns,
                                                   int count, double* cross) {
    // As many columns at once as leave the sums in registers.
    constexpr int kColumns = 8 / kRegisters<V>;
    const std::ptrdiff_t lanes = shifts.lanes();
    for (int b0 = 0; b0 < lanes; b0 += kBreakLanes) {
        int j = 0;
        for (; j + kColumns <= count; j += kColumns)
            productsOf<V, kColumns>(shifts, b0, rows, columns + j, cross + j * lanes);
        for (; j < count; ++j) productsOf<V, 1>(shifts, b0, rows, columns + j, cross + j * lanes);
    }
}

template <class V>
[[gnu::always_inline]] inline void residualSquaresOf(const ShiftColumns& shifts, int rows, const double* const* columns,
                                                     int kept, const double* y, const double* coef, double* rss) {
    const std::ptrdiff_t lanes = shifts.lanes();
    for (int b0 = 0; b0 < lanes; b0 += kBreakLanes) {
        Residuals<V> body{columns, kept, y, coef + b0, lanes, {}, {}};
        #pragma GCC unroll 8
        for (int q = 0; q < kRegisters<V>; ++q) load(body.shiftCoef[q], coef + kept * lanes + b0 + q * kWidth<V>);
        overStretches<V>(shifts, b0, rows, body);
        storeBlock(body.sum, rss + b0);
    }
}

// Rows side by side: each row's residual takes its terms in column order,
// then its square joins the sum in row order.
template <class V>
[[gnu::always_inline]] inline double plainResidualSquaresOf(const double* const* columns, int count, const double* coef,
                                                            const double* y, int rows) {
    double rss = 0.0;
    int r = 0;
    for (; r + kWidth<V> <= rows; r += kWidth<V>) {
        V e, v;
        load(e, y + r);
        for (int j = 0; j < count; ++j) {
            load(v, columns[j] + r);
            e -= (coef[j] - V{}) * v;
        }
        #pragma GCC unroll 8
        for (int i = 0; i < kWidth<V>; ++i) rss += e[i] * e[i];
    }
    for (; r < rows; ++r) {
        double e = y[r];
        for (int j = 0; j < count; ++j) e -= coef[j] * columns[j][r];
        rss += e * e;
    }
    return rss;
}

template <class V>
[[gnu::always_inline]] inline double centreColumnOf(double* c, int rows) {
    double mean = 0.0;
#pragma GCC unroll 4
    for (int t = 0; t < rows; ++t) mean += c[t];
    mean /= rows;
    double ss = 0.0;
    int t = 0;
    for (; t + kWidth<V> <= rows; t += kWidth<V>) {
        V v;
        load(v, c + t);
        v -= mean;
        store(c + t, v);
        const V square = v * v;
#pragma GCC unroll 8
        for (int i = 0; i < kWidth<V>; ++i) ss += square[i];
    }
    for (; t < rows; ++t) {
        c[t] -= mean;
        ss += c[t] * c[t];
    }
    return ss;
}

template <class V>
[[gnu::always_inline]] inline void scaleColumnOf(double* c, int rows, double scale) {
    int t = 0;
    for (; t + kWidth<V> <= rows; t += kWidth<V>) {
        V v;
        load(v, c + t);
        store(c + t, v * scale);
    }
    for (; t < rows; ++t) c[t] *= scale;
}

[[gnu::target("avx2")]] double centreColumnWide(double* c, int rows) { return centreColumnOf<Quad>(c, rows); }

[[gnu::target("avx2")]] void scaleColumnWide(double* c, int rows, double scale) { scaleColumnOf<Quad>(c, rows, scale); }

[[gnu::target("avx2")]] void squaresWide(const ShiftColumns& shifts, int rows, double* squares) {
    squaresOf<Quad>(shifts, rows, squares);
}

[[gnu::target("avx2")]] void crossProductsWide(const ShiftColumns& shifts, int rows, const double* const* columns,
                                              int count, double* cross) {
    crossProductsOf<Quad>(shifts, rows, columns, count, cross);
}

[[gnu::target("avx2")]] void residualSquaresWide(const ShiftColumns& shifts, int rows, const double* const* columns,
                                                int kept, const double* y, const double* coef, double* rss) {
    residualSquaresOf<Quad>(shifts, rows, columns, kept, y, coef, rss);
}

[[gnu::target("avx2")]] double plainResidualSquaresWide(const double* const* columns, int count, const double* coef,
                                                       const double* y, int rows) {
    return plainResidualSquaresOf<Quad>(columns, count, coef, y, rows);
}

}  // namespace

LaneWidth machineLaneWidth() {
    static const LaneWidth width = __builtin_cpu_supports("avx2") ? LaneWidth::Four : LaneWidth::Two;
    return width;
}

void shiftSquares(const ShiftColumns& shifts, int rows, double* squares, LaneWidth width) {
    if (width == LaneWidth::Four) return squaresWide(shifts, rows, squares);
    squaresOf<Pair>(shifts, rows, squares);
}

void shiftCrossProducts(const ShiftColumns& shifts, int rows, const double* const* columns, int count, double* cross,
                        LaneWidth width) {
    if (width == LaneWidth::Four) return crossProductsWide(shifts, rows, columns, count, cross);
    crossProductsOf<Pair>(shifts, rows, columns, count, cross);
}

void shiftResidualSquares(const ShiftColumns& shifts, int rows, const double* const* columns, int kept,
                          const double* y, const double* coef, double* rss, LaneWidth width) {
    if (width == LaneWidth::Four) return residualSquaresWide(shifts, rows, columns, kept, y, coef, rss);
    residualSquaresOf<Pair>(shifts, rows, columns, kept, y, coef, rss);
}

double residualSquares(const double* const* columns, int count, const double* coef, const double* y, int rows,
                       LaneWidth width) {
    if (width == LaneWidth::Four) return plainResidualSquaresWide(columns, count, coef, y, rows);
    return plainResidualSquaresOf<Pair>(columns, count, coef, y, rows);
}

double centreColumn(double* c, int rows, LaneWidth width) {
    if (width == LaneWidth::Four) return centreColumnWide(c, rows);
    return centreColumnOf<Pair>(c, rows);
}

void scaleColumn(double* c, int rows, double scale, LaneWidth width) {
    if (width == LaneWidth::Four) return scaleColumnWide(c, rows, scale);
    scaleColumnOf<Pair>(c, rows, scale);
}

}  // namespace tamberly
