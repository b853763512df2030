// Psi and pi weights and theoretical autocorrelations from THEORYA, against
// hand expansions and against R's ARMAacf (fixtures/regression).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/identify/model_table.h"
#include "engine/identify/theoretical_acf.h"
#include "engine/identify/working_equation.h"
#include "tests/identify/model_fixture.h"
#include "tests/identify/stats_reference.h"

using namespace tamberly;
using vxmodel::Factor;

namespace {

// kPsi and kPi go to THEORYA's last argument and choose the expansion. kWeightsOnly and
// kCorrelations go to its weightsOnly argument, so the equal values 1 are not interchangeable in
// meaning.
constexpr int kPsi = 1;
constexpr int kPi = 0;
constexpr int kWeightsOnly = 2;
constexpr int kCorrelations = 1;

// The -7 marks an output that THEORYA left alone; no test expects it as a computed result.
struct Result {
    std::vector<double> values;
    double constant = -7, resvar = -7;
    int nstart = -7, np = -7;
};

// THEORYA of series 1 of the current equation (a one-series model).
Result theorya(int nw, int weightsOnly, int which, double mean = 0.0, int filter = 0, int kind = 0,
               std::vector<double> series = {}) {
    Result r;
    // At least one element is kept, so a call with nw = 0 still passes a real array and the mark
    // in values[0] can be read.
    r.values.assign(static_cast<std::size_t>(std::max(nw, 1)), -7.0);
    const int n = static_cast<int>(series.size());
    std::vector<double> scratch(static_cast<std::size_t>(std::max(nw, n) + 1), 0.0);
    THEORYA(filter, kind, 1, n, r.values.data(), scratch.data(), nw, weightsOnly, series.data(), mean, r.constant,
            r.resvar, currentEquation(), r.nstart, r.np, which);
    return r;
}

// Call this before theorya(), which reads the current equation from the tables filled here. A
// factor {{1}, {0.5}} stands for 1 - 0.5B, so coefficients are given with the sign they have after
// the minus; several factors on one side multiply.
void oneSeries(const std::vector<Factor>& left, const std::vector<Factor>& right) {
    vxmodel::resetTables(1, 10);
    vxmodel::setModel(1, left, right);
}

}  // namespace

// values[k] holds the weight of lag k, so the first is always 1 and the twelfth is 0.5^11.
TEST(Theorya, PsiWeightsOfAnAutoregressionOfOrderOne) {
    oneSeries({{{1}, {0.5}}}, {});
    const Result r = theorya(12, kWeightsOnly, kPsi);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(r.nstart, 1);
    EXPECT_EQ(r.np, 1);
    for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(r.values[k], std::pow(0.5, k)) << "weight " << k + 1;
}

TEST(Theorya, AutocorrelationsRunOverTheWeightsTaken) {
    // AR(1) 0.5 with three weights 1, 0.5, 0.25: gamma0 = 1.3125,
    // lag 1 (0.5 + 0.125) / 1.3125, lag 2 0.25 / 1.3125.
    oneSeries({{{1}, {0.5}}}, {});
    // Three weights cut the sums short: lag 1 comes out as 0.476 instead of 0.5, and lag 2 as
    // 0.190 instead of 0.25. Exact expectations here therefore pin the finite sum, not the limit.
    const Result three = theorya(3, kCorrelations, kPsi, 10.0);
    ASSERT_EQ(IRETC, 0);
    EXPECT_DOUBLE_EQ(three.values[0], 1.0);
    EXPECT_DOUBLE_EQ(three.values[1], 0.625 / 1.3125);
    EXPECT_DOUBLE_EQ(three.values[2], 0.25 / 1.3125);
    EXPECT_DOUBLE_EQ(three.constant, 5.0);  // (1 - 0.5) x the mean 10
    EXPECT_DOUBLE_EQ(three.resvar, 1.0);

    // The more weights, the closer to 0.5^k.
    const Result many = theorya(40, kCorrelations, kPsi);
    for (int k = 1; k <= 2; ++k)
        EXPECT_LT(std::fabs(many.values[k] - std::pow(0.5, k)), std::fabs(three.values[k] - std::pow(0.5, k))) << k;
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(many.values[k], std::pow(0.5, k), 1e-4) << "lag " << k;
}

