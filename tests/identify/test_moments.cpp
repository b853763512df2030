// Sums of squares, means, cross products and the variance of a sum of
// forecast errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/identify/moments.h"

using namespace tamberly;

namespace {

class Moments : public ::testing::Test {
protected:
    void SetUp() override { IRETC = RC_OK; }
    void TearDown() override { IRETC = RC_OK; }
};

}  // namespace

TEST_F(Moments, SampleVarianceOfOneTwoThree) {
    const std::vector<double> x = {1, 2, 3};
    double mean = -1, ss = -1, var = -1;
    SSVAR(x.data(), 1, 3, 2, mean, ss, var);
    EXPECT_DOUBLE_EQ(mean, 2.0);
    EXPECT_DOUBLE_EQ(ss, 2.0);
    EXPECT_DOUBLE_EQ(var, 1.0);
    // Without centring ss is the raw sum of squares.
    SSVAR(x.data(), 0, 3, 3, mean, ss, var);
    EXPECT_DOUBLE_EQ(ss, 14.0);
    EXPECT_DOUBLE_EQ(var, 14.0 / 3.0);
    EXPECT_EQ(IRETC, RC_OK);
}

TEST_F(Moments, EmptySeriesOrZeroDivisorLeavesVarianceUntouched) {
    const std::vector<double> x = {1, 2, 3};
    for (auto [n, ndiv] : {std::pair{0, 2}, std::pair{3, 0}}) {
        double mean = -1, ss = -1, var = -7;
        SSVAR(x.data(), 1, n, ndiv, mean, ss, var);
        EXPECT_EQ(mean, 0.0) << "n " << n << " ndiv " << ndiv;
        EXPECT_EQ(ss, 0.0);
        EXPECT_EQ(var, -7.0);
    }
}

TEST_F(Moments, HugeValueStopsWithCode28AndRunningSums) {
    const std::vector<double> x = {1, 2, 2e100, 4};
    double mean = -1, ss = -1, var = -7;
    SSVAR(x.data(), 1, 4, 3, mean, ss, var);
    EXPECT_EQ(IRETC, RC_HUGE_VALUE);
    EXPECT_EQ(mean, 3.0);  // sum of the values before the huge one, undivided
    EXPECT_EQ(ss, 5.0);
    EXPECT_EQ(var, -7.0);
}

TEST_F(Moments, MeanOfValuesAndOfNothing) {
    const std::vector<double> x = {2, 4, 9};
    double mean = -1;
    SSMEAN(x.data(), 3, mean);
    EXPECT_DOUBLE_EQ(mean, 5.0);
    SSMEAN(x.data(), 0, mean);
    EXPECT_EQ(mean, 0.0);
}

TEST_F(Moments, CrossProductsDivideByLengthLessOne) {
    const std::vector<double> x = {1, 2, 3, 4, 5};
    const std::vector<double> y = {2, 1, 4, 3, 6};
    double sum = 0, c = 0;
    // Three products of the five values: (-2)(-1.2) + (-1)(-2.2) + 0 = 4.6, over n - 1 = 4.
    SSCVAR(x.data(), 3.0, y.data(), 3.2, 3, 5, sum, c);
    EXPECT_DOUBLE_EQ(sum, 4.6);
    EXPECT_DOUBLE_EQ(c, 4.6 / 4.0);
}

// The lags taken together give each lag the very sum SSCVAR takes alone,
// bit for bit: blocks of lags cut short by the series' end, lags of n and
// more (their sums left as they were), lags from 0 and from 1, a cross
// product of two series.
TEST_F(Moments, LaggedCrossSumsAreThoseOfOneLagAtATime) {
    struct Case {
        int n, firstLag, count;
        bool cross;
    };
    const Case cases[] = {{200, 1, 37, false}, {200, 0, 9, true}, {12, 1, 20, false}, {9, 0, 8, true},
                          {1, 0, 3, true},     {50, 1, 8, false}};
    for (const Case& c : cases) {
        std::vector<double> x, y;
        for (int t = 0; t < c.n; ++t) {
            x.push_back(std::sin(0.7 * t) * 1e3 + 0.1 * t);
            y.push_back(std::cos(1.3 * t) / 3.0 - 0.01 * t * t);
        }
        if (!c.cross) y = x;
        const double xmean = 0.37, ymean = c.cross ? -2.9 : xmean;
        constexpr double kUntouched = -77.0;
        std::vector<double> sums(static_cast<std::size_t>(c.count), kUntouched);
        laggedCrossSums(x.data(), xmean, y.data(), ymean, c.n, c.firstLag, c.count, sums.data());
        for (int j = 0; j < c.count; ++j) {
            const int lag = c.firstLag + j;
            double alone = kUntouched, cov = 0.0;
            if (lag < c.n) SSCVAR(x.data(), xmean, y.data() + lag, ymean, c.n - lag, c.n, alone, cov);
            EXPECT_EQ(sums[static_cast<std::size_t>(j)], alone) << "n " << c.n << " lag " << lag;
        }
    }
}

// A random walk has psi weights all 1: the error of lead h is the sum of h
// shocks, so the variance of the sum of the errors of leads 1..n is
// 1^2 + 2^2 + ... + n^2 when the shocks have variance 1.
TEST_F(Moments, VarianceOfSummedErrorsOfARandomWalk) {
    for (int n : {1, 3, 12}) {
        std::vector<double> v(n), psi(n, 1.0);
        for (int h = 1; h <= n; ++h) v[h - 1] = h;
        double s = -1;
        SSAVAR(n, v.data(), psi.data(), s);
        EXPECT_NEAR(s, n * (n + 1) * (2 * n + 1) / 6.0, 1e-9) << "n " << n;
    }
}

// Independent errors (psi after lead 1 all 0) add their variances; for an
// AR(1) with phi 0.5 (psi 1, 0.5, 0.25) the lead variances are 1, 1.25,
// 1.3125 and the errors of leads (1,2), (1,3), (2,3) have covariances 0.5,
// 0.25 and 0.625: 6.3125 in all, times the variances' scale at any scale.
TEST_F(Moments, VarianceOfSummedErrorsKnownCases) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::vector<double> ar1Psi{1, 0.5, 0.25};
    struct Case {
        std::vector<double> v, psi;
        double expected;
    } cases[] = {
        {{1, 2, 3}, {1, 0, 0}, 6.0},
        {{1, 1.25, 1.3125}, ar1Psi, 6.3125},
        {{1e12, 1.25e12, 1.3125e12}, ar1Psi, 6.3125e12},
        {{1e-14, 1.25e-14, 1.3125e-14}, ar1Psi, 6.3125e-14},
        {{0, 0, 0}, ar1Psi, 0.0},
        {{1, kInf, 3}, {1, 1, 1}, 0.0},  // an overflowed variance gives none
    };
    for (const Case& c : cases) {
        double s = -1;
        SSAVAR(static_cast<int>(c.v.size()), c.v.data(), c.psi.data(), s);
        EXPECT_NEAR(s, c.expected, 1e-12 * std::max(c.expected, 1e-30))
            << "first variance " << c.v[0] << " second " << c.v[1];
    }
}
