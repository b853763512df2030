// Non-linear least squares against R's conditional-sum-of-squares estimates
// and a closed-form regression; moment estimates against models whose
// autocovariances or weights are known exactly (tests/fixtures/estimation).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/estnls.h"
#include "engine/identify/estpsv.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "tests/identify/estimation_fixture.h"
#include "tests/identify/model_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

void record(const std::string& key, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    ::testing::Test::RecordProperty(key, text);
}

bool allFinite(const std::vector<double>& v) {
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

// R's residual sum of squares at its CSS estimates: sigma2 times the residuals used.
double rSse(const std::string& file, int nused) { return vxest::rEstimates(file, "estimate").at("sigma2") * nused; }

// Clean switches and work space for every test.
class EstnlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearWorkSpace();
        TRG.ITRIGGER.fill(0);
        RPT.KSKIPE = 0;
    }
    void TearDown() override {
        TRG.ITRIGGER.fill(0);
        RPT.KSKIPE = 0;
        IRETC = 0;
    }
    vxtest::RunFolder folder_;
};

}  // namespace

// The airline model from the engine's moment estimates. One call runs the
// engine's own limit (4 accepted steps, parameter test 0.001): the
// estimates come within 1e-3 of R's; further calls stop where the 1 per
// cent forward differences put the optimum, within 6e-4 of R's, at an
// error sum of squares within 5e-7 (relative) of R's minimum.
TEST_F(EstnlsTest, AirlineModelAgainstRCss) {
    const std::vector<double> start = vxest::airlineStart();
    const std::map<std::string, double> r = vxest::rEstimates("airline-css-estimates.csv", "estimate");
    const std::map<std::string, double> gn = vxest::rEstimates("airline-gauss-newton-se.csv", "se");
    const double theta = -r.at("ma1"), seasonal = -r.at("sma1");
    const double minimum = rSse("airline-css-estimates.csv", 131);
    vxest::airlineModel(start[0], start[1]);

    for (int call = 1; call <= 5; ++call) {
        const vxest::NlsCall c = vxest::estimate();
        ASSERT_EQ(c.iretc, 0) << "call " << call;
        ASSERT_EQ(c.np, 2);
        EXPECT_EQ(c.maxit, 5);
        const std::vector<double> b = vxest::parameters(2);
        const std::vector<double> se = vxest::standardErrors(2);
        const double tolerance = call == 1 ? 1.0e-3 : 6.0e-4;
        EXPECT_NEAR(b[0], theta, tolerance) << "call " << call;
        EXPECT_NEAR(b[1], seasonal, tolerance) << "call " << call;
        EXPECT_EQ(MODTAB.COEF(1, 1), b[0]);
        EXPECT_EQ(MODTAB.COEF(2, 1), b[1]);
        EXPECT_EQ(MODTAB.COEFSE(1, 1), se[0]);
        // R's minimum is the floor; the engine stays just above it.
        EXPECT_GE(c.sse, minimum * (1.0 - 1.0e-12)) << "call " << call;
        EXPECT_LE(c.sse, minimum * (1.0 + (call == 1 ? 2.0e-6 : 5.0e-7))) << "call " << call;
        EXPECT_DOUBLE_EQ(c.var, c.sse / 131.0);
        // Gauss-Newton standard errors: the engine's (J'J)^-1 sigma2 from its own derivatives.
        EXPECT_NEAR(se[0] / gn.at("ma1"), 1.0, 0.01) << "call " << call;
        EXPECT_NEAR(se[1] / gn.at("sma1"), 1.0, 0.01) << "call " << call;
        if (call == 1 || call == 5) {
            const std::string tag = call == 1 ? "one call" : "five calls";
            record("airline theta difference, " + tag, b[0] - theta);
            record("airline Theta difference, " + tag, b[1] - seasonal);
            record("airline sse relative excess, " + tag, c.sse / minimum - 1.0);
        }
    }
    // The correlation matrix: unit diagonal, symmetric, a proper correlation.
    const double* corr = stagePartitions().A;
    EXPECT_EQ(corr[0], 1.0);
    EXPECT_EQ(corr[3], 1.0);
    EXPECT_EQ(corr[1], corr[2]);
    EXPECT_LT(std::fabs(corr[1]), 1.0);
}

