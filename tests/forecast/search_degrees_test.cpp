// The degrees of freedom the detected interventions take from the residual
// variance: the expected largest chi-square(1) order statistics against
// known answers, and the band of whole runs on short simulated series of
// known truth, where the search finds chance interventions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/forecast/search_degrees.h"
#include "tests/support/band_coverage.h"
#include "tests/support/normal_deviates.h"

namespace {

using namespace tamberly;

// E of the largest of two chi-square(1) variables is 1 + 2 / pi; all n of
// them sum to n; the largest of one is a chi-square(1) itself. The largest
// of 16 (4.5495) and the two largest of 16 (7.4188): the integral of z^2
// times the order statistic's density by 400,000 midpoints to |z| = 14, and
// 200,000 draws of 16 squared normals (4.547, 7.418) agree.
TEST(SearchDegrees, ExpectedLargestChiSquaresHaveTheirKnownValues) {
    struct Case {
        int k, n;
        double expected;
    };
    const Case cases[] = {{0, 10, 0.0},
                          {1, 1, 1.0},
                          {1, 2, 1.0 + 2.0 / std::numbers::pi},
                          {2, 2, 2.0},
                          {5, 5, 5.0},
                          {40, 40, 40.0},
                          {1, 16, 4.5495},
                          {2, 16, 7.4188}};
    for (const Case& c : cases)
        EXPECT_NEAR(expectedLargestChiSquares(c.k, c.n), c.expected, 2e-4) << c.k << " of " << c.n;
}

// The integral as it is defined: each order statistic's 12,000 midpoints
// to |z| = 12 in full, one after the other.
double plainLargestChiSquares(int k, int n) {
    double total = 0;
    for (int r = n; r > n - k; --r) {
        const double logChoose = std::lgamma(n + 1.0) - std::lgamma(static_cast<double>(r)) - std::lgamma(n - r + 1.0);
        double sum = 0;
        for (double z = 0.5e-3; z < 12.0; z += 1e-3) {
            const double upper = std::erfc(z / std::numbers::sqrt2), lower = 1.0 - upper;
            if (lower <= 0.0 || upper <= 0.0) continue;
            const double density = 2.0 * std::exp(-0.5 * z * z) / std::sqrt(2.0 * std::numbers::pi);
            double exponent = logChoose + (r - 1) * std::log(lower);
            if (r != n) exponent += (n - r) * std::log(upper);
            sum += z * z * density * std::exp(exponent);
        }
        total += sum * 1e-3;
    }
    return total;
}

// Sharing the points and leaving out the tail's terms too small to move a
// sum must give the full integral's value to the last bit: the limits'
// variance, and so every result file, is made from it.
TEST(SearchDegrees, ExpectedLargestChiSquaresAreTheFullIntegralsBitForBit) {
    for (const int n : {1, 2, 3, 5, 8, 13, 16, 20, 26, 40, 64, 100, 131, 250, 500})
        for (const int k : {1, 2, 3, 5, n}) {
            if (k > n || (k >= 20 && n > 40)) continue;
            EXPECT_EQ(expectedLargestChiSquares(k, n), plainLargestChiSquares(k, n)) << k << " of " << n;
        }
}

// 120 AR(1) series of 16 values (phi 0.5, mean 50, shocks of sd 3, started
// in the stationary distribution) and their six next values, each run
// through the driver. The search finds pulses and level shifts in most of
// them by chance; charging each one degree of freedom left a residual
// variance about half the shocks' and the 95 % band covered 82 % of the
// next values. Charged their search's share, it covers 90 %.
TEST(SearchDegrees, ShortSeriesWithChanceInterventionsKeepTheirCoverage) {
    constexpr int n = 16, leads = 6;
    vxtest::NormalDeviates draw(2027);
    const double coverage = vxtest::bandCoverage(120, n, 1, 1, leads, [&] {
        std::vector<double> y;
        double x = 3.0 / std::sqrt(0.75) * draw.next();
        for (int t = 0; t < n + leads; ++t) {
            y.push_back(50.0 + x);
            x = 0.5 * x + 3.0 * draw.next();
        }
        return y;
    });
    EXPECT_GE(coverage, 0.87);
    EXPECT_LE(coverage, 0.985);
}

// 300 quarterly random walks of 20 values (from 50, shocks of sd 3) and
// their next value, each run through the driver. The checking stages give
// many of them AR or MA coefficients at the lag whose residual
// autocorrelation stood out by chance; charging each one degree of freedom
// left the one-step band covering 89.0 % of the next values. Charged their
// search's share of the ten lags the stage examines, it covers 92.3 % (the
// rest is mostly walks taken for autoregressions about a mean).
TEST(SearchDegrees, ChanceNoiseCoefficientsLeaveTheOneStepBandItsCoverage) {
    constexpr int n = 20;
    vxtest::NormalDeviates draw(1991);
    const double coverage = vxtest::bandCoverage(300, n, 4, 1, 1, [&] {
        std::vector<double> y;
        double level = 50.0;
        for (int t = 0; t <= n; ++t) {
            y.push_back(level);
            level += 3.0 * draw.next();
        }
        return y;
    });
    EXPECT_GE(coverage, 0.91);
    EXPECT_LE(coverage, 0.985);
}

}  // namespace
