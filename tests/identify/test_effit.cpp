// Residuals of fixed models from EFFIT against conditional residuals
// computed independently: hand recursions here and R (fixtures/modtab).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/effit.h"
#include "engine/identify/model_table.h"
#include "engine/identify/working_equation.h"
#include "tests/identify/model_fixture.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// An absolute bound, not a relative one. The expected values come from R or from recursions that
// add the terms in another order, so the last bits may differ.
constexpr double kTolerance = 1e-10;

// The counts start at -1, a value no count can have, so a test that checks them also shows that
// EFFIT set them.
struct Fit {
    std::vector<double> resid;
    int nres = -1;
    int np = -1;
};

// SER.NOB sizes the residuals, so the tables must be set before this is called. Every period is
// prefilled with -7, which tells a period EFFIT never wrote from one it set to 0; StopRequest
// relies on this.
Fit effit(int mode = 0, double* par = nullptr, const double* se = nullptr) {
    Fit f;
    f.resid.assign(static_cast<std::size_t>(SER.NOB), -7.0);
    EFFIT(mode, par, se, SER.NSERIE, f.resid.data(), f.nres, f.np);
    return f;
}

// The size check comes first because the loop indexes both vectors by the expected length.
// ASSERT_EQ leaves only this helper, so the calling test carries on after a mismatch. The property
// is keyed by the label, so two comparisons in one test need different labels.
void expectResiduals(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    double worst = 0.0;
    for (std::size_t t = 0; t < expected.size(); ++t) {
        EXPECT_NEAR(actual[t], expected[t], kTolerance) << what << " period " << t + 1;
        worst = std::max(worst, std::fabs(actual[t] - expected[t]));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", worst);
    ::testing::Test::RecordProperty(std::string(what) + " worst difference", text);
}

// The transfer function of fixtures/modtab/transfer-delay.csv:
// y = 3 + (2.0 B^3 - 0.8 B^4)/(1 - 0.6B) x + (1 - 0.3B)/(1 - 0.5B) a, constant 0.6 in the equation.
void transferDelayModel(const std::vector<double>& x, const std::vector<double>& y) {
    vxmodel::resetTables(2, static_cast<int>(y.size()));
    vxmodel::setSeries(1, x);
    vxmodel::setSeries(2, y);
    MODTAB.ICONST = 1;
    // The level 3 passes through both denominators at B = 1: 3 x (1 - 0.6) x (1 - 0.5) = 0.6.
    MODTAB.CONST = 0.6;
    // The first numerator coefficient enters with a plus and the later one with a minus, so 2.0
    // and 0.8 at lags 3 and 4 stand for 2.0 B^3 - 0.8 B^4.
    vxmodel::setModel(1, {{{1}, {0.6}}}, {{{3, 4}, {2.0, 0.8}}});
    vxmodel::setModel(2, {{{1}, {0.5}}}, {{{1}, {0.3}}});
}

}  // namespace

// With no lags no period is lost, so NSTART is 0 and all 8 residuals count. In period 4 the result
// is 14 - 4 - 8 = 2.
TEST(Effit, ModelWithoutFactorsLeavesOutputMinusInputs) {
    vxmodel::resetTables(3, 8);
    for (int t = 1; t <= 8; ++t) {
        SER.XVAL(t, 1) = t;
        SER.XVAL(t, 2) = 0.5 * t * t;
        SER.XVAL(t, 3) = 10.0 + t;
    }
    const Fit f = effit();
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(WEQ.NSTART, 0);
    EXPECT_EQ(f.nres, 8);
    EXPECT_EQ(f.np, 0);
    for (int t = 1; t <= 8; ++t) EXPECT_DOUBLE_EQ(f.resid[t - 1], 10.0 + t - t - 0.5 * t * t) << t;
}

TEST(Effit, AutoregressionOfOrderOneWithConstant) {
    const std::vector<double> y = vxmodel::modtabColumn("simulated.csv", "ar1");
    vxmodel::resetTables(1, static_cast<int>(y.size()));
    vxmodel::setSeries(1, y);
    MODTAB.ICONST = 1;
    MODTAB.CONST = 0.1;
    vxmodel::setModel(1, {{{1}, {0.7}}}, {});
    const Fit f = effit();
    ASSERT_EQ(IRETC, 0);
    // The first period has no predecessor and is not counted, while np counts the constant beside
    // the coefficient.
    EXPECT_EQ(f.nres, 199);
    EXPECT_EQ(f.np, 2);
    std::vector<double> expected(y.size(), 0.0);
    for (std::size_t t = 1; t < y.size(); ++t) expected[t] = y[t] - 0.7 * y[t - 1] - 0.1;
    expectResiduals(f.resid, expected, "AR(1)");
}