// The AR(2) with a constant: linear in its parameters, so one call reaches
// R's estimates to 1e-5; R's standard errors (from the Hessian, which for an
// autoregression is the Gauss-Newton matrix up to the residual terms) within 1%.
TEST_F(EstnlsTest, Ar2AgainstRCss) {
    const std::vector<double> start = vxest::ar2Start();
    const std::vector<double> y = vxest::column("ar2.csv", "value");
    double mean = 0.0;
    for (double v : y) mean += v / static_cast<double>(y.size());
    const std::map<std::string, double> r = vxest::rEstimates("ar2-css-estimates.csv", "estimate");
    const std::map<std::string, double> rse = vxest::rEstimates("ar2-css-estimates.csv", "se");
    vxest::ar2Model(start[0], start[1], mean);

    const vxest::NlsCall c = vxest::estimate();
    ASSERT_EQ(c.iretc, 0);
    ASSERT_EQ(c.np, 3);
    const std::vector<double> b = vxest::parameters(3);
    const std::vector<double> se = vxest::standardErrors(3);
    EXPECT_NEAR(b[0], r.at("constant"), 1.0e-5);
    EXPECT_NEAR(b[1], r.at("ar1"), 1.0e-5);
    EXPECT_NEAR(b[2], r.at("ar2"), 1.0e-5);
    EXPECT_NEAR(c.sse / rSse("ar2-css-estimates.csv", 198), 1.0, 1.0e-9);
    EXPECT_NEAR(se[1] / rse.at("ar1"), 1.0, 0.01);
    EXPECT_NEAR(se[2] / rse.at("ar2"), 1.0, 0.01);
    EXPECT_EQ(MODTAB.CONST, b[0]);
    EXPECT_EQ(MODTAB.CONSTSE, se[0]);
    record("ar2 phi1 difference, one call", b[1] - r.at("ar1"));
    record("ar2 phi2 difference, one call", b[2] - r.at("ar2"));
}

// y = c + b x + e fitted as a transfer function: forward differences are
// exact for a linear model, so the estimates, standard errors
// (sqrt(sse/n (X'X)^-1), the divisor being the number of residuals) and
// the correlation of the estimates are the closed-form values.
TEST_F(EstnlsTest, LinearRegressionMatchesClosedForm) {
    const int n = 40;
    std::vector<double> x(n), y(n);
    for (int t = 0; t < n; ++t) {
        x[static_cast<std::size_t>(t)] = 1.0 + 0.25 * t + std::sin(0.7 * t);
        y[static_cast<std::size_t>(t)] = 3.0 - 1.5 * x[static_cast<std::size_t>(t)] + 0.4 * std::cos(1.3 * t * t);
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int t = 0; t < n; ++t) {
        sx += x[t];
        sy += y[t];
        sxx += x[t] * x[t];
        sxy += x[t] * y[t];
    }
    const double det = n * sxx - sx * sx;
    const double slope = (n * sxy - sx * sy) / det, intercept = (sy - slope * sx) / n;
    double sse = 0;
    for (int t = 0; t < n; ++t) sse += std::pow(y[t] - intercept - slope * x[t], 2);
    const double var = sse / n;

    vxmodel::resetTables(2, n);
    vxmodel::setSeries(1, x);
    vxmodel::setSeries(2, y);
    vxmodel::setModel(1, {}, {{{0}, {0.1}}});
    MODTAB.ICONST = 1;
    MODTAB.CONST = 0.77;
    const vxest::NlsCall c = vxest::estimate(1, 0.0, 0.0);
    ASSERT_EQ(c.iretc, 0);
    const std::vector<double> b = vxest::parameters(2);
    const std::vector<double> se = vxest::standardErrors(2);
    EXPECT_NEAR(b[0], intercept, 1.0e-9 * std::fabs(intercept));
    EXPECT_NEAR(b[1], slope, 1.0e-9 * std::fabs(slope));
    EXPECT_NEAR(c.sse, sse, 1.0e-9 * sse);
    EXPECT_NEAR(se[0], std::sqrt(var * sxx / det), 1.0e-6 * se[0]);
    EXPECT_NEAR(se[1], std::sqrt(var * n / det), 1.0e-6 * se[1]);
    const double* corr = stagePartitions().A;
    EXPECT_NEAR(corr[1], -sx / std::sqrt(n * sxx), 1.0e-6);
    EXPECT_EQ(c.estimable, 1);
}

