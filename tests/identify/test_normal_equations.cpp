// The normal equations leave out the periods where a derivative column is
// zero, and the zeros within a column of few values that are not: they must
// give the very bits of every product summed period by period, also when a
// column holds an infinity or a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/identify/normal_equations.h"

using namespace tamberly;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Normal {
    std::vector<double> A, g;
};

// X'X and X'e as written down: each sum over every period in order.
Normal plainNormalEquations(const std::vector<double>& X, int n, int np, int first, const std::vector<double>& e) {
    Normal r{std::vector<double>(static_cast<std::size_t>(np * np), -1.0), std::vector<double>(np, -1.0)};
    auto x = [&](int k, int t) { return X[static_cast<std::size_t>(k * n + t)]; };
    for (int k = 0; k < np; ++k) {
        double gk = 0.0;
        for (int t = first - 1; t < n; ++t) gk += x(k, t) * e[t];
        r.g[k] = gk;
        for (int j = 0; j <= k; ++j) {
            double sum = 0.0;
            for (int t = first - 1; t < n; ++t) sum += x(k, t) * x(j, t);
            r.A[static_cast<std::size_t>(j * np + k)] = sum;
            r.A[static_cast<std::size_t>(k * np + j)] = sum;
        }
    }
    return r;
}

Normal swept(const std::vector<double>& X, int n, int np, int first, const std::vector<double>& e) {
    Normal r{std::vector<double>(static_cast<std::size_t>(np * np), -1.0), std::vector<double>(np, -1.0)};
    normalEquations(X.data(), n, np, first, e.data(), r.A.data(), r.g.data());
    return r;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

bool anyNaN(const std::vector<double>& v) {
    for (double x : v)
        if (std::isnan(x)) return true;
    return false;
}

// Derivative columns as interventions make them: a pulse that dies out, a
// level shift, a short burst, all zeros, a dense column, a seasonal pulse
// and a differenced one (mostly zeros between); the zeros of a
// step taken downwards are -0. Values with many digits, so that a sum taken
// in another order or with a term missing shows in the last bits.
std::vector<double> interventionColumns(int n, int np, std::mt19937& rng) {
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    std::vector<double> X(static_cast<std::size_t>(n * np), 0.0);
    for (int k = 0; k < np; ++k) {
        double* x = X.data() + k * n;
        const int at = static_cast<int>(rng() % static_cast<unsigned>(n));
        const double zero = k % 3 == 0 ? -0.0 : 0.0;
        std::fill(x, x + n, zero);
        switch (k % 7) {
            case 0:
                for (int t = at, q = 0; t < n && q < 6; ++t, ++q) x[t] = value(rng) * std::pow(0.5, q);
                break;
            case 1: for (int t = at; t < n; ++t) x[t] = value(rng); break;
            case 2:
                for (int t = at; t < std::min(n, at + 9); ++t) x[t] = t % 4 == 0 ? zero : value(rng);
                break;
            case 3: break;
            case 5:
                for (int t = at; t < n; t += 12) x[t] = value(rng);
                break;
            case 6:
                for (const int lag : {0, 1, 12, 13})
                    if (at + lag < n) x[at + lag] = value(rng);
                break;
            default: for (int t = 0; t < n; ++t) x[t] = value(rng); break;
        }
    }
    return X;
}

std::vector<double> residuals(int n, std::mt19937& rng) {
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<double> e(n);
    for (double& v : e) v = shock(rng);
    return e;
}

}  // namespace

TEST(NormalEquations, SameBitsAsEveryPeriodInOrder) {
    std::mt19937 rng(35);
    const struct {
        int n, np, first;
    } cases[] = {{300, 11, 1}, {300, 4, 14}, {60, 1, 3},   {300, 23, 1}, {500, 9, 2},
                 {8, 5, 1},    {40, 16, 40}, {400, 53, 3}, {90, 9, 1}};
    for (const auto& c : cases)
        for (int draw = 0; draw < 4; ++draw) {
            const std::vector<double> X = interventionColumns(c.n, c.np, rng);
            const std::vector<double> e = residuals(c.n, rng);
            const Normal plain = plainNormalEquations(X, c.n, c.np, c.first, e);
            const Normal fast = swept(X, c.n, c.np, c.first, e);
            EXPECT_TRUE(sameBits(fast.A, plain.A)) << c.n << " x " << c.np << " from " << c.first << ", draw " << draw;
            EXPECT_TRUE(sameBits(fast.g, plain.g)) << c.n << " x " << c.np << " from " << c.first << ", draw " << draw;
        }
}

