// Auto- and cross-correlations with their standard errors, and partial
// autocorrelations, against R (tests/fixtures/stats, scripts beside the files).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/identify/correlations.h"
#include "engine/identify/moments.h"
#include "tests/identify/stats_reference.h"

using namespace tamberly;
using vxstats::agreement;
using vxstats::ReferenceTable;
using vxstats::significantDigits;

namespace {

// The airline series after log, (1-B)(1-B^12): 131 values.
std::vector<double> airlineDifferenced() {
    const ReferenceTable series("airpassengers.csv");
    const std::vector<double>& y = series.column("value");
    std::vector<double> seasonal;
    for (std::size_t t = 12; t < y.size(); ++t) seasonal.push_back(std::log(y[t]) - std::log(y[t - 12]));
    std::vector<double> z;
    for (std::size_t t = 1; t < seasonal.size(); ++t) z.push_back(seasonal[t] - seasonal[t - 1]);
    return z;
}

struct Moments {
    double mean = 0, ss = 0, var = 0;
};

Moments sampleMoments(const std::vector<double>& x) {
    Moments m;
    const int n = static_cast<int>(x.size());
    SSVAR(x.data(), 1, n, n - 1, m.mean, m.ss, m.var);
    return m;
}

void expectAgreement(const std::vector<double>& actual, const std::vector<double>& expected, double digits,
                     const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t j = 0; j < expected.size(); ++j) {
        const double d = significantDigits(actual[j], expected[j]);
        EXPECT_GE(d, digits) << what << " element " << j + 1 << ": " << agreement(actual[j], expected[j], d);
    }
}

constexpr double kUnset = -77.0;

}  // namespace

// The n - 1 divisors of the covariances and of the variance cancel, so the
// autocorrelations are R's acf; the partial autocorrelations are R's pacf
// (the same Durbin-Levinson recursion); the standard errors are Bartlett's.
TEST(Correlations, AirlineAutocorrelationsMatchR) {
    const std::vector<double> z = airlineDifferenced();
    const int n = static_cast<int>(z.size());
    ASSERT_EQ(n, 131);
    const Moments m = sampleMoments(z);
    const ReferenceTable acf("airline-acf-pacf.csv");

    std::vector<double> r(36, kUnset), se(36, kUnset);
    SSCCOR(CORR_AUTO, z.data(), nullptr, n, 36, m.mean, m.var, 0.0, 0.0, r.data(), se.data());
    expectAgreement(r, acf.column("acf"), 12, "acf");
    expectAgreement(se, ReferenceTable("airline-bartlett-se.csv").column("bartlett_se"), 12, "Bartlett se");

    int k = 36;
    std::vector<double> pacf(36, kUnset), work(72);
    SSPCOR(36, k, r.data(), pacf.data(), work.data());
    EXPECT_EQ(k, 36);
    expectAgreement(pacf, acf.column("pacf"), 11, "pacf");
}

TEST(Correlations, AirlineAutocovariancesFromLagZero) {
    const std::vector<double> z = airlineDifferenced();
    const int n = static_cast<int>(z.size());
    const Moments m = sampleMoments(z);
    std::vector<double> c(37, kUnset), se(37, kUnset);
    SSCCOR(CORR_AUTOCOV, z.data(), nullptr, n, 37, m.mean, m.var, 0.0, 0.0, c.data(), se.data());
    expectAgreement(c, ReferenceTable("airline-autocov.csv").column("autocov"), 12, "autocovariance");
    // Lag 0 is the sample variance with divisor n - 1; covariances carry no errors.
    EXPECT_NEAR(c[0], m.var, 1e-15);
    EXPECT_EQ(se[0], kUnset);
}

// y follows x three steps later: the cross-correlation pairing x(t) with
// y(t + 3) stands out. R's ccf(x, y) at lag -L pairs the same values.
TEST(Correlations, CrossCorrelationsOfALaggedPairMatchR) {
    const ReferenceTable pair("lagged-pair.csv");
    const ReferenceTable expected("lagged-pair-ccf.csv");
    const std::vector<double>& x = pair.column("x");
    const std::vector<double>& y = pair.column("y");
    const int n = static_cast<int>(x.size());
    const Moments mx = sampleMoments(x), my = sampleMoments(y);

    std::vector<double> r(9, kUnset), se(9, kUnset);
    SSCCOR(CORR_CROSS, x.data(), y.data(), n, 9, mx.mean, mx.var, my.mean, my.var, r.data(), se.data());
    expectAgreement(r, expected.column("ccf"), 12, "ccf");
    EXPECT_GT(r[3], 0.8);
    for (int j = 1; j <= 9; ++j) EXPECT_DOUBLE_EQ(se[j - 1], 1.0 / std::sqrt(n - j + 1.0)) << "lag index " << j;

    std::vector<double> c(9, kUnset);
    SSCCOR(CORR_CROSSCOV, x.data(), y.data(), n, 9, mx.mean, mx.var, my.mean, my.var, c.data(), se.data());
    expectAgreement(c, expected.column("ccov"), 12, "cross-covariance");
}