// Degenerate data end with the routine's code or flag, never with
// estimates that are not numbers.
TEST_F(EstnlsTest, ConstantSeriesGivesFiniteEstimates) {
    vxmodel::resetTables(1, 60);
    vxmodel::setSeries(1, std::vector<double>(60, 5.0));
    vxmodel::setModel(1, {{{1}, {0.5}}}, {});
    MODTAB.ICONST = 1;
    MODTAB.CONST = 5.0;
    const vxest::NlsCall c = vxest::estimate();
    EXPECT_EQ(c.iretc, 0);
    EXPECT_TRUE(allFinite(vxest::parameters(2)));
    EXPECT_TRUE(allFinite(vxest::standardErrors(2)));
    EXPECT_TRUE(std::isfinite(c.sse));
    EXPECT_LE(c.sse, 1.0e-12);  // a constant series is fitted exactly
}

// An input of zeros has no influence: estimable is cleared, its coefficient
// (starting at 0) is moved to 1e-4 and stays there, and its standard error
// comes from a scale of 1: sqrt(var). Its step, zero, is no sign that the
// constant has settled: with the parameter test or without it the constant
// reaches the mean (to the steps that still improve the sum of squares by
// more than 1e-11).
TEST_F(EstnlsTest, ParameterWithoutInfluenceClearsEstimable) {
    const int n = 50;
    std::vector<double> y(n);
    double mean = 0.0;
    for (int t = 0; t < n; ++t) {
        y[static_cast<std::size_t>(t)] = 10.0 + std::sin(0.9 * t);
        mean += y[static_cast<std::size_t>(t)] / n;
    }
    for (const double crit2 : {static_cast<double>(0.001f), 0.0}) {
        vxmodel::resetTables(2, n);
        vxmodel::setSeries(1, std::vector<double>(n, 0.0));
        vxmodel::setSeries(2, y);
        vxmodel::setModel(1, {}, {{{0}, {0.0}}});
        MODTAB.ICONST = 1;
        MODTAB.CONST = 1.0;
        const vxest::NlsCall c = vxest::estimate(1, 0.0, crit2);
        ASSERT_EQ(c.iretc, 0);
        EXPECT_EQ(c.estimable, 0);
        const std::vector<double> b = vxest::parameters(2);
        const std::vector<double> se = vxest::standardErrors(2);
        EXPECT_EQ(b[1], static_cast<double>(1.0e-4f));
        EXPECT_EQ(MODTAB.COEF(1, 1), static_cast<double>(1.0e-4f));
        EXPECT_NEAR(b[0], mean, 2.0e-8) << crit2;  // the last step must better the sum by 1e-11
        EXPECT_NEAR(se[1], std::sqrt(c.var), 1.0e-12) << crit2;
        EXPECT_TRUE(allFinite(se));
    }
}

// A seasonal pulse of the first year under the airline model's differencing
// is zero over every residual: the moving averages come out as they do
// without it, its zero step ending neither fit early.
TEST_F(EstnlsTest, InputTheDifferencingWipesOutLeavesTheOtherEstimates) {
    const std::vector<double> start = vxest::airlineStart();
    std::vector<double> y = vxest::column("airpassengers.csv", "value");
    for (double& v : y) v = std::log(v);
    const int n = static_cast<int>(y.size());
    std::vector<double> pulse(y.size(), 0.0);
    for (std::size_t t = 2; t < y.size(); t += 12) pulse[t] = 1.0;  // every March
    std::vector<double> alone;
    for (const bool withPulse : {false, true}) {
        SCOPED_TRACE(withPulse ? "with the pulse" : "without it");
        const int nser = withPulse ? 2 : 1;
        vxmodel::resetTables(nser, n);
        if (withPulse) {
            vxmodel::setSeries(1, pulse);
            vxmodel::setModel(1, {}, {{{0}, {0.5}}}, {1, 12});
        }
        vxmodel::setSeries(nser, y);
        vxmodel::setModel(nser, {}, {{{1}, {start[0]}}, {{12}, {start[1]}}}, {1, 12});
        SER.NPER = 12;
        vxest::commitValues();
        const vxest::NlsCall c = vxest::estimate();
        ASSERT_EQ(c.iretc, 0);
        EXPECT_EQ(c.estimable, withPulse ? 0 : 1);
        const std::vector<double> ma = {MODTAB.COEF(1, nser), MODTAB.COEF(2, nser)};
        if (!withPulse) alone = ma;
        else
            for (std::size_t k = 0; k < ma.size(); ++k) EXPECT_NEAR(ma[k], alone[k], 1.0e-12) << k;
    }
}

