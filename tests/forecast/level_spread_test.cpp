// The band of an output whose shocks scale with its level: the variance
// factors against hand-worked residuals, the cases that keep the pooled
// variance, and whole runs on simulated series of known truth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/forecast/level_spread.h"
#include "tests/support/band_coverage.h"
#include "tests/support/normal_deviates.h"

namespace {

using namespace tamberly;

std::vector<double> repeated(const std::vector<double>& v, int times) {
    std::vector<double> out;
    for (int k = 0; k < times; ++k) out.insert(out.end(), v.begin(), v.end());
    return out;
}

// The factors of the values fit + res, the pattern repeated `times`, with
// psi 1, 1.
std::vector<double> factorsOf(const std::vector<double>& fit, const std::vector<double>& res, int times,
                              const std::vector<double>& fc) {
    const std::vector<double> e = repeated(res, times), f = repeated(fit, times), psi{1, 1};
    std::vector<double> y;
    for (std::size_t t = 0; t < e.size(); ++t) y.push_back(f[t] + e[t]);
    return levelSpreadFactors(y.data(), e.data(), 1, static_cast<int>(e.size()), psi.data(), fc.data(),
                              static_cast<int>(fc.size()));
}

// Fits 10, 20, 40 with residuals 1, 2, 4: s^2 = 7, s_1^2 = 0.01, and the
// likelihoods -m/2 ln s_p^2 - p sum ln fit a set of three are -2.919 (p 0),
// -2.311 (p 1/2, s^2 = 0.2333) and -2.079 (p 1). Three sets give the
// proportional spread 2.52 more than the constant one (the charge 1.353);
// with psi 1, 1 and forecasts 50, 60 the factors are 2500 x 0.01 / 7 and
// (3600 + 2500) x 0.01 / (2 x 7). Residuals of square fit, fits 10, 40,
// 160: s^2 = 70, s_1/2^2 = 1, likelihoods -6.373, -5.533 and -6.372 a set;
// forecasts 200, 300 give 200 / 70 and 500 / 140.
TEST(LevelSpread, ResidualsGrowingWithTheFitTakeTheSpreadAtTheForecastLevel) {
    struct Case {
        const char* what;
        std::vector<double> fit, res, fc, expected;
    };
    const Case cases[] = {
        {"proportional", {10, 20, 40}, {1, 2, 4}, {50, 60}, {25.0 / 7.0, 61.0 / 14.0}},
        {"as the square root", {10, 40, 160}, {std::sqrt(10.0), -std::sqrt(40.0), std::sqrt(160.0)}, {200, 300},
         {200.0 / 70.0, 500.0 / 140.0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> factor = factorsOf(c.fit, c.res, 3, c.fc);
        ASSERT_EQ(factor.size(), 2u) << c.what;
        EXPECT_NEAR(factor[0], c.expected[0], 1e-12) << c.what;
        EXPECT_NEAR(factor[1], c.expected[1], 1e-12) << c.what;
    }
}

TEST(LevelSpread, ThePooledVarianceStandsUnlessAPowerIsLikelierByMoreThanItsCharge) {
    struct Case {
        const char* what;
        std::vector<double> fit, res;
        int times;
        std::vector<double> fc;
    };
    const Case cases[] = {
        // s^2 = 4: -2.079 (p 0) against -2.311 (p 1/2) and -2.919 (p 1) a set
        {"constant spread", {10, 20, 40}, {2, -2, 2}, 3, {50, 60}},
        {"one set, 0.84 more", {10, 20, 40}, {1, 2, 4}, 1, {50, 60}},
        // 1.251 more (p 1): past Akaike's charge of 1, short of the test's 1.353
        {"two sets of 1, 1, 3", {10, 20, 40}, {1, 1, 3}, 2, {50, 60}},
        {"a fit at zero", {0, 20, 40}, {1, 2, 4}, 3, {50, 60}},
        {"a negative forecast", {10, 20, 40}, {1, 2, 4}, 3, {50, -1}},
        {"no spread", {10, 20, 40}, {0, 0, 0}, 3, {50, 60}},
        {"no residual", {}, {}, 3, {50, 60}},
    };
    for (const Case& c : cases) EXPECT_TRUE(factorsOf(c.fit, c.res, c.times, c.fc).empty()) << c.what;
}

// Yearly walks of 30 values from 100 with a drift of 6, and their six next
// values, each run through the driver: shocks of 5 % of the last value
// (the walk ends near 280, its late shocks near three times its early
// ones), and shocks of a constant sd of 8 beside them. With the pooled
// variance the band covered 82.8 % of the proportional walks' next values
// and 92.9 % of the constant walks'; now 88.2 % and 93.0 % (30 values pass
// the power's test on about a third to a half of the proportional walks).
std::vector<double> growingWalk(vxtest::NormalDeviates& draw, bool proportional) {
    std::vector<double> y;
    double level = 100.0;
    for (int t = 0; t < 36; ++t) {
        y.push_back(level);
        level += 6.0 + (proportional ? 0.05 * level : 8.0) * draw.next();
    }
    return y;
}

TEST(LevelSpread, WalksWhoseShocksGrowWithTheLevelAndWalksWhoseShocksDoNotKeepTheirBand) {
    vxtest::NormalDeviates draw(4217);
    const double proportional = vxtest::bandCoverage(150, 30, 1, 1, 6, [&] { return growingWalk(draw, true); });
    EXPECT_GE(proportional, 0.86);
    EXPECT_LE(proportional, 0.98);
    const double constant = vxtest::bandCoverage(150, 30, 1, 1, 6, [&] { return growingWalk(draw, false); });
    EXPECT_GE(constant, 0.91);
    EXPECT_LE(constant, 0.98);
}

}  // namespace