TEST(Effit, MovingAverageOfOrderOne) {
    // R's ma = 0.5 is the factor 1 + 0.5B, coefficient -0.5 in the table's 1 - c B.
    const std::vector<double> y = vxmodel::modtabColumn("simulated.csv", "ma1");
    vxmodel::resetTables(1, static_cast<int>(y.size()));
    vxmodel::setSeries(1, y);
    vxmodel::setModel(1, {}, {{{1}, {-0.5}}});
    const Fit f = effit();
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(f.nres, 200);
    std::vector<double> expected(y.size(), 0.0);
    // The shock before the sample is taken as 0, so the first residual is y itself and, unlike in
    // the autoregression, no period is lost.
    for (std::size_t t = 0; t < y.size(); ++t) expected[t] = y[t] - (t > 0 ? 0.5 * expected[t - 1] : 0.0);
    expectResiduals(f.resid, expected, "MA(1)");
}

TEST(Effit, AirlineModelEqualsRConditionalResiduals) {
    // (1-B)(1-B^12) log y = (1-0.4B)(1-0.6B^12) a; R: ma1 = -0.4, sma1 = -0.6, conditioning on 13.
    const std::vector<double> passengers = vxmodel::modtabColumn("airpassengers.csv", "value");
    vxmodel::resetTables(1, static_cast<int>(passengers.size()));
    for (std::size_t t = 0; t < passengers.size(); ++t) SER.XVAL(t + 1, 1) = std::log(passengers[t]);
    vxmodel::setModel(1, {}, {{{1}, {0.4}}, {{12}, {0.6}}}, {1, 12});
    const Fit f = effit();
    ASSERT_EQ(IRETC, 0);
    // Only the differencing reaches back in the data, 1 + 12 = 13 periods; the moving-average
    // factors work on earlier residuals and add nothing. That leaves 144 - 13 = 131.
    EXPECT_EQ(WEQ.NSTART, 13);
    EXPECT_EQ(f.nres, 131);
    expectResiduals(f.resid, vxmodel::modtabColumn("airline-fixed-residuals.csv", "residual"), "airline");
}

TEST(Effit, RationalTransferFunctionWithDelay) {
    const std::vector<double> x = vxmodel::modtabColumn("transfer-delay.csv", "x");
    const std::vector<double> y = vxmodel::modtabColumn("transfer-delay.csv", "y");
    transferDelayModel(x, y);
    const Fit f = effit();
    ASSERT_EQ(IRETC, 0);
    // The input's longest lag, 4, grows by 1 when the equation is multiplied by the noise
    // denominator 1 - 0.5B. The six parameters are the constant, two denominator, two numerator
    // and one moving-average coefficient.
    EXPECT_EQ(WEQ.NSTART, 5);
    EXPECT_EQ(f.nres, static_cast<int>(y.size()) - 5);
    EXPECT_EQ(f.np, 6);
    expectResiduals(f.resid, vxmodel::modtabColumn("transfer-delay.csv", "residual"), "transfer function (R filter)");

    // The same residuals from the equation multiplied out by hand:
    // (1 - 1.1B + 0.3B^2) y = 0.6 + (2.0B^3 - 1.8B^4 + 0.4B^5) x + (1 - 0.9B + 0.18B^2) a.
    std::vector<double> a(y.size(), 0.0);
    // Starts at 5, the first period for which x[t - 5] exists; earlier shocks stay 0. The x weight
    // at lag 4 is -0.8 - 0.5 x 2.0 = -1.8, and at lag 5 it is 0.5 x 0.8 = 0.4.
    for (std::size_t t = 5; t < y.size(); ++t)
        a[t] = y[t] - 1.1 * y[t - 1] + 0.3 * y[t - 2] - 0.6 -
               (2.0 * x[t - 3] - 1.8 * x[t - 4] + 0.4 * x[t - 5]) + 0.9 * a[t - 1] - 0.18 * a[t - 2];
    expectResiduals(f.resid, a, "transfer function (hand recursion)");
}

