// The innovations summed side by side are, bit for bit, those of a plain
// loop that sums each one's terms in the order of the weights: around the
// edges of the blocks summed side by side, with as many weights as
// observations (each innovation one term longer than the one before), with
// fewer (the later ones all of the same length) and with trailing zero
// weights (where the sums end early). Hand-worked values show the sums cut
// at the series' start and a zero weight inside the weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/identify/pi_innovations.h"

using namespace tamberly;

namespace {

std::vector<double> plainInnovations(const std::vector<double>& e, const std::vector<double>& w) {
    const int n = static_cast<int>(e.size()), m = static_cast<int>(w.size());
    std::vector<double> a(w.size());
    for (int k = 0; k < m; ++k) {
        const int t = n - m + k;
        double v = 0.0;
        for (int j = 0; j <= std::min(t, m - 1); ++j) v += w[j] * e[t - j];
        a[k] = v;
    }
    return a;
}

// Values over six orders of magnitude of both signs, so that summing the
// terms in any other order would move the last bits.
std::vector<double> spreadValues(std::mt19937& rng, int n) {
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-10, 10);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = std::ldexp(mantissa(rng), exponent(rng));
    return x;
}

}  // namespace

TEST(PiInnovations, BitForBitThoseOfAPlainLoop) {
    struct Case {
        int n, m;
    };
    const Case cases[] = {{1, 1},   {3, 3},   {4, 4},    {5, 4},    {7, 5},     {15, 15},  {16, 16},
                          {17, 17}, {20, 16}, {31, 19},  {33, 32},  {40, 33},   {64, 64},  {100, 77},
                          {200, 200}, {213, 200}, {500, 37}, {500, 500}, {1001, 988}, {300, 18}};
    for (const Case c : cases)
        for (const unsigned seed : {11u, 29u}) {
            std::mt19937 rng(seed * 1000u + static_cast<unsigned>(c.n + c.m));
            const std::vector<double> e = spreadValues(rng, c.n);
            std::vector<double> w = spreadValues(rng, c.m);
            w[0] = 1.0;
            if (seed == 29u) std::fill(w.begin() + (c.m + 1) / 2, w.end(), 0.0);
            const std::vector<double> expected = plainInnovations(e, w);
            std::vector<double> a(static_cast<std::size_t>(c.m), -7.0);
            piInnovations(e.data(), c.n, w.data(), c.m, a.data());
            for (int k = 0; k < c.m; ++k)
                ASSERT_EQ(std::bit_cast<std::uint64_t>(a[k]), std::bit_cast<std::uint64_t>(expected[k]))
                    << "n " << c.n << " m " << c.m << " seed " << seed << " innovation " << k << ": " << a[k]
                    << " against " << expected[k];
        }
}

TEST(PiInnovations, FilterTheLastObservationsThroughTheWeights) {
    const std::vector<double> e = {3, 1, 4, 1, 5, 9, 2, 6};
    struct WeightCase {
        const char* name;
        std::vector<double> w, expected;
    };
    const WeightCase cases[] = {
        // a(t) = e(t) - 0.5 e(t-1); the trailing zeros add nothing
        {"1 - 0.5B", {1, -0.5, 0, 0, 0, 0, 0}, {-0.5, 3.5, -1, 4.5, 6.5, -2.5, 5}},
        // a(t) = e(t) - e(t-1) + 0.5 e(t-3): a zero weight inside is no end,
        // and the first innovations lack the terms before the series' start
        {"1 - B + 0.5B^3", {1, -1, 0, 0.5, 0, 0, 0}, {-2, 3, -1.5, 4.5, 6, -6.5, 6.5}},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> a(7);
        piInnovations(e.data(), 8, c.w.data(), 7, a.data());
        for (int k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(a[k], c.expected[k]) << "innovation " << k + 1;
    }
}