// Where a step leaves the residuals as they were, the derivative is a zero
// with the sign of the quotient: 0 over the negative step of a negative
// coefficient is -0, as the division gives it.
TEST_F(EstnlsTest, UnchangedResidualsGiveTheQuotientsZero) {
    const int n = 30, event = 11;
    std::vector<double> x(n, 0.0), y(n);
    x[event] = 1.0;
    for (int t = 0; t < n; ++t) y[static_cast<std::size_t>(t)] = 10.0 + std::sin(0.9 * t) - 3.0 * x[t];
    vxmodel::resetTables(2, n);
    vxmodel::setSeries(1, x);
    vxmodel::setSeries(2, y);
    vxmodel::setModel(1, {}, {{{0}, {-1.0}}});
    MODTAB.ICONST = 1;
    MODTAB.CONST = 9.0;
    const vxest::NlsCall c = vxest::estimate(1, 0.0, 0.0);
    ASSERT_EQ(c.iretc, 0);
    ASSERT_LT(vxest::parameters(2)[1], 0.0);
    const double* pulse = stagePartitions().D + n;  // the derivatives at the estimates
    for (int t = 0; t < n; ++t) {
        if (t == event) {
            EXPECT_NE(pulse[t], 0.0);
            continue;
        }
        EXPECT_EQ(pulse[t], 0.0) << t;
        EXPECT_TRUE(std::signbit(pulse[t])) << t;
    }
}

// A residual beyond 1e100 whose square is still a number ends the
// estimation as well, where a trial step meets it (in the last period): with
// an even count of residuals the sum takes it beside the one before it, with
// an odd count alone.
TEST_F(EstnlsTest, AResidualBeyondTheLimitEndsWithACode) {
    for (const int drop : {0, 1}) {
        vxest::ar2Model(1.3, -0.6, 0.1);
        SER.NOB -= drop;
        SER.XVAL(static_cast<std::size_t>(SER.NOB), 1) = 1.0e120;
        const vxest::NlsCall c = vxest::estimate();
        EXPECT_EQ(c.iretc, RC_HUGE_VALUE) << SER.NOB << " values";
        EXPECT_EQ(c.sse, 1.0e126) << SER.NOB << " values";
    }
}

// A sum of squares that is not a number is refused like one of huge values.
TEST_F(EstnlsTest, NotANumberInTheDataEndsWithACode) {
    vxest::ar2Model(1.3, -0.6, 0.1);
    SER.XVAL(57, 1) = std::numeric_limits<double>::quiet_NaN();
    const vxest::NlsCall c = vxest::estimate();
    EXPECT_EQ(c.iretc, RC_HUGE_VALUE);
    EXPECT_EQ(c.sse, 1.0e126);
    const std::vector<double> b = vxest::parameters(3);
    EXPECT_TRUE(allFinite(b));
    EXPECT_EQ(MODTAB.COEF(1, 1), 1.3);
    EXPECT_EQ(MODTAB.COEF(2, 1), -0.6);
}

// The routine's refusals: too many differencing factors, too many
// parameters, and the skip switch of the statistics summary.
TEST_F(EstnlsTest, RefusalsLeaveTheParameters) {
    const StagePartitions ws = stagePartitions();
    double* resid = SER.XVAL.column(RESIDUAL_COLUMN);
    struct Case {
        const char* what;
        int ndif;
        int np;
        int skip;
        int code;
        int maxitAfter;
    };
    for (const Case& k : {Case{"four differencing factors", 4, 3, 0, RC_MAX_DIFFERENCING, -3},
                          Case{"151 parameters", 0, 151, 0, RC_MAXTNP, 5},
                          Case{"no parameters", 0, 0, 0, 0, 5},
                          Case{"skip switch", 0, 3, 1, 0, -3}}) {
        vxest::ar2Model(1.3, -0.6, 0.1);
        MODTAB.NDIF(1) = k.ndif;
        RPT.KSKIPE = k.skip;
        IRETC = 0;
        ws.b[0] = 0.1;
        ws.b[1] = 1.3;
        ws.b[2] = -0.6;
        int maxit = -3, estimable = 1;
        double sse = 1.0, var = -1.0;
        ESTNLS(1, 0.0, 0.0, maxit, SER.NOB, 1, k.np, 3, resid, sse, var, ws.b, ws.se, ws.Ascaled, ws.A, ws.s, ws.g,
               ws.h, ws.D, resid, 0, estimable, 0, 0, 0, 0);
        EXPECT_EQ(IRETC, k.code) << k.what;
        EXPECT_EQ(maxit, k.maxitAfter) << k.what;
        EXPECT_EQ(ws.b[1], 1.3) << k.what;
        EXPECT_EQ(sse, 1.0) << k.what;
    }
}