TEST(Effit, ParameterVectorInPlaceOfTheTable) {
    const std::vector<double> x = vxmodel::modtabColumn("transfer-delay.csv", "x");
    const std::vector<double> y = vxmodel::modtabColumn("transfer-delay.csv", "y");
    transferDelayModel(x, y);
    std::vector<double> par(MAXTNP, 0.0), se(MAXTNP, 0.0);
    // Mode 2 fills the vector from the table: the constant comes first, then the input's
    // denominator coefficient, which is why par[1] is later found in COEF(1, 1).
    const Fit table = effit(2, par.data());
    EXPECT_EQ(par[0], 0.6);

    // Another constant and delta through the vector (mode 1) ...
    par[0] = 0.9;
    par[1] = 0.55;
    const Fit trial = effit(1, par.data());
    // Mode 1 computes from the vector and leaves the table's constant alone.
    EXPECT_EQ(MODTAB.CONST, 0.6);
    EXPECT_NE(trial.resid[20], table.resid[20]);
    // ... equal those of the table once the vector is stored (mode 3, then mode 0).
    effit(3, par.data(), se.data());
    EXPECT_EQ(MODTAB.CONST, 0.9);
    EXPECT_EQ(MODTAB.COEF(1, 1), 0.55);
    // Compared exactly, without a tolerance: the same values must give the same residuals whether
    // they come from the vector or the table.
    EXPECT_EQ(effit().resid, trial.resid);
}

TEST(Effit, ObservationGroupsRestartTheFilter) {
    // AR(1) on 20 observations: NSTART 1.
    vxmodel::resetTables(1, 20);
    std::vector<double> y(20);
    for (int t = 0; t < 20; ++t) y[t] = std::sin(0.7 * t) + 0.1 * t;
    vxmodel::setSeries(1, y);
    vxmodel::setModel(1, {{{1}, {0.4}}}, {});
    // Takes a period counted from 1 and needs t of at least 2, since it reads y[t - 2].
    const auto residual = [&](int t) { return y[t - 1] - 0.4 * y[t - 2]; };
    struct Case {
        int ngroup, optint30;
        std::vector<int> skipped;  // periods after the first that get no residual
        int nres;
    } cases[] = {
        {1, 0, {}, 19},
        {0, 0, {}, 19},             // 0 groups read as 1
        {2, 0, {11}, 19},           // groups 2-10 and 12-20
        {3, 0, {7, 13, 19, 20}, 19},  // groups 2-6, 8-12, 14-18
        {3, 1, {}, 19},             // identification runs one pass
    };
    // Each group has 20 / ngroup periods, rounded down, and loses its first one to the lag. Three
    // groups of 6 skip 7 and 13 and leave 19 and 20 over, so 15 periods get a residual while nres
    // still reads 19.
    for (const Case& c : cases) {
        vxmodel::resetTables(1, 20);
        vxmodel::setSeries(1, y);
        vxmodel::setModel(1, {{{1}, {0.4}}}, {});
        OPT.NGROUP = c.ngroup;
        OPT.OPTINT(30) = c.optint30;
        const Fit f = effit();
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(f.nres, c.nres);
        EXPECT_EQ(f.resid[0], 0.0);
        for (int t = 2; t <= 20; ++t) {
            const bool skipped = std::find(c.skipped.begin(), c.skipped.end(), t) != c.skipped.end();
            EXPECT_NEAR(f.resid[t - 1], skipped ? 0.0 : residual(t), 1e-15)
                << c.ngroup << " groups, period " << t;
        }
    }
    // The options are global, so they are put back for the tests that run afterwards.
    OPT.NGROUP = 1;
    OPT.OPTINT(30) = 0;
}

TEST(Effit, StopRequest) {
    vxmodel::resetTables(1, 10);
    vxtest::RunFolder folder;
    vxtest::requestStop(folder.file("KILLFREE.ZMT"), " Outahere\n");
    const Fit f = effit();
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    // The prefilled -7 is still there, so EFFIT returned before it wrote the first residual.
    EXPECT_EQ(f.resid[0], -7.0) << "nothing computed";
    IRETC = 0;
}
