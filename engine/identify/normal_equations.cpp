// normalEquations.
#include "engine/identify/normal_equations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/identify/zero_stretch.h"

namespace tamberly {

namespace {

// The rows [from, to] (0-based) outside which a column is zero, and whether
// those rows are all finite. A sum from +0 never turns -0, so adding x * 0
// with x finite changes no bit: the rows outside both columns' supports can
// be left out, and for a column mostly zero within its support (a seasonal
// pulse, a differenced one) all but its rows that are not zero. A column
// with an infinity or a NaN keeps all rows (its product with a zero is a
// NaN).
struct Support {
    int from;
    int to;
    bool finite;
    const std::vector<int>* nonZero;  // its rows that are not zero, ascending, when few; else null
};

Support supportOf(const double* x, int begin, int end, std::vector<int>& rows) {
    const int from = firstNonZero(x, begin, end);
    const int to = lastNonZero(x, from, end);
    const ValueCount values = countValues(x, from, to + 1);
    rows.clear();
    if (!values.finite) return {from, to, false, nullptr};
    // Few: under a quarter of the rows, and at most two of the first eight.
    const int most = (to - from + 4) / 4;
    int head = 0;
    for (int t = from; t <= std::min(to, from + 7); ++t) head += x[t] != 0.0;
    if (head > 2 || values.nonZero >= most) return {from, to, true, nullptr};
    nonZeroPlaces(x, from, to + 1, rows);
    return {from, to, true, &rows};
}

// The rows where a product of the two columns can be other than zero.
Support overlap(const Support& a, const Support& b, int begin, int end) {
    if (!a.finite || !b.finite) return {begin, end - 1, false, nullptr};
    const std::vector<int>* few = a.nonZero;
    if (b.nonZero && (!few || b.nonZero->size() < few->size())) few = b.nonZero;
    return {std::max(a.from, b.from), std::min(a.to, b.to), true, few};
}

double sparseDot(const double* x, const double* y, const Support& rows) {
    double sum = 0.0;
    const std::vector<int>& at = *rows.nonZero;
    for (auto t = std::lower_bound(at.begin(), at.end(), rows.from); t != at.end() && *t <= rows.to; ++t)
        sum += x[*t] * y[*t];
    return sum;
}

inline double dot(const double* x, const double* y, const Support& rows) {
    if (rows.nonZero) return sparseDot(x, y, rows);
    double sum = 0.0;
    for (int t = rows.from; t <= rows.to; ++t) sum += x[t] * y[t];
    return sum;
}

// Column-major element (i, j), 0-based.
double& at(double* m, int ld, int i, int j) { return m[static_cast<std::ptrdiff_t>(j) * ld + i]; }

// Two sums side by side in one register; without fused multiply-add each
// lane rounds its product and its sum as a lone scalar would.
typedef double Pair __attribute__((vector_size(16)));

Pair pairAt(const double* x) {
    Pair p;
    std::memcpy(&p, x, sizeof p);
    return p;
}
constexpr int kLanes = 8;  // sums of one sweep
// Dense columns (weekly dummies under a moving average, an AR model's lags)
// are swept from a row-major copy, eight or sixteen sums per pass over the
// rows: the copy, two values a store, pays from about this many.
constexpr int kSweptColumns = 6;

// The residuals and the columns row by row (place 0 the residuals, q + 1
// column q): a period's values of neighbouring places are pairs side by
// side. Places of sparse columns are not filled when no column holds a
// value that is not finite (their sums are not swept); the width is a whole
// number of sweeps, whose spare lanes are not kept.
struct RowMajor {
    std::vector<Pair> pairs;
    int width = 0;  // in doubles
    const Pair* row(int t, int p0) const { return pairs.data() + (static_cast<std::ptrdiff_t>(t) * width + p0) / 2; }
};

void fillRowMajor(const double* X, int n, int np, int begin, const double* e, const std::vector<Support>& supports,
                  RowMajor& r) {
    bool allSwept = false;
    for (const Support& s : supports) allSwept |= !s.finite;
    r.width = (np + 1 + kLanes - 1) / kLanes * kLanes;
    const auto rows = static_cast<std::size_t>(std::max(n - begin, 0));
    r.pairs.resize(rows * static_cast<std::size_t>(r.width / 2));
    double* out = reinterpret_cast<double*>(r.pairs.data()) - static_cast<std::ptrdiff_t>(begin) * r.width;
    const auto filled = [&](int p) {
        return p <= np && (p == 0 || allSwept || !supports[static_cast<std::size_t>(p - 1)].nonZero);
    };
    const auto place = [&](int p) { return p == 0 ? e : X + static_cast<std::ptrdiff_t>(p - 1) * n; };
    const std::ptrdiff_t width = r.width;  // a local: the copy is the thread's own
    const auto at = [out, width](int t, int p) { return out + t * width + p; };
    for (int p = 0; p <= np; ++p) {
        if (!filled(p)) continue;
        const double* x = place(p);
        int t = begin;
        if (filled(p + 1)) {
            // Two places side by side, two periods a turn: each pair of
            // pairs turned about its diagonal.
            const double* y = place(p + 1);
            for (; t + 2 <= n; t += 2) {
                const Pair a = pairAt(x + t), b = pairAt(y + t);
                const Pair first = {a[0], b[0]}, second = {a[1], b[1]};
                std::memcpy(at(t, p), &first, sizeof first);
                std::memcpy(at(t + 1, p), &second, sizeof second);
            }
            for (; t < n; ++t) {
                *at(t, p) = x[t];
                *at(t, p + 1) = y[t];
            }
            ++p;
            continue;
        }
        for (; t < n; ++t) *at(t, p) = x[t];
    }
}

// The sums of x with the places from p0 (2 P of them) over rows from..to,
// each lane in order.
template <int P>
void sweep(const double* x, const RowMajor& r, int begin, int p0, int from, int to, Pair* sums) {
    Pair s0 = {}, s1 = {}, s2 = {}, s3 = {};
    const Pair* row = r.row(from - begin, p0);
    const std::ptrdiff_t step = r.width / 2;
    for (int t = from; t <= to; ++t, row += step) {
        const Pair v = {x[t], x[t]};
        s0 += v * row[0];
        if constexpr (P > 1) s1 += v * row[1];
        if constexpr (P > 2) s2 += v * row[2];
        if constexpr (P > 3) s3 += v * row[3];
    }
    sums[0] = s0;
    sums[1] = s1;
    sums[2] = s2;
    sums[3] = s3;
}

// The same with four lanes to a register, where the processor has them
// (without fused multiply-add: each lane still rounds as a scalar would).
typedef double Quad __attribute__((vector_size(32), aligned(8)));

// Q of them (4 Q places from p0, Q up to 8) side by side: one sum of a
// period after another in each lane, so each waits out the addition before
// it; eight sums in flight keep the adders busy where four would not.
template <int Q>
__attribute__((target("avx"))) void wideSweep(const double* x, const RowMajor& r, int begin, int p0, int from,
                                               int to, Pair* sums) {
    Quad s[Q];
#pragma GCC unroll 8
    for (int q = 0; q < Q; ++q) s[q] = Quad{};
    const double* row = reinterpret_cast<const double*>(r.row(from - begin, p0));
    const auto add = [&](int t, const double* at) {
        const Quad v = {x[t], x[t], x[t], x[t]};
#pragma GCC unroll 8
        for (int q = 0; q < Q; ++q) s[q] += v * *reinterpret_cast<const Quad*>(at + 4 * q);
    };
    // four periods a turn, in order
    const std::ptrdiff_t w = r.width;
    int t = from;
    for (; t + 3 <= to; t += 4, row += 4 * w) {
        add(t, row);
        add(t + 1, row + w);
        add(t + 2, row + 2 * w);
        add(t + 3, row + 3 * w);
    }
    for (; t <= to; ++t, row += w) add(t, row);
#pragma GCC unroll 8
    for (int q = 0; q < Q; ++q) std::memcpy(sums + 2 * q, &s[q], sizeof s[q]);
}

bool wideLanes() {
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}

// Eight places of the row-major copy from p0: those swept, over the rows
// any of them needs (the others' extra terms there are zeros).
struct PlaceGroup {
    int p0 = 0, p1 = -1;
    int from = 0, to = -1;
    bool swept[kLanes] = {};
    int rows() const { return std::max(to - from + 1, 0); }
};

// Of each eight places from a multiple of eight: whether all are finite
// and swept, and the rows outside which all are zero. A dense column's
// sums with such a group need no look at each place: the rows where both
// can be other than zero lie within the span's (the extra rows' terms are
// zeros).
struct GroupSpan {
    bool dense = true;
    int from = 0, to = -1;
};

void spansOf(const std::vector<Support>& supports, const Support& residuals, int np, std::vector<GroupSpan>& spans) {
    spans.assign(static_cast<std::size_t>(np / kLanes + 1), GroupSpan{});
    for (int p = 0; p <= np; ++p) {
        const Support& s = p == 0 ? residuals : supports[static_cast<std::size_t>(p - 1)];
        GroupSpan& g = spans[static_cast<std::size_t>(p / kLanes)];
        g.dense &= s.finite && !s.nonZero;
        g.from = p % kLanes == 0 ? s.from : std::min(g.from, s.from);
        g.to = p % kLanes == 0 ? s.to : std::max(g.to, s.to);
    }
}

// What a row costs a pass of m groups of eight places together (m up to
// kGroupsTogether): a group joins the ones before while the rows they need
// together cost less so than the two passes apart.
constexpr int kGroupsTogether = 4;
constexpr int rowCost(int m) { return 3 + 4 * m; }

// Groups swept as one pass: their places from groups[0].p0 on, over the
// rows any of them needs.
struct GroupBatch {
    PlaceGroup groups[kGroupsTogether];
    int count = 0;
    int from = 0, to = -1;
    int rows() const { return std::max(to - from + 1, 0); }
    // Whether g joins the batch (the batch not empty).
    bool takes(const PlaceGroup& g) const {
        if (count == kGroupsTogether || rows() == 0 || g.rows() == 0) return false;
        const int together = std::max(to, g.to) - std::min(from, g.from) + 1;
        return together * rowCost(count + 1) <= rows() * rowCost(count) + g.rows() * rowCost(1);
    }
    void add(const PlaceGroup& g) {
        from = count == 0 ? g.from : std::min(from, g.from);
        to = count == 0 ? g.to : std::max(to, g.to);
        groups[count++] = g;
    }
};

// Column k's sums with the residuals and columns 0..k from the row-major
// copy, eight places at a time over the rows any of them needs, or up to
// thirty-two where such groups need much the same rows; a pair with a
// column of few values that are not zero goes over just those.
template <typename Store>
void sweptSums(const double* xk, const Support& sk, int k, int begin, int n, const double* X, const double* e,
               const std::vector<Support>& supports, const Support& residuals, const std::vector<GroupSpan>& spans,
               const RowMajor& r, Store&& store) {
    const auto supportOfPlace = [&](int p) -> const Support& {
        return p == 0 ? residuals : supports[static_cast<std::size_t>(p - 1)];
    };
    const auto place = [&](int p) { return p == 0 ? e : X + static_cast<std::ptrdiff_t>(p - 1) * n; };
    // The group from p0; the pairs with a column of few values are summed here.
    const auto groupAt = [&](int p0) {
        PlaceGroup g;
        g.p0 = p0;
        g.p1 = std::min(k + 1, p0 + kLanes - 1);
        const GroupSpan& span = spans[static_cast<std::size_t>(p0 / kLanes)];
        if (g.p1 == p0 + kLanes - 1 && sk.finite && span.dense) {
            g.from = std::max(sk.from, span.from);
            g.to = std::min(sk.to, span.to);
            std::fill(g.swept, g.swept + kLanes, true);
            return g;
        }
        g.from = n;
        g.to = begin - 1;
        for (int p = p0; p <= g.p1; ++p) {
            const Support rows = overlap(sk, supportOfPlace(p), begin, n);
            if (rows.nonZero) {
                store(p, dot(xk, place(p), rows));
                continue;
            }
            g.swept[p - p0] = true;
            g.from = std::min(g.from, rows.from);
            g.to = std::max(g.to, rows.to);
        }
        return g;
    };
    const auto storeSwept = [&](const PlaceGroup& g, const Pair* sums) {
        for (int p = g.p0; p <= g.p1; ++p)
            if (g.swept[p - g.p0]) store(p, sums[(p - g.p0) / 2][(p - g.p0) % 2]);
    };
    const auto sweepGroup = [&](const PlaceGroup& g) {
        Pair sums[kLanes / 2] = {};
        if (g.rows() > 0 && wideLanes()) {
            if (g.p1 - g.p0 < 4)
                wideSweep<1>(xk, r, begin, g.p0, g.from, g.to, sums);
            else
                wideSweep<2>(xk, r, begin, g.p0, g.from, g.to, sums);
        } else if (g.rows() > 0) {
            switch ((g.p1 - g.p0) / 2) {
                case 0: sweep<1>(xk, r, begin, g.p0, g.from, g.to, sums); break;
                case 1: sweep<2>(xk, r, begin, g.p0, g.from, g.to, sums); break;
                case 2: sweep<3>(xk, r, begin, g.p0, g.from, g.to, sums); break;
                default: sweep<4>(xk, r, begin, g.p0, g.from, g.to, sums); break;
            }
        }
        storeSwept(g, sums);
    };
    // Lanes of places not swept (and spare ones) are summed too, unused.
    const auto sweepBatch = [&](const GroupBatch& b) {
        if (b.count == 1) {
            sweepGroup(b.groups[0]);
            return;
        }
        Pair sums[kGroupsTogether * kLanes / 2] = {};
        const PlaceGroup& last = b.groups[b.count - 1];
        const int p0 = b.groups[0].p0;
        switch ((last.p1 - p0) / 4 + 1) {
            case 3: wideSweep<3>(xk, r, begin, p0, b.from, b.to, sums); break;
            case 4: wideSweep<4>(xk, r, begin, p0, b.from, b.to, sums); break;
            case 5: wideSweep<5>(xk, r, begin, p0, b.from, b.to, sums); break;
            case 6: wideSweep<6>(xk, r, begin, p0, b.from, b.to, sums); break;
            case 7: wideSweep<7>(xk, r, begin, p0, b.from, b.to, sums); break;
            default: wideSweep<8>(xk, r, begin, p0, b.from, b.to, sums); break;
        }
        for (int q = 0; q < b.count; ++q) storeSwept(b.groups[q], sums + q * kLanes / 2);
    };
    GroupBatch batch;
    for (int p0 = 0; p0 <= k + 1; p0 += kLanes) {
        const PlaceGroup g = groupAt(p0);
        if (!wideLanes()) {
            sweepGroup(g);
            continue;
        }
        if (batch.count > 0 && !batch.takes(g)) {
            sweepBatch(batch);
            batch = GroupBatch{};
        }
        batch.add(g);
    }
    if (batch.count > 0) sweepBatch(batch);
}

}  // namespace

void normalEquations(const double* X, int n, int np, int first, const double* e, double* A, double* g) {
    const int begin = first - 1;
    auto column = [&](int k) { return X + static_cast<std::ptrdiff_t>(k) * n; };
    static thread_local std::vector<Support> supports;
    static thread_local std::vector<std::vector<int>> nonZeroRows;
    static thread_local RowMajor rowMajor;
    static thread_local std::vector<GroupSpan> spans;
    if (nonZeroRows.size() < static_cast<std::size_t>(np) + 1) nonZeroRows.resize(static_cast<std::size_t>(np) + 1);
    supports.clear();
    int dense = 0;
    for (int k = 0; k < np; ++k) {
        supports.push_back(supportOf(column(k), begin, n, nonZeroRows[static_cast<std::size_t>(k)]));
        dense += supports.back().nonZero == nullptr;
    }
    const Support residuals = supportOf(e, begin, n, nonZeroRows[static_cast<std::size_t>(np)]);
    const bool rowsSwept = dense >= kSweptColumns;
    if (rowsSwept) {
        fillRowMajor(X, n, np, begin, e, supports, rowMajor);
        spansOf(supports, residuals, np, spans);
    }

    for (int k = 0; k < np; ++k) {
        const double* xk = column(k);
        const Support& sk = supports[static_cast<std::size_t>(k)];
        if (rowsSwept && !sk.nonZero) {
            sweptSums(xk, sk, k, begin, n, X, e, supports, residuals, spans, rowMajor, [&](int p, double sum) {
                if (p == 0) {
                    g[k] = sum;
                    return;
                }
                at(A, np, k, p - 1) = sum;
                at(A, np, p - 1, k) = sum;
            });
            continue;
        }
        // Column k's sums with columns 0..k and, as target k + 1, with the
        // residuals, four at a time: four sums side by side, each over t in
        // order as one alone would be taken, over the rows any of the four
        // needs (the others' extra terms there are zeros). A column of few
        // values that are not zero goes pair by pair over just those.
        const auto target = [&](int q) { return q <= k ? column(q) : e; };
        const auto supportOfTarget = [&](int q) -> const Support& {
            return q <= k ? supports[static_cast<std::size_t>(q)] : residuals;
        };
        const auto store = [&](int q, double sum) {
            if (q > k) {
                g[k] = sum;
                return;
            }
            at(A, np, k, q) = sum;
            at(A, np, q, k) = sum;
        };
        for (int q0 = 0; q0 <= k + 1; q0 += 4) {
            const int count = std::min(4, k + 2 - q0);
            bool fewValues = sk.nonZero != nullptr || count == 1;
            for (int q = q0; q < q0 + count; ++q) fewValues |= supportOfTarget(q).nonZero != nullptr;
            if (fewValues) {
                for (int q = q0; q < q0 + count; ++q)
                    store(q, dot(xk, target(q), overlap(sk, supportOfTarget(q), begin, n)));
                continue;
            }
            // Fewer than four: the spare sums run on column k itself, unused.
            const double* y[4] = {xk, xk, xk, xk};
            int from = n, to = begin - 1;
            for (int q = 0; q < count; ++q) {
                y[q] = target(q0 + q);
                const Support rows = overlap(sk, supportOfTarget(q0 + q), begin, n);
                from = std::min(from, rows.from);
                to = std::max(to, rows.to);
            }
            double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
            for (int t = from; t <= to; ++t) {
                s0 += xk[t] * y[0][t];
                s1 += xk[t] * y[1][t];
                s2 += xk[t] * y[2][t];
                s3 += xk[t] * y[3][t];
            }
            const double sums[4] = {s0, s1, s2, s3};
            for (int q = 0; q < count; ++q) store(q0 + q, sums[q]);
        }
    }
}

}  // namespace tamberly