// The iteration limit in force: 5, 100 with 2SEASON.ZMT (criteria off), or
// CONVERGE.ZMT's free-form limit and criteria; a file that does not read
// so leaves the defaults. With 0 iterations only the derivatives and the
// covariance at the starting values are computed.
TEST_F(EstnlsTest, IterationLimits) {
    struct Case {
        const char* what;
        int slot;
        const char* converge;
        int maxit;
        bool moves;
    };
    for (const Case& k : {Case{"default", 0, nullptr, 5, true}, Case{"2SEASON.ZMT", TRIG_2SEASON, nullptr, 100, true},
                          Case{"CONVERGE.ZMT, three records", TRIG_CONVERGE, "0\n0.001\n0.001\n", 0, false},
                          Case{"CONVERGE.ZMT, one line", TRIG_CONVERGE, "12 0 0\n", 12, true},
                          Case{"CONVERGE.ZMT, the dialog's layout", TRIG_CONVERGE, "00.1, 00.1, 20\n", 5, true}}) {
        TRG.ITRIGGER.fill(0);
        if (k.slot != 0) TRG.ITRIGGER(k.slot) = 1;
        if (k.converge) vxtest::writeFile(folder_.file("CONVERGE.ZMT"), k.converge);
        vxest::airlineModel(0.2, 0.3);
        const vxest::NlsCall c = vxest::estimate();
        EXPECT_EQ(c.iretc, 0) << k.what;
        EXPECT_EQ(c.maxit, k.maxit) << k.what;
        const std::vector<double> b = vxest::parameters(2);
        EXPECT_EQ(b[0] != 0.2, k.moves) << k.what;
        EXPECT_GT(vxest::standardErrors(2)[0], 0.0) << k.what;
        EXPECT_EQ(MODTAB.COEFSE(1, 1), vxest::standardErrors(2)[0]) << k.what;
    }
}

// Without a covariance (final 0) the table keeps its values and the
// residuals returned are those at the estimates.
TEST_F(EstnlsTest, WithoutCovarianceTheTableStays) {
    vxest::airlineModel(0.2, 0.3);
    const vxest::NlsCall c = vxest::estimate(0);
    ASSERT_EQ(c.iretc, 0);
    EXPECT_EQ(MODTAB.COEF(1, 1), 0.2);
    EXPECT_EQ(MODTAB.COEFSE(1, 1), 0.0);
    const double* e = SER.XVAL.column(RESIDUAL_COLUMN);
    double sse = 0.0;
    for (int t = 14; t <= SER.NOB; ++t) sse += e[t - 1] * e[t - 1];
    EXPECT_NEAR(sse, c.sse, 1.0e-12 * c.sse);
}

// ---- Moment estimates ----

namespace {

struct MomentCase {
    const char* what;
    int kind;
    std::vector<double> v;
    std::vector<int> nfac, ncoef, lags;
    std::vector<double> expected;
};

// Autocovariances of the airline noise (1 - tB)(1 - TB^12) a, lags 0..13.
std::vector<double> airlineAutocovariances(double t, double T) {
    std::vector<double> v(14, 0.0);
    v[0] = (1 + t * t) * (1 + T * T);
    v[1] = -t * (1 + T * T);
    v[11] = v[13] = t * T;
    v[12] = -T * (1 + t * t);
    return v;
}

}  // namespace