// Columns dense over much the same periods (weekly dummies under a moving
// average, many causal inputs) are swept up to thirty-two places at a time,
// eight where the rows they need differ: orders about the group sizes and
// their multiples, a few columns of few values, late events (a whole
// group's too) and an all-zero column among them.
TEST(NormalEquations, DenseColumnsSweptManyAtATime) {
    std::mt19937 rng(53);
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    const struct {
        int n, np, first;
    } cases[] = {{120, 5, 1},  {120, 6, 1},  {151, 7, 3},  {90, 12, 1}, {300, 16, 1}, {300, 17, 2},
                 {200, 23, 1}, {300, 31, 5}, {250, 33, 1}, {300, 47, 1}, {300, 150, 2}, {120, 39, 1},
                 {300, 63, 1}, {300, 64, 3}, {200, 95, 1}, {300, 149, 14}};
    for (const auto& c : cases) {
        std::vector<double> X(static_cast<std::size_t>(c.n * c.np));
        for (int k = 0; k < c.np; ++k) {
            double* x = X.data() + k * c.n;
            // a group of eight starting later than the one before it
            const int start = k >= 24 && k < 32 ? c.n / 4 : k % 11 == 4 ? c.n / 2 : k % 13 == 7 ? c.n / 5 : 0;
            for (int t = 0; t < c.n; ++t) x[t] = t < start ? (k % 2 ? -0.0 : 0.0) : value(rng);
            if (k % 9 == 5) {
                std::fill(x, x + c.n, 0.0);
                for (int t = k % 7; t < c.n; t += 52) x[t] = value(rng);
            }
            if (k == c.np / 2 && c.np > 20) std::fill(x, x + c.n, 0.0);
        }
        const std::vector<double> e = residuals(c.n, rng);
        const Normal plain = plainNormalEquations(X, c.n, c.np, c.first, e);
        const Normal fast = swept(X, c.n, c.np, c.first, e);
        EXPECT_TRUE(sameBits(fast.A, plain.A)) << c.n << " x " << c.np;
        EXPECT_TRUE(sameBits(fast.g, plain.g)) << c.n << " x " << c.np;
    }
}

// An infinity or a NaN where other columns are zero makes NaNs of their
// products: the periods around it cannot be left out, with few columns and
// with enough dense ones to be swept from a row-major copy.
TEST(NormalEquations, ANonFiniteValueKeepsItsPeriodInEverySum) {
    constexpr int n = 200;
    const struct {
        int column;  // -1: the residuals
        int period;
        double value;
        const char* what;
    } cases[] = {
        {3, 5, kInf, "an infinity in the all-zero column"},
        {0, 2, kNaN, "a NaN before the other columns' events"},
        {1, n - 1, -kInf, "an infinity in the last period"},
        {-1, 0, kInf, "an infinity in the residuals"},
        {4, 100, kNaN, "a NaN in the dense column"},
        {5, 199, kNaN, "a NaN after a seasonal pulse's last value"},
    };
    for (const int np : {10, 40})
        for (const auto& c : cases) {
            std::mt19937 rng(11);
            std::vector<double> X = interventionColumns(n, np, rng);
            std::vector<double> e = residuals(n, rng);
            (c.column < 0 ? e[c.period] : X[static_cast<std::size_t>(c.column * n + c.period)]) = c.value;
            const Normal plain = plainNormalEquations(X, n, np, 1, e);
            ASSERT_TRUE(anyNaN(plain.A) || anyNaN(plain.g)) << c.what;
            const Normal fast = swept(X, n, np, 1, e);
            EXPECT_TRUE(sameBits(fast.A, plain.A)) << c.what << ", " << np << " columns";
            EXPECT_TRUE(sameBits(fast.g, plain.g)) << c.what << ", " << np << " columns";
        }
}
