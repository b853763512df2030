// RMMATI, RMINVT, solveWithoutInverse.
#include "engine/identify/small_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"

namespace tamberly {

namespace {

constexpr double kVanishingDeterminant = 1.0E-225;
constexpr double kHugeElement = 1.0E160;
constexpr double kSmallestPivot = 1.0E-62;
constexpr double kLargestSubtracted = 1.0E100;
constexpr double kSingularDeterminant = 1.0E-7;

// Column-major element (i, j), 1-based, of a matrix with leading dimension ld.
double& at(double* m, int ld, int i, int j) { return m[(j - 1) * ld + (i - 1)]; }

// Where the elimination of pivot i stops, taken row by row: at the first
// row (the pivot row aside) whose multiplier exceeds 1.0E160, before its
// first column; or, with an element of the pivot row beyond 1.0E160, at the
// first row, before that element's column. Row n + 1 when it runs through.
struct Stop {
    int row;
    int column;
    // The last row whose element in column k is eliminated.
    int lastRow(int k) const { return k < column ? row : row - 1; }
};

// The largest magnitude in column i but the pivot row's, NaNs aside.
double largestMultiplier(const double* column, int n, int i) {
    double largest = 0.0;
    for (int j = 1; j < i; ++j) largest = std::max(largest, std::fabs(column[j - 1]));
    for (int j = i + 1; j <= n; ++j) largest = std::max(largest, std::fabs(column[j - 1]));
    return largest;
}

// The stop of pivot i from its multipliers (column, the largest of them
// `largest`) and the first column of the pivot row's elements beyond the
// limit (0: none).
Stop stopOf(const double* column, int n, int i, int hugeColumn, double largest) {
    if (hugeColumn == 0 && !(largest > kHugeElement)) return {n + 1, 1};
    for (int j = 1; j <= n; ++j) {
        if (j == i) continue;
        if (std::fabs(column[j - 1]) > kHugeElement) return {j, 1};
        if (hugeColumn != 0) return {j, hugeColumn};
    }
    return {n + 1, 1};
}

// c[j] -= p * f[j] for j in [from, to), two rows at a time: both are read
// before either is written, so that the pair is taken as one vector.
[[gnu::always_inline]] inline void subtractMultiple(double* c, const double* f, double p, int from, int to) {
    int j = from;
    for (; j + 2 <= to; j += 2) {
        const double c0 = c[j], c1 = c[j + 1];
        const double f0 = f[j], f1 = f[j + 1];
        c[j] = c0 - p * f0;
        c[j + 1] = c1 - p * f1;
    }
    if (j < to) c[j] -= p * f[j];
}

// Four rows to a register of the wider kind, where the processor has them.
// Each element is still a product and then a difference (the instructions
// that would fuse them are not asked for), so the bits are the same; taken
// only within eliminateWide.
typedef double FourRows __attribute__((vector_size(32), aligned(8), may_alias));

[[gnu::always_inline]] inline void subtractMultipleWide(double* c, const double* f, double p, int from, int to) {
    const FourRows pp = {p, p, p, p};
    int j = from;
    for (; j + 8 <= to; j += 8) {
        const FourRows c0 = *reinterpret_cast<const FourRows*>(c + j);
        const FourRows c1 = *reinterpret_cast<const FourRows*>(c + j + 4);
        const FourRows f0 = *reinterpret_cast<const FourRows*>(f + j);
        const FourRows f1 = *reinterpret_cast<const FourRows*>(f + j + 4);
        *reinterpret_cast<FourRows*>(c + j) = c0 - pp * f0;
        *reinterpret_cast<FourRows*>(c + j + 4) = c1 - pp * f1;
    }
    if (j + 4 <= to) {
        const FourRows c0 = *reinterpret_cast<const FourRows*>(c + j);
        const FourRows f0 = *reinterpret_cast<const FourRows*>(f + j);
        *reinterpret_cast<FourRows*>(c + j) = c0 - pp * f0;
        j += 4;
    }
    for (; j < to; ++j) c[j] -= p * f[j];
}

// The same for two columns c and d (multiples p and q) over the same rows,
// each multiplier read once for both.
[[gnu::always_inline]] inline void subtractTwoMultiplesWide(double* c, double* d, const double* f, double p, double q,
                                                            int to) {
    const FourRows pp = {p, p, p, p}, qq = {q, q, q, q};
    int j = 0;
    for (; j + 8 <= to; j += 8) {
        const FourRows f0 = *reinterpret_cast<const FourRows*>(f + j);
        const FourRows f1 = *reinterpret_cast<const FourRows*>(f + j + 4);
        const FourRows c0 = *reinterpret_cast<const FourRows*>(c + j);
        const FourRows c1 = *reinterpret_cast<const FourRows*>(c + j + 4);
        const FourRows d0 = *reinterpret_cast<const FourRows*>(d + j);
        const FourRows d1 = *reinterpret_cast<const FourRows*>(d + j + 4);
        *reinterpret_cast<FourRows*>(c + j) = c0 - pp * f0;
        *reinterpret_cast<FourRows*>(c + j + 4) = c1 - pp * f1;
        *reinterpret_cast<FourRows*>(d + j) = d0 - qq * f0;
        *reinterpret_cast<FourRows*>(d + j + 4) = d1 - qq * f1;
    }
    subtractMultipleWide(c, f, p, j, to);
    subtractMultipleWide(d, f, q, j, to);
}

// column(k) -= p(k) * f for every column k from firstKept but the pivot's,
// p(k) the pivot row's element there, over rows 1..stop.lastRow(k) but the
// pivot row i: a column at a time so that the sweep runs along memory (two
// at a time where the lanes are wide and they end on the same row; no
// column's result depends on another's). Larger elements of the pivot row
// are left out of the elimination. f is column i.
template <bool wide>
[[gnu::always_inline]] inline void eliminate(double* a, int ld, int n, int i, const Stop& stop, int firstKept) {
    const double* f = &at(a, ld, 1, i);
    // The pivot row is swept through with the others and given back its
    // element: one run of rows instead of two.
    const auto restore = [&](int k, double p) {
        if (stop.lastRow(k) >= i) at(a, ld, i, k) = p;
    };
    int waiting = 0;  // a column of the wide lanes waiting for a partner
    for (int k = firstKept; k <= n; ++k) {
        const double p = at(a, ld, i, k);
        if (k == i || !(std::fabs(p) <= kLargestSubtracted)) continue;
        double* column = &at(a, ld, 1, k);
        const int last = stop.lastRow(k);
        if constexpr (wide) {
            if (waiting == 0) {
                waiting = k;
                continue;
            }
            const double q = at(a, ld, i, waiting);
            double* other = &at(a, ld, 1, waiting);
            if (stop.lastRow(waiting) == last) {
                subtractTwoMultiplesWide(other, column, f, q, p, last);
                restore(waiting, q);
                restore(k, p);
                waiting = 0;
                continue;
            }
            subtractMultipleWide(other, f, q, 0, stop.lastRow(waiting));
            restore(waiting, q);
            waiting = k;
        } else {
            subtractMultiple(column, f, p, 0, last);
            restore(k, p);
        }
    }
    if constexpr (wide) {
        if (waiting != 0) {
            const double q = at(a, ld, i, waiting);
            subtractMultipleWide(&at(a, ld, 1, waiting), f, q, 0, stop.lastRow(waiting));
            restore(waiting, q);
        }
    }
}

[[gnu::target("avx")]] void eliminateWide(double* a, int ld, int n, int i, const Stop& stop, int firstKept) {
    eliminate<true>(a, ld, n, i, stop, firstKept);
}

void eliminateNarrow(double* a, int ld, int n, int i, const Stop& stop, int firstKept) {
    eliminate<false>(a, ld, n, i, stop, firstKept);
}

void eliminateColumns(double* a, int ld, int n, int i, const Stop& stop, int firstKept) {
    static const bool wide = __builtin_cpu_supports("avx");
    (wide ? eliminateWide : eliminateNarrow)(a, ld, n, i, stop, firstKept);
}

// Where the pivoted columns are not carried, a bound of their elements'
// magnitudes (NaNs aside: no test looks at one) below which no pivot row's
// element there can reach kHugeElement, rounding included.
constexpr double kCarriedBound = 1.0E150;

// c[j] = (c[j] - p f[j]) - q g[j] for j in [0, to): two pivots' products
// taken off in turn, each still a product and then a difference.
template <bool wide>
[[gnu::always_inline]] inline void subtractTwoPivots(double* c, const double* f, const double* g, double p, double q,
                                                     int to) {
    int j = 0;
    if constexpr (wide) {
        const FourRows pp = {p, p, p, p}, qq = {q, q, q, q};
        for (; j + 4 <= to; j += 4) {
            const FourRows c0 = *reinterpret_cast<const FourRows*>(c + j);
            const FourRows once = c0 - pp * *reinterpret_cast<const FourRows*>(f + j);
            *reinterpret_cast<FourRows*>(c + j) = once - qq * *reinterpret_cast<const FourRows*>(g + j);
        }
    }
    for (; j < to; ++j) {
        const double once = c[j] - p * f[j];
        c[j] = once - q * g[j];
    }
}

template <bool wide>
[[gnu::always_inline]] inline void subtractOne(double* c, const double* f, double p, int to) {
    if constexpr (wide)
        subtractMultipleWide(c, f, p, 0, to);
    else
        subtractMultiple(c, f, p, 0, to);
}

// Without the inverse, pivot i (its row scaled, its right-hand sides
// taken, running through every row) and pivot i + 1 taken together where
// the second runs through too: each column after them is read and written
// once for both, the very operations of one pivot after the other. Pivot
// i's work on column i + 1 and on row i + 1 comes first, as the second
// pivot's tests read them; when one of those tests would end or stop the
// elimination, pivot i is finished alone (false) and the caller goes on.
// True with both taken: det and the bound as after pivot i + 1.
template <bool wide>
[[gnu::always_inline]] inline bool pivotPair(double* a, int ld, int n, int i, double* b, int nrhs, double& det,
                                             double& pivotedBound) {
    const int next = i + 1;
    const double* f = &at(a, ld, 1, i);
    double* g = &at(a, ld, 1, next);
    const double p1 = at(a, ld, i, next);
    if (std::fabs(p1) <= kLargestSubtracted) {
        subtractOne<wide>(g, f, p1, n);
        g[i - 1] = p1;
    }
    for (int k = next + 1; k <= n; ++k)
        if (const double p = at(a, ld, i, k); std::fabs(p) <= kLargestSubtracted) at(a, ld, next, k) -= p * f[next - 1];

    const double piv = at(a, ld, next, next);
    const double divisor = piv <= kSmallestPivot ? kSmallestPivot : piv;
    const double inverse = 1.0 / divisor;
    // The tests pivot i + 1 makes before it eliminates, on its pivot row as
    // scaled (its own element as 1).
    bool together = std::fabs(det) >= kVanishingDeterminant && std::fabs(det) <= kHugeElement &&
                    std::fabs(piv) <= kHugeElement && std::fabs(det * piv) <= kHugeElement && !std::isnan(divisor) &&
                    pivotedBound * std::fabs(inverse) <= kCarriedBound;
    for (int k = next; together && k <= n; ++k)
        together = !(std::fabs((k == next ? 1.0 : at(a, ld, next, k)) * inverse) > kHugeElement);
    const double largest = together ? largestMultiplier(g, n, next) : 0.0;
    together = together && !(largest > kHugeElement);
    if (!together) {
        for (int k = next + 1; k <= n; ++k) {
            const double p = at(a, ld, i, k);
            if (!(std::fabs(p) <= kLargestSubtracted)) continue;
            const double done = at(a, ld, next, k);
            subtractOne<wide>(&at(a, ld, 1, k), f, p, n);
            at(a, ld, i, k) = p;
            at(a, ld, next, k) = done;
        }
        return false;
    }

    det *= piv;
    at(a, ld, next, next) = 1.0;
    for (int k = next; k <= n; ++k) at(a, ld, next, k) *= inverse;
    for (int k = 1; k <= nrhs; ++k) at(b, ld, next, k) *= inverse;
    for (int j = 1; j <= n; ++j)
        if (j != next)
            for (int k = 1; k <= nrhs; ++k) at(b, ld, j, k) -= at(b, ld, next, k) * g[j - 1];
    for (int k = next + 1; k <= n; ++k) {
        double* c = &at(a, ld, 1, k);
        const double p = at(a, ld, i, k), q = at(a, ld, next, k);
        const bool first = std::fabs(p) <= kLargestSubtracted, second = std::fabs(q) <= kLargestSubtracted;
        if (first && second) {
            subtractTwoPivots<wide>(c, f, g, p, q, n);
            c[i - 1] = p - q * g[i - 1];
        } else if (second) {
            subtractOne<wide>(c, g, q, n);
        } else if (first) {
            subtractOne<wide>(c, f, p, n);
            c[i - 1] = p;
        }
        c[next - 1] = q;
    }
    const double m = std::fabs(inverse);
    pivotedBound = std::max(pivotedBound * (1.0 + m * (1.0 + largest)), m * std::max(1.0, largest));
    return true;
}

[[gnu::target("avx")]] bool pivotPairWide(double* a, int ld, int n, int i, double* b, int nrhs, double& det,
                                          double& pivotedBound) {
    return pivotPair<true>(a, ld, n, i, b, nrhs, det, pivotedBound);
}

bool pivotPairNarrow(double* a, int ld, int n, int i, double* b, int nrhs, double& det, double& pivotedBound) {
    return pivotPair<false>(a, ld, n, i, b, nrhs, det, pivotedBound);
}

bool pivotPairTaken(double* a, int ld, int n, int i, double* b, int nrhs, double& det, double& pivotedBound) {
    static const bool wide = __builtin_cpu_supports("avx");
    return (wide ? pivotPairWide : pivotPairNarrow)(a, ld, n, i, b, nrhs, det, pivotedBound);
}

// Gauss-Jordan elimination. With the inverse not wanted, the columns already
// pivoted (which hold the inverse so far and feed nothing else) are not
// carried: only a bound of their elements, for the stop test on the pivot
// row. False, the matrices part processed, when that bound could reach the
// test's limit; true when the elimination ran as the whole one would.
template <bool wholeInverse>
bool gaussJordan(int ld, double* a, int n, double* b, int nrhs, double& det) {
    det = 1.0;
    double pivotedBound = 0.0;
    for (int i = 1; i <= n; ++i) {
        if (std::fabs(det) < kVanishingDeterminant) return true;
        const double piv = at(a, ld, i, i);
        if (std::fabs(det) > kHugeElement || std::fabs(piv) > kHugeElement) return true;
        det *= piv;
        if (std::fabs(det) > kHugeElement) return true;

        at(a, ld, i, i) = 1.0;
        const double divisor = piv <= kSmallestPivot ? kSmallestPivot : piv;
        if (std::isnan(divisor)) {
            IRETC = RC_PIVOT_NOT_NUMBER;
            return true;
        }
        const double inverse = 1.0 / divisor;
        const int firstKept = wholeInverse ? 1 : i;
        if (!wholeInverse && !(pivotedBound * std::fabs(inverse) <= kCarriedBound)) return false;
        // The pivot row's elements before firstKept are known to be within
        // the limit.
        int hugeColumn = 0;
        for (int k = firstKept; k <= n; ++k) {
            double& x = at(a, ld, i, k);
            x *= inverse;
            if (hugeColumn == 0 && std::fabs(x) > kHugeElement) hugeColumn = k;
        }
        for (int k = 1; k <= nrhs; ++k) at(b, ld, i, k) *= inverse;

        // The multipliers are column i as it stands: each row's own element
        // there, the pivot row's aside.
        const double* f = &at(a, ld, 1, i);
        const double largest = largestMultiplier(f, n, i);
        const Stop stop = stopOf(f, n, i, hugeColumn, largest);
        for (int j = 1; j < stop.row; ++j)
            if (j != i)
                for (int k = 1; k <= nrhs; ++k) at(b, ld, j, k) -= at(b, ld, i, k) * f[j - 1];
        if constexpr (!wholeInverse) {
            // A pivoted column's element becomes c - p f with |c| within the
            // bound and |p| within it times |inverse|; the pivot row's is
            // p; column i becomes inverse times 1 and -f.
            const double m = std::fabs(inverse);
            pivotedBound = std::max(pivotedBound * (1.0 + m * (1.0 + largest)), m * std::max(1.0, largest));
            if (stop.row > n && i < n) {
                if (pivotPairTaken(a, ld, n, i, b, nrhs, det, pivotedBound)) ++i;
                continue;
            }
            eliminateColumns(a, ld, n, i, stop, firstKept);
            if (stop.row <= n) return true;
            continue;
        }
        eliminateColumns(a, ld, n, i, stop, firstKept);
        // Column i last, as it holds the multipliers: each row's element
        // there is zero before its pivot-row term.
        const double pivotInColumn = at(a, ld, i, i);
        double* column = &at(a, ld, 1, i);
        for (int j = 1; j <= std::min(stop.row, n); ++j) {
            if (j == i) continue;
            const double fj = column[j - 1];
            column[j - 1] = 0.0;
            if (j <= stop.lastRow(i) && std::fabs(pivotInColumn) <= kLargestSubtracted)
                column[j - 1] -= pivotInColumn * fj;
        }
        if (stop.row <= n) return true;
    }
    return true;
}

}  // namespace

void RMMATI(int ld, double* a, int n, double* b, int nrhs, double& det) {
    Routine r("RMMATI");
    gaussJordan<true>(ld, a, n, b, nrhs, det);
}

void solveWithoutInverse(int n, const double* a, double* work, double* b, double& det) {
    Routine r("RMMATI");
    static thread_local std::vector<double> keptB;
    const auto size = static_cast<std::size_t>(std::max(n, 0));
    std::copy(a, a + size * size, work);
    keptB.assign(b, b + size);
    if (gaussJordan<false>(n, work, n, b, 1, det)) return;
    std::copy(a, a + size * size, work);
    std::copy(keptB.begin(), keptB.end(), b);
    gaussJordan<true>(n, work, n, b, 1, det);
}

void RMINVT(double* a, int n, int& ising) {
    Routine r("RMINVT");
    ising = 1;
    if (n < 1 || n > 3) return;
    if (n == 1) {
        if (std::fabs(a[0]) <= kSingularDeterminant) return;
        a[0] = 1.0 / a[0];
        ising = 0;
        return;
    }
    auto e = [&](int i, int j) { return at(a, n, i, j); };
    if (n == 2) {
        const double det = e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1);
        if (std::fabs(det) <= kSingularDeterminant) return;
        const std::array<double, 4> inv = {e(2, 2) / det, -e(2, 1) / det, -e(1, 2) / det, e(1, 1) / det};
        for (int k = 0; k < 4; ++k) a[k] = inv[k];
        ising = 0;
        return;
    }
    // Cofactor (i, j) of the 3 x 3 matrix; its inverse is the transposed cofactors over det.
    auto cofactor = [&](int i, int j) {
        const int r1 = i == 1 ? 2 : 1;
        const int r2 = i == 3 ? 2 : 3;
        const int c1 = j == 1 ? 2 : 1;
        const int c2 = j == 3 ? 2 : 3;
        const double minor = e(r1, c1) * e(r2, c2) - e(r1, c2) * e(r2, c1);
        return (i + j) % 2 == 0 ? minor : -minor;
    };
    const double det = e(1, 1) * cofactor(1, 1) + e(1, 2) * cofactor(1, 2) + e(1, 3) * cofactor(1, 3);
    if (std::fabs(det) <= kSingularDeterminant) return;
    std::array<double, 9> inv{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) inv[static_cast<std::size_t>((j - 1) * 3 + (i - 1))] = cofactor(j, i) / det;
    for (int k = 0; k < 9; ++k) a[k] = inv[static_cast<std::size_t>(k)];
    ising = 0;
}

}  // namespace tamberly