TEST(Theorya, PiWeightsAndTransferFunctionWeights) {
    // Pi weights of y = (1 - 0.5B) a: 1 / (1 - 0.5B) = 1, 0.5, 0.25, ...
    oneSeries({}, {{{1}, {0.5}}});
    // The pi expansion divides by the right side, so this moving average gives the same weights as
    // the psi expansion of an autoregression with the same coefficient.
    const Result pi = theorya(6, kWeightsOnly, kPi);
    ASSERT_EQ(IRETC, 0);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(pi.values[k], std::pow(0.5, k)) << k;

    // Impulse response of (2.0 - 0.8B) / (1 - 0.6B) (kind 1, free first coefficient):
    // 2, -0.8 + 0.6 x 2 = 0.4, 0.24, 0.144.
    oneSeries({{{1}, {0.6}}}, {{{0, 1}, {2.0, 0.8}}});
    // With kind 1 the numerator has a lag 0 coefficient of its own, 2.0, instead of the implied 1.
    // From lag 2 on only the denominator acts: 0.6 x 0.4 = 0.24, then 0.6 x 0.24 = 0.144.
    const Result tf = theorya(4, kWeightsOnly, kPsi, 0.0, 0, 1);
    ASSERT_EQ(IRETC, 0);
    const std::vector<double> expected{2.0, 0.4, 0.24, 0.144};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(tf.values[k], expected[k], 1e-15) << k;
}

TEST(Theorya, FilterGivesTheResidualMeanSquare) {
    // (1 - 0.5B)(x - 0) over periods 2..5 of 1, 2, 3, 4, 5: 1.5, 2, 2.5, 3.
    oneSeries({{{1}, {0.5}}}, {});
    // Filter 1 makes THEORYA run the model over the series. Period 1 has no predecessor and yields
    // no residual, so the sum of squares 21.5 is divided by 4, not 5, which gives 5.375.
    const Result r = theorya(5, kCorrelations, kPsi, 0.0, 1, 0, {1, 2, 3, 4, 5});
    ASSERT_EQ(IRETC, 0);
    EXPECT_DOUBLE_EQ(r.resvar, (2.25 + 4.0 + 6.25 + 9.0) / 4);
}

TEST(Theorya, NoWeightsOrExplodingWeightsEndWithCodeOne) {
    oneSeries({{{1}, {0.5}}}, {});
    theorya(0, kCorrelations, kPsi);
    EXPECT_EQ(IRETC, RC_STAGE_STOP);

    // Weights 2^k: their sum of squares passes 1e30 near k = 50.
    oneSeries({{{1}, {2.0}}}, {});
    const Result r = theorya(80, kCorrelations, kPsi);
    EXPECT_EQ(IRETC, RC_STAGE_STOP);
    // The mark set in theorya() is still there, so a stopped call hands back no partial
    // correlations.
    EXPECT_EQ(r.values[0], -7.0);  // nothing written
    // IRETC is shared between tests and others assert that it is 0, so the code raised on purpose
    // is cleared.
    IRETC = 0;
}

// Against R's ARMAacf at lags 0..30 with 600 weights; the division drops
// products of magnitude 1e-5 or less, which bounds the agreement.
TEST(Theorya, AutocorrelationsMatchArmaAcfOfR) {
    struct Model {
        const char* column;
        std::vector<Factor> left, right;
        double tolerance;
    };
    // Models with only a right side have finitely many weights, at most up to lag 13 for the
    // airline model, and need no long division; they are held to 1e-12. Those with a left side
    // have an endless expansion and get 5e-5.
    const std::vector<Model> models{
        {"ar1", {{{1}, {0.5}}}, {}, 5e-5},
        {"ar2", {{{1, 2}, {1.3, -0.6}}}, {}, 5e-5},
        {"ma1", {}, {{{1}, {0.5}}}, 1e-12},
        {"ma2", {}, {{{1, 2}, {0.5, -0.3}}}, 1e-12},
        {"arma11", {{{1}, {0.7}}}, {{{1}, {0.4}}}, 5e-5},
        {"sar", {{{1}, {0.5}}, {{12}, {0.6}}}, {}, 5e-5},
        {"airline", {}, {{{1}, {0.4}}, {{12}, {0.6}}}, 1e-12},
    };
    const vxstats::ReferenceTable reference("../regression/theoretical-acf.csv");
    for (const Model& m : models) {
        oneSeries(m.left, m.right);
        // The seasonal model shrinks by 0.6 every 12 lags, so 600 weights span 50 such steps and
        // 0.6^50 is about 8e-12. The cut at the end is then negligible beside the tolerance.
        const Result r = theorya(600, kCorrelations, kPsi);
        ASSERT_EQ(IRETC, 0) << m.column;
        const std::vector<double>& expected = reference.column(m.column);
        double worst = 0;
        for (std::size_t lag = 0; lag < expected.size(); ++lag) {
            EXPECT_NEAR(r.values[lag], expected[lag], m.tolerance) << m.column << " lag " << lag;
            // The largest difference goes into the test report even when every lag passes, which
            // shows how much of the tolerance is used.
            worst = std::max(worst, std::fabs(r.values[lag] - expected[lag]));
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.2g", worst);
        ::testing::Test::RecordProperty(std::string(m.column) + " worst difference", text);
    }
}
