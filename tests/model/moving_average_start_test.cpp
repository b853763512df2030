// The start-up excess of a moving-average factor's conditional residuals:
// known sums, and the excess measured on simulated MA series whose
// residuals start from zero shocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "engine/model/moving_average_start.h"

using namespace tamberly;

namespace {

TEST(MovingAverageStart, SumsTheSquaredWeightOfTheShockBeforeTheStart) {
    struct Case {
        double theta;
        int lag, first, count;
        double excess;
    };
    const Case cases[] = {
        {0.5, 12, 0, 24, 12 * 0.25 + 12 * 0.0625},        // two years at the period
        {-0.5, 12, 0, 24, 12 * 0.25 + 12 * 0.0625},       // the sign does not matter
        {0.5, 12, 12, 12, 12 * 0.0625},                   // a window that skips the first year
        {0.5, 1, 0, 3, 0.25 + 0.0625 + 0.015625},         // lag 1
        {0.8, 12, 5, 10, 7 * 0.64 + 3 * 0.64 * 0.64},     // a window across a year's end
        {1.0, 12, 0, 24, 0.0},                            // no start-up without an invertible factor
        {0.5, 0, 0, 24, 0.0},                             // nor at lag 0
        {0.5, 12, 0, 0, 0.0},                             // nor over no residuals
    };
    for (const Case& c : cases)
        EXPECT_NEAR(startUpSquares(c.theta, c.lag, c.first, c.count), c.excess, 1e-12)
            << c.theta << " lag " << c.lag << " from " << c.first << " count " << c.count;
}

// Simulated w(t) = a(t) - theta a(t - lag), residuals e(t) = w(t) + theta
// e(t - lag) from e = 0 before the start: over many series the squares of e
// exceed those of a by the sum, for a seasonal and a lag-1 factor.
TEST(MovingAverageStart, MatchesTheExcessOfSimulatedConditionalResiduals) {
    struct Case {
        double theta;
        int lag, m;
    };
    const Case cases[] = {{0.8, 12, 96}, {0.5, 12, 96}, {0.9, 1, 40}};
    std::mt19937 engine(20261228u);
    std::normal_distribution<double> normal;
    for (const Case& c : cases) {
        constexpr int kSeries = 20000;
        const auto lag = static_cast<std::size_t>(c.lag), m = static_cast<std::size_t>(c.m);
        double excess = 0.0;
        for (int r = 0; r < kSeries; ++r) {
            std::vector<double> a(lag + m), e(m);
            for (double& v : a) v = normal(engine);
            for (std::size_t t = 0; t < m; ++t) {
                const double w = a[t + lag] - c.theta * a[t];
                e[t] = w + (t >= lag ? c.theta * e[t - lag] : 0.0);
                excess += (e[t] * e[t] - a[t + lag] * a[t + lag]) / kSeries;
            }
        }
        const double expected = startUpSquares(c.theta, c.lag, 0, c.m);
        EXPECT_NEAR(excess, expected, 0.05 * expected + 0.1) << c.theta << " lag " << c.lag;
    }
}

}  // namespace