// Each solve reproduces a model whose moments are known exactly.
TEST(Estpsv, MomentEquationsRecoverKnownModels) {
    const double phi = 0.6, theta = 0.3;
    const double g0 = (1 + theta * theta - 2 * phi * theta) / (1 - phi * phi);
    const double g1 = (1 - phi * theta) * (phi - theta) / (1 - phi * phi);
    const double r1 = 1.3 / 1.6, r2 = 1.3 * r1 - 0.6;
    std::vector<double> seasonalAr(13, 0.0);
    seasonalAr[0] = 1.0;
    seasonalAr[12] = 0.7;
    const std::vector<MomentCase> cases = {
        {"MA(1)", MOMENTS_NOISE, {1.25, -0.5}, {0, 1}, {1}, {1}, {0.5}},
        {"AR(2)", MOMENTS_NOISE, {1.0, r1, r2}, {1, 0}, {2}, {1, 2}, {1.3, -0.6}},
        {"ARMA(1,1)", MOMENTS_NOISE, {g0, g1, phi * g1}, {1, 1}, {1, 1}, {1, 1}, {phi, theta}},
        {"airline", MOMENTS_NOISE, airlineAutocovariances(0.4, 0.6), {0, 2}, {1, 1}, {1, 12}, {0.4, 0.6}},
        {"seasonal AR", MOMENTS_SEASONAL, seasonalAr, {1, 0}, {1}, {12}, {0.7}},
        // (2 - 0.8B)/(1 - 0.5B): weights 2, 0.2, 0.1, 0.05.
        {"transfer function", MOMENTS_TRANSFER, {2.0, 0.2, 0.1, 0.05}, {1, 1}, {1, 2}, {1, 0, 1}, {0.5, 2.0, 0.8}},
        {"numerator only", MOMENTS_TRANSFER, {1.5, -0.4, 0.0}, {0, 1}, {2}, {0, 1}, {1.5, 0.4}},
    };
    for (const MomentCase& k : cases) {
        std::vector<double> est(k.expected.size(), -9.0);
        int fail = -1;
        IRETC = 0;
        ESTPSV(k.kind, k.v.data(), static_cast<int>(k.v.size()), k.nfac.data(), k.ncoef.data(), k.lags.data(),
               est.data(), fail);
        EXPECT_EQ(fail, 0) << k.what;
        EXPECT_EQ(IRETC, 0) << k.what;
        for (std::size_t j = 0; j < est.size(); ++j) EXPECT_NEAR(est[j], k.expected[j], 1.0e-10) << k.what << " " << j;
    }
}

// No estimate can be formed: every coefficient becomes 0.1 (single
// precision) with fail = 1, never a value that is not finite; a singular left-side system gives 0.1 without
// the failure flag.
TEST(Estpsv, NoEstimateGivesPointOne) {
    const double fallback = static_cast<double>(0.1f);
    struct Case {
        const char* what;
        std::vector<double> v;
        std::vector<int> nfac, ncoef, lags;
        int fail;
    };
    const std::vector<double> v(14, 0.2);
    for (const Case& k : {Case{"two regular factors on one side", v, {0, 2}, {1, 1}, {1, 1}, 1},
                          Case{"seasonal lags not multiples", v, {1, 0}, {2}, {12, 13}, 1},
                          Case{"lags beyond the values", {1.0, 0.3}, {1, 0}, {2}, {1, 2}, 1},
                          // Lag one beyond half the variance: no real MA(1) has these moments.
                          Case{"no real moving average", {297.155, 190.958}, {0, 1}, {1}, {1}, 1},
                          Case{"singular left side", {0.0, 0.0, 0.0}, {1, 0}, {1}, {1}, 0}}) {
        std::vector<double> est(k.lags.size(), -9.0);
        int fail = -1;
        IRETC = 0;
        ESTPSV(MOMENTS_NOISE, k.v.data(), static_cast<int>(k.v.size()), k.nfac.data(), k.ncoef.data(), k.lags.data(),
               est.data(), fail);
        EXPECT_EQ(fail, k.fail) << k.what;
        for (double e : est) EXPECT_EQ(e, fallback) << k.what;
    }
}

// The Newton iteration of the moving-average part converges to the
// invertible factor from either side.
TEST(Estpsv, MovingAverageIsInvertible) {
    for (double theta : {0.9, -0.7, 0.2}) {
        const double v[2] = {1 + theta * theta, -theta};
        double phi[1], out[2];
        int fail = -1;
        MSBJS1(MOMENTS_NOISE, 0, 1, v, 2, phi, out, fail);
        EXPECT_EQ(fail, 0) << theta;
        EXPECT_NEAR(out[1], theta, 1.0e-10) << theta;
        EXPECT_EQ(out[0], -1.0) << theta;
    }
}
