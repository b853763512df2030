// piInnovations.
#include "engine/identify/pi_innovations.h"

#include <algorithm>
#include <cstring>

namespace tamberly {

namespace {

// Innovations side by side in a register: two to one of the narrow kind,
// four to one of the wider kind where the processor has them. Each lane
// rounds as a lone scalar would.
typedef double Pair __attribute__((vector_size(16)));
typedef double Quad __attribute__((vector_size(32)));

// a(k) from its term fromJ on, v the sum of the terms before it; terms
// beyond weight `last` are zero.
[[gnu::always_inline]] inline void finishInnovation(const double* e, int n, const double* w, int m, int last, double* a,
                                                    int k, int fromJ, double v) {
    const int t = n - m + k;
    const int lastJ = std::min(t, last);
    for (int j = fromJ; j <= lastJ; ++j) v += w[j] * e[t - j];
    a[k] = v;
}

// a(k..k + width x groups - 1), `groups` registers of them: every term that the
// first of them has, for all of them side by side, in the order of j; then
// each one's further terms (innovation k + i has i more while its t is
// below m) after them.
template <typename Lanes, int groups>
[[gnu::always_inline]] inline void innovationBlock(const double* e, int n, const double* w, int m, int last, double* a,
                                                   int k) {
    constexpr int width = sizeof(Lanes) / sizeof(double);
    const int t = n - m + k;
    const int shared = std::min(t, last);  // the last j of innovation k
    Lanes v[groups];
#pragma GCC unroll 8
    for (int g = 0; g < groups; ++g) v[g] = Lanes{};
    const double* x = e + t;
    for (int j = 0; j <= shared; ++j) {
        const double wj = w[j];
#pragma GCC unroll 8
        for (int g = 0; g < groups; ++g) {
            Lanes xg;  // an innovation's observations start anywhere: read unaligned
            std::memcpy(&xg, x - j + width * g, sizeof xg);
            v[g] += wj * xg;
        }
    }
#pragma GCC unroll 8
    for (int g = 0; g < groups; ++g) std::memcpy(a + k + width * g, &v[g], sizeof v[g]);
    for (int i = 1; i < width * groups; ++i) finishInnovation(e, n, w, m, last, a, k + i, shared + 1, a[k + i]);
}

// `groups` registers of innovations at a time, then one, then one by one.
template <typename Lanes, int groups>
[[gnu::always_inline]] inline void innovationsBy(const double* e, int n, const double* w, int m, int last, double* a) {
    constexpr int width = sizeof(Lanes) / sizeof(double);
    int k = 0;
    for (; k + groups * width <= m; k += groups * width) innovationBlock<Lanes, groups>(e, n, w, m, last, a, k);
    for (; k + width <= m; k += width) innovationBlock<Lanes, 1>(e, n, w, m, last, a, k);
    for (; k < m; ++k) finishInnovation(e, n, w, m, last, a, k, 0, 0.0);
}

// As many sums as the registers hold beside a weight and the products.
[[gnu::target("avx")]] void innovationsWide(const double* e, int n, const double* w, int m, int last, double* a) {
    innovationsBy<Quad, 8>(e, n, w, m, last, a);
}

void innovationsNarrow(const double* e, int n, const double* w, int m, int last, double* a) {
    innovationsBy<Pair, 4>(e, n, w, m, last, a);
}

}  // namespace

// The long division leaves the weights past the last it could resolve at
// zero: the sums end at the last non-zero one, as zero terms add nothing.
void piInnovations(const double* e, int n, const double* w, int m, double* a) {
    static const bool wide = __builtin_cpu_supports("avx");
    int last = m - 1;
    while (last > 0 && w[last] == 0.0) --last;
    (wide ? innovationsWide : innovationsNarrow)(e, n, w, m, last, a);
}

}  // namespace tamberly