// Correlations carry no units: x in millionths (deviation about 3e-6) gave
// no cross-correlations, as if constant, while a level of 1 that moves by a
// ten-millionth is constant in any units.
TEST(Correlations, CrossCorrelationsKeepInOtherUnitsAndNumericallyConstantSeriesGiveNone) {
    const ReferenceTable pair("lagged-pair.csv");
    const std::vector<double>& y = pair.column("y");
    const int n = static_cast<int>(y.size());
    const Moments my = sampleMoments(y);
    for (double factor : {1e-6, 1e9}) {
        std::vector<double> x = pair.column("x");
        for (double& v : x) v *= factor;
        const Moments mx = sampleMoments(x);
        std::vector<double> r(9, kUnset), se(9, kUnset);
        SSCCOR(CORR_CROSS, x.data(), y.data(), n, 9, mx.mean, mx.var, my.mean, my.var, r.data(), se.data());
        expectAgreement(r, ReferenceTable("lagged-pair-ccf.csv").column("ccf"), 11, "ccf in other units");
    }
    std::vector<double> level(static_cast<std::size_t>(n), 1.0);
    for (std::size_t t = 0; t < level.size(); t += 2) level[t] += 1e-7;
    const Moments ml = sampleMoments(level);
    ASSERT_GT(ml.var, 1e-30);
    std::vector<double> r(3, kUnset), se(3, kUnset);
    SSCCOR(CORR_CROSS, level.data(), y.data(), n, 3, ml.mean, ml.var, my.mean, my.var, r.data(), se.data());
    EXPECT_EQ(r, std::vector<double>(3, kUnset));
}

TEST(Correlations, ConstantSeriesGivesNoCorrelationsButStandardErrors) {
    const std::vector<double> x(25, 3.5);
    const Moments m = sampleMoments(x);
    std::vector<double> r(4, kUnset), se(4, kUnset);
    SSCCOR(CORR_AUTO, x.data(), nullptr, 25, 4, m.mean, m.var, 0.0, 0.0, r.data(), se.data());
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(r[j], kUnset);
        EXPECT_DOUBLE_EQ(se[j], 0.2);  // 1/sqrt(25)
    }
    // A constant partner leaves cross-correlations and their errors unwritten.
    const std::vector<double> w = {1, 4, 2, 8, 5};
    const Moments mw = sampleMoments(w);
    std::vector<double> rc(3, kUnset), sc(3, kUnset);
    SSCCOR(CORR_CROSS, w.data(), x.data(), 5, 3, mw.mean, mw.var, m.mean, m.var, rc.data(), sc.data());
    EXPECT_EQ(rc, std::vector<double>(3, kUnset));
    EXPECT_EQ(sc, std::vector<double>(3, kUnset));
}

TEST(Correlations, FirstStandardErrorIsOneOverRootNAndLagsBeyondTheSeriesStay) {
    const std::vector<double> x = {1, 2, 3, 4, 5};
    const Moments m = sampleMoments(x);
    std::vector<double> r(6, kUnset), se(6, kUnset);
    SSCCOR(CORR_AUTO, x.data(), nullptr, 5, 6, m.mean, m.var, 0.0, 0.0, r.data(), se.data());
    EXPECT_DOUBLE_EQ(se[0], 1.0 / std::sqrt(5.0));
    // Lag 5 and 6 have no pairs: their values are left as they were.
    EXPECT_EQ(r[4], kUnset);
    EXPECT_EQ(r[5], kUnset);
    // Lag 1: sum of (x(t) - 3)(x(t+1) - 3) = 2 + 0 + 0 + 2 over the 10 of the variance sum.
    EXPECT_DOUBLE_EQ(r[0], 0.4);
}

TEST(Correlations, PartialAutocorrelationsOfAnAutoregressionOfOrderOne) {
    const std::vector<double> r = {0.5, 0.25, 0.125, 0.0625};
    std::vector<double> pacf(4, kUnset), work(8);
    int k = 4;
    SSPCOR(4, k, r.data(), pacf.data(), work.data());
    EXPECT_DOUBLE_EQ(pacf[0], 0.5);
    for (int j = 1; j < 4; ++j) EXPECT_NEAR(pacf[j], 0.0, 1e-15) << "lag " << j + 1;

    // k is cut to kmax and nothing beyond it is written.
    std::vector<double> cut(4, kUnset);
    k = 4;
    SSPCOR(2, k, r.data(), cut.data(), work.data());
    EXPECT_EQ(k, 2);
    EXPECT_EQ(cut[2], kUnset);
}

TEST(Correlations, VanishingDenominatorStopsTheRecursion) {
    // r(1) = 1 leaves 1 - phi(1) r(1) = 0 at lag 2.
    const std::vector<double> r = {1.0, 0.7, 0.4, 0.2};
    std::vector<double> pacf(4, kUnset), work(8);
    int k = 4;
    SSPCOR(4, k, r.data(), pacf.data(), work.data());
    EXPECT_EQ(pacf, (std::vector<double>{1.0, 0.7, 0.0, 0.0}));
}
