// Fit measures from RSQCOM against sums worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/model_table.h"
#include "tests/identify/model_fixture.h"

using namespace tamberly;

namespace {

// Each measure starts at -1, a value no test here expects, so an argument RSQCOM leaves unset
// cannot pass for a computed zero.
struct Measures {
    double resvar = -1, sse = -1, serr = -1, var = -1, mean = -1, sst = -1;
};

// The observation count comes from the residuals alone, so y must hold at least as many values.
// R-squared and the return code are not in the result; tests read them from the globals FIN and
// IRETC.
Measures rsqcom(const std::vector<double>& resid, const std::vector<double>& y, int np) {
    Measures m;
    RSQCOM(static_cast<int>(resid.size()), np, m.resvar, m.sse, m.serr, m.var, m.mean, m.sst, resid.data(), y.data());
    return m;
}

// Output series 2, 4, 6, 8, 10 (mean 6, sum of squares about it 40) with
// residuals 0.5, -1, 0.5, 1, -1 (sum of squares 3.5).
const std::vector<double> kY{2, 4, 6, 8, 10};
const std::vector<double> kResid{0.5, -1, 0.5, 1, -1};

}  // namespace

TEST(Rsqcom, MeasuresOfAFitWorkedByHand) {
    vxmodel::resetTables(2, 5);
    vxmodel::setSeries(2, kY);
    MODTAB.XLAM(2) = 1.0;
    const Measures m = rsqcom(kResid, kY, 2);
    ASSERT_EQ(IRETC, 0);
    EXPECT_DOUBLE_EQ(m.sse, 3.5);
    // Five residuals less two parameters leave 3 degrees of freedom; the standard error divides by
    // the root of that same 3, giving about 0.624.
    EXPECT_DOUBLE_EQ(m.resvar, 3.5 / 3);
    EXPECT_DOUBLE_EQ(m.serr, std::sqrt(3.5 / 3) / std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(m.mean, 6.0);
    EXPECT_DOUBLE_EQ(m.sst, 40.0);
    // Untransformed output divides by n - 1: 40 / 4 = 10.
    EXPECT_DOUBLE_EQ(m.var, 10.0);
    EXPECT_DOUBLE_EQ(FIN.RSQEQ, 1.0 - 3.5 / 40.0);
    EXPECT_DOUBLE_EQ(FIT.resvar, 3.5 / 3);
    EXPECT_DOUBLE_EQ(FIT.sse, 3.5);
    EXPECT_DOUBLE_EQ(FIT.sst, 40.0);
}

// With XLAM at 0 the variance is 40 / 5 = 8 instead of 10, while R-squared is unchanged because it
// uses the sums of squares, not the variances.
TEST(Rsqcom, TransformedOutputDividesItsVarianceByN) {
    vxmodel::resetTables(2, 5);
    MODTAB.XLAM(2) = 0.0;
    const Measures m = rsqcom(kResid, kY, 2);
    EXPECT_DOUBLE_EQ(m.var, 40.0 / 5);
    EXPECT_DOUBLE_EQ(m.sst, 40.0);
    EXPECT_DOUBLE_EQ(FIN.RSQEQ, 1.0 - 3.5 / 40.0);
}

TEST(Rsqcom, NoDegreesOfFreedomLeftGivesZeroResidualVariance) {
    vxmodel::resetTables(2, 5);
    MODTAB.XLAM(2) = 1.0;
    // Five observations leave 0 degrees of freedom for np 5 and -1 for np 6, covering both a zero
    // and a negative divisor.
    for (int np : {5, 6}) {
        const Measures m = rsqcom(kResid, kY, np);
        EXPECT_EQ(m.resvar, 0.0) << np;
        EXPECT_EQ(m.serr, 0.0) << np;
        EXPECT_DOUBLE_EQ(m.sse, 3.5) << np;
    }
}

TEST(Rsqcom, RSquaredIsNeverNegativeNorNegligible) {
    struct Case {
        const char* what;
        std::vector<double> resid;
        std::vector<double> y;
        double rsq;
    };
    const double almost = std::sqrt(40.0 * (1.0 - 4.0e-6) / 5.0);  // sse = sst (1 - 4e-6)
    // Unclamped, the first case would give 1 - 45/40 = -0.125, and the third 4e-6. Constant output
    // has a zero total sum of squares, so the ratio has no divisor.
    const std::vector<Case> cases{
        {"worse than the mean", {3, -3, 3, -3, 3}, kY, 0.0},
        {"exactly the mean", {-4, -2, 0, 2, 4}, kY, 0.0},
        {"better by 4e-6 only", {almost, -almost, almost, -almost, almost}, kY, 0.0},
        {"constant output", {0.1, 0, 0, 0, 0}, {3, 3, 3, 3, 3}, 0.0},
        {"perfect fit", {0, 0, 0, 0, 0}, kY, 1.0},
    };
    for (const Case& c : cases) {
        vxmodel::resetTables(2, 5);
        MODTAB.XLAM(2) = 1.0;
        // A value outside the valid range shows that RSQCOM wrote R-squared even where 0 is
        // expected.
        FIN.RSQEQ = -7.0;
        rsqcom(c.resid, c.y, 2);
        EXPECT_EQ(IRETC, 0) << c.what;
        EXPECT_DOUBLE_EQ(FIN.RSQEQ, c.rsq) << c.what;
    }
}

TEST(Rsqcom, KeepsTheOutputMomentsOverAllObservations) {
    // The fit covers the last 5 of 7 observations; the moments cover all 7.
    vxmodel::resetTables(2, 7);
    vxmodel::setSeries(2, {1, 3, 2, 4, 6, 8, 10});
    MODTAB.XLAM(2) = 1.0;
    rsqcom(kResid, kY, 2);
    // The seven values sum to 34, so this mean differs from the 6 of the five fitted ones.
    const double mean = 34.0 / 7;
    double ss = 0;
    for (double v : {1.0, 3.0, 2.0, 4.0, 6.0, 8.0, 10.0}) ss += (v - mean) * (v - mean);
    EXPECT_DOUBLE_EQ(FIT.outputMean, mean);
    EXPECT_NEAR(FIT.outputSS, ss, 1e-12);
    EXPECT_NEAR(FIT.outputVar, ss / 6, 1e-12);
}

TEST(Rsqcom, HugeResidualReportsItsCode) {
    vxmodel::resetTables(2, 5);
    const Measures m = rsqcom({1, 2e100, 0, 0, 0}, kY, 2);
    (void)m;
    EXPECT_EQ(IRETC, RC_HUGE_VALUE);
    // IRETC is global and would carry the code into later tests; the EXPECT above does not abort,
    // so this reset runs even on a mismatch.
    IRETC = 0;
}
