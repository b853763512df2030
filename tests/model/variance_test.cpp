// The variance-change test and the Box-Cox test of the variance stage on
// simulated series (tests/fixtures/constancy): white noise whose standard
// deviation doubles at t = 100 of 200 gets a change, weights and a weighted
// model, with R's F and P for the first split; constant variance gets none
// and goes on to the Box-Cox test; multiplicative seasonality chooses the
// logarithm and additive seasonality no power.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjmain2.h"
#include "engine/model/detection_fit.h"
#include "engine/model/golog.h"
#include "engine/model/interventions.h"
#include "engine/model/model_building_state.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/regular_moving_average.h"
#include "engine/model/variance_stage.h"
#include "engine/model/variance_change.h"
#include "engine/model/unit_circle_repair.h"
#include "tests/model/loop_fixture.h"
#include "tests/model/stage_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;

class VarianceStage : public ::testing::Test {
protected:
    // The series with the model a test sets, estimated, outside tournament trials.
    void load(const std::string& file, void (*model)(), double scale = 1.0) {
        std::vector<double> y = csvColumn("constancy/" + file);
        for (double& v : y) v *= scale;
        loadValues(y, 12, model);
    }
    void loadValues(const std::vector<double>& y, int nper, void (*model)()) {
        MAKEBJ1B();
        io::open(kReportUnit, "DETAILS.HTM");
        FSV.LUOUT = kReportUnit;
        resetModelLoop();
        VCH = VarianceChangeArea{};
        y_ = y;
        loadSeries(y_, nper, "SALES");
        OPT.OPTINT(30) = 0;
        OPT.OPTINT(opt::VARIANCE_TEST) = 1;
        OPT.OPTREAL(opt::LEVEL_VARIANCE) = 99.0;
        OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;
        OPT.OPTINT(opt::INTERMITTENT) = 0;  // an intermittent-demand run searches no power
        for (int t = 1; t <= XVAL_ROWS; ++t) SER.XVAL(t, WEIGHT_COLUMN) = 1.0;
        model();
        loopFit(12, 12);
        ASSERT_EQ(IRETC, 0);
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        TRG = TriggerArea{};
        VCH = VarianceChangeArea{};
        IRETC = 0;
    }
    // The final checks from the loaded model, with no variance test or pulse
    // search, as a tournament trial or not.
    void finalChecksWithoutVarianceTest(bool trial) {
        OPT.OPTINT(opt::VARIANCE_TEST) = 0;
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;
        IRIDA("STARTMOD.123");
        OPT.OPTINT(30) = trial ? 1 : 0;
        varianceStage();
        OPT.OPTINT(30) = 0;
    }
    std::string report() { return vxtest::readFile("DETAILS.HTM"); }
    vxtest::RunFolder folder_;
    std::vector<double> y_;
};

void constantOnly() { setAr1WithConstant(0.0, 50.0); }
void seasonalDifference() {
    setAr1WithConstant(0.0, 1.0);
    MODTAB.NDIF(1) = 1;
    MODTAB.LDIF(1, 1) = 12;
}

// The first split equals R's F test of the residual variances at t = 120
// (the smallest probability of the four candidates); the regime before it
// is scaled by the square root of F.
TEST_F(VarianceStage, FirstChangeEqualsRAndScalesTheEarlierRegime) {
    load("wn-variance-doubles.csv", constantOnly);
    const auto r = csvRows("constancy/tsay-first-iteration.csv");
    std::vector<double> x(SER.XVAL.column(RESIDUAL_COLUMN), SER.XVAL.column(RESIDUAL_COLUMN) + 200);
    std::vector<double> w(200);
    VarianceChanges changes;
    BJVARD(x.data(), 200, 0, 0.01, 1, changes, w.data(), kReportUnit);
    ASSERT_EQ(changes.count, 1);
    EXPECT_EQ(changes.point(1), 121);
    EXPECT_EQ(changes.direction(1), 1);
    EXPECT_NEAR(changes.f(1), r[2][3], 1e-6 * r[2][3]);
    EXPECT_NEAR(changes.p(1), r[2][4], 1e-4 * r[2][4]);
    EXPECT_NEAR(w[0], std::sqrt(r[2][3]), 1e-6);
    EXPECT_NEAR(w[119], std::sqrt(r[2][3]), 1e-6);
    EXPECT_DOUBLE_EQ(w[120], 1.0);
    EXPECT_EQ(VCH.NVCHG, 1);
    EXPECT_EQ(VCH.IVCHG(1), 121);
    EXPECT_NE(report().find("***** ITERATIVE RESULTS OF TSAY TEST ***** "), std::string::npos);
}

// The stage finds the change, weights the model and re-estimates it; the
// forecast periods carry the last observation's weight. The power test
// comes first and keeps levels: the spread changes with time, not with the
// level.
TEST_F(VarianceStage, VarianceThatDoublesGivesAWeightedModel) {
    load("wn-variance-doubles.csv", constantOnly);
    varianceTestStage();
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(VCH.IGLS, 1);
    ASSERT_GE(VCH.NVCHG, 1);
    EXPECT_EQ(VCH.IVCHG(1), 121);
    EXPECT_GT(SER.XVAL(1, WEIGHT_COLUMN), 1.5);
    EXPECT_DOUBLE_EQ(SER.XVAL(200, WEIGHT_COLUMN), 1.0);
    EXPECT_DOUBLE_EQ(SER.XVAL(201, WEIGHT_COLUMN), SER.XVAL(200, WEIGHT_COLUMN));
    const std::string text = report();
    EXPECT_NE(text.find("  THE TSAY TEST SUGGESTS THE NEED FOR GLS !"), std::string::npos);
    const auto tsay = text.find("DIAGNOSTIC CHECK #5: THE TSAY VARIANCE CONSTANCY TEST SUMMARY");
    EXPECT_NE(tsay, std::string::npos);
    EXPECT_LT(text.find("NO POWER TRANSFORM APPEARS TO BE NEEDED VIA BOX-COX TEST."), tsay);
    EXPECT_DOUBLE_EQ(MODTAB.XLAM(1), 1.0);
}

// Constant variance: no change, unit weights, and the Box-Cox test instead.
TEST_F(VarianceStage, ConstantVarianceGivesNoChange) {
    load("wn-steady.csv", constantOnly);
    varianceTestStage();
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(VCH.IGLS, 0);
    EXPECT_EQ(VCH.NVCHG, 0);
    EXPECT_DOUBLE_EQ(SER.XVAL(1, WEIGHT_COLUMN), 1.0);
    const std::string text = report();
    EXPECT_NE(text.find("There are 0 variance changes at this alpha level"), std::string::npos);
    EXPECT_NE(text.find(" EVALUATING POWER TRANSFORMATIONS VIA THE BOX-COX TEST."), std::string::npos);
}

// Multiplicative seasonality needs the logarithm; additive needs no power.
// The verdict stands with intervention detection on (the default) and for
// values a hundred times as large: the normalised transform keeps the
// data's scale, so no mean is too large to test.
TEST_F(VarianceStage, BoxCoxChoosesTheLogarithmForMultiplicativeSeasonality) {
    struct Case {
        const char* file;
        double scale;
        int detection;
        double power;
        const char* verdict;
        int lambdas;
    };
    const char* log = "LOGARITHM TRANSFORMATION IS NEEDED VIA BOX-COX TEST.";
    const char* none = "NO POWER TRANSFORM APPEARS TO BE NEEDED VIA BOX-COX TEST.";
    const Case cases[] = {
        {"seasonal-multiplicative.csv", 1.0, 0, 0.0, log, 2},   {"seasonal-multiplicative.csv", 1.0, 1, 0.0, log, 2},
        {"seasonal-multiplicative.csv", 100.0, 1, 0.0, log, 2}, {"seasonal-additive.csv", 1.0, 0, 1.0, none, 0},
        {"seasonal-additive.csv", 100.0, 1, 1.0, none, 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.file) + " x" + std::to_string(c.scale) + " detection " +
                                 std::to_string(c.detection);
        load(c.file, seasonalDifference, c.scale);
        OPT.OPTINT(opt::SUFF_DETERMINISTIC) = c.detection;
        GOLOG();
        ASSERT_EQ(IRETC, 0) << what;
        EXPECT_NEAR(MODTAB.XLAM(1), c.power, 1e-9) << what;
        EXPECT_NE(report().find(c.verdict), std::string::npos) << what;
        EXPECT_EQ(report().find("TOO LARGE"), std::string::npos) << what;
        EXPECT_EQ(OPT.OPTINT(opt::LAMBDA_COUNT), c.lambdas) << what;
        io::closeAll();
    }
}

// AirPassengers' first 126 months under the model the loop builds in
// levels, (1-B)(1-B^12) with an AR(1) of -0.223: the log fits better (sums
// of squares 11572 against 12291, a ratio of 6.7 beyond the 5 % point), but
// the yearly blocks of the levels residuals show no growing spread (rank
// correlation -0.13). The series' own yearly swing grows with its level
// (0.99 over 10 years); that alone no longer takes the log (on both halves
// of M3 it gave quarterly series chance logs), and levels stand.
TEST_F(VarianceStage, BoxCoxKeepsLevelsWhereOnlyTheSwingGrowsWithTheLevel) {
    std::vector<double> y;
    for (const auto& row : csvRows("estimation/airpassengers.csv")) y.push_back(row.at(1));
    y.resize(126);
    loadValues(y, 12, [] {
        setAr1WithConstant(-0.223, 0.0);
        MODTAB.ICONST = 0;
        MODTAB.NDIF(1) = 2;
        MODTAB.LDIF(1, 1) = 1;
        MODTAB.LDIF(2, 1) = 12;
    });
    GOLOG();
    ASSERT_EQ(IRETC, 0);
    EXPECT_NEAR(MODTAB.XLAM(1), 1.0, 1e-9);
    EXPECT_EQ(report().find("LOGARITHM TRANSFORMATION IS NEEDED VIA BOX-COX TEST."), std::string::npos);
}

}  // namespace

namespace {

double forcedCoefficient = 0.0;
void forceFirstNoiseCoefficient(int&) {
    if (MODTAB.NFAC(1, 1) == 1) MODTAB.COEF(1, 1) = forcedCoefficient;
}
void seasonalAr() {
    setAr1WithConstant(0.5, 1.0);
    MODTAB.LAGS(1, 1) = 12;
}

// Every estimation of the AR(2) returns the explosive 1 - 2.06B + 1.03B^2
// (roots 0.829 and 1.171): only the stage's repair can move it.
void forceExplosiveAr2(int&) {
    if (MODTAB.NFAC(1, 1) == 1 && MODTAB.NCOF(1, 1) == 2) {
        MODTAB.COEF(1, 1) = 2.06;
        MODTAB.COEF(2, 1) = -1.03;
    }
}
void ar2() {
    setAr1WithConstant(0.5, 1.0);
    MODTAB.NCOF(1, 1) = 2;
    MODTAB.LAGS(2, 1) = 2;
    MODTAB.COEF(2, 1) = 0.2;
}

}  // namespace

// The final checks: a first noise factor beyond the unit circle becomes
// differencing at its lag, lag 1 as well (with or without INVERT.ZMT), with
// a constant; an output already differenced twice loses the factor
// instead. A starting model is kept only when it may not be modified: the
// form the run chose itself (ALLOWMOD) is converted like any other.
TEST_F(VarianceStage, NonInvertibleFirstFactorBecomesDifferencing) {
    struct Case {
        int lag;
        bool invert;
        int ndifBefore;
        bool startingModel, allowModification;
        int ndif, ldif, factors;
    };
    const Case cases[] = {
        {12, false, 0, false, false, 1, 12, 0},
        {1, false, 0, false, false, 1, 1, 0},
        {1, true, 0, false, false, 1, 1, 0},
        {12, false, 2, false, false, 2, 1, 0},
        {12, false, 0, true, false, 0, 0, 1},
        {12, false, 0, true, true, 1, 12, 0},
    };
    for (const Case& c : cases) {
        load("seasonal-additive.csv", seasonalAr);
        MODTAB.LAGS(1, 1) = c.lag;
        MODTAB.NDIF(1) = c.ndifBefore;
        for (int d = 1; d <= c.ndifBefore; ++d) MODTAB.LDIF(d, 1) = d == 1 ? 1 : 12;
        OPT.OPTINT(opt::VARIANCE_TEST) = 0;
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;
        IRIDA("INVERT.ZMT");
        if (c.invert) vxtest::writeFile("INVERT.ZMT", "");
        IRIDA("STARTMOD.123");
        if (c.startingModel) vxtest::writeFile("STARTMOD.123", "");
        TRG.ITRIGGER(TRIG_ALLOWMOD) = c.allowModification ? 1 : 0;
        forcedCoefficient = 1.05;
        MLP.afterEstimation = forceFirstNoiseCoefficient;
        varianceStage();
        MLP.afterEstimation = nullptr;
        ASSERT_EQ(IRETC, 0) << c.lag << c.invert;
        EXPECT_EQ(MODTAB.NDIF(1), c.ndif) << c.lag << c.invert << c.startingModel << c.allowModification;
        if (c.ndif > 0) {
            EXPECT_EQ(MODTAB.LDIF(1, 1), c.ldif) << c.lag << c.invert;
        }
        EXPECT_EQ(MODTAB.NFAC(1, 1) + MODTAB.NFAC(2, 1), c.factors) << c.lag << c.invert;
        if (c.factors == 0 && c.ndif == 1) {
            EXPECT_EQ(MODTAB.ICONST, 1);
        }
    }
}

// An AR(2) whose estimate keeps a root inside the unit circle ends as a
// first difference times the AR(1) of its other root, with a drift.
TEST_F(VarianceStage, ExplosiveAr2BecomesDifferenceAndAr1) {
    load("seasonal-additive.csv", ar2);
    OPT.OPTINT(opt::VARIANCE_TEST) = 0;
    TRG.ITRIGGER(TRIG_NOPULSE) = 1;
    IRIDA("STARTMOD.123");
    MLP.afterEstimation = forceExplosiveAr2;
    varianceStage();
    MLP.afterEstimation = nullptr;
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(MODTAB.NDIF(1), 1);
    EXPECT_EQ(MODTAB.LDIF(1, 1), 1);
    EXPECT_EQ(MODTAB.ICONST, 1);
    for (int f = 1; f <= MODTAB.NFAC(1, 1) + MODTAB.NFAC(2, 1); ++f) EXPECT_NE(MODTAB.NCOF(f, 1), 2);
    EXPECT_EQ(factorOnOrInsideCircle(), 0);
}

namespace {

// Twice differenced at lag 1 with a constant and no noise factor.
void twiceDifferencedWithConstant() {
    setAr1WithConstant(0.0, 0.5);
    MODTAB.NDIF(1) = 2;
    MODTAB.LDIF(1, 1) = MODTAB.LDIF(2, 1) = 1;
}

// n normal draws of a fixed pseudo-random stream (one per seed),
// standardised to mean 0 and standard deviation 1.
std::vector<double> standardNormals(int n, unsigned seed = 12345u) {
    std::vector<double> z;
    unsigned state = seed;
    auto uniform = [&] {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) + 0.5) / 16777216.0;
    };
    for (int k = 0; k < n; ++k) z.push_back(std::sqrt(-2.0 * std::log(uniform())) * std::cos(6.283185307179586 * uniform()));
    double mean = 0.0, ss = 0.0;
    for (double v : z) mean += v / n;
    for (double v : z) ss += (v - mean) * (v - mean);
    const double sd = std::sqrt(ss / n);
    for (double& v : z) v = (v - mean) / sd;
    return z;
}

// 40 annual values whose second differences are c plus the 38 draws: the
// constant's t-ratio is c sqrt(38).
std::vector<double> accelerating(double c) {
    std::vector<double> y = {100.0, 101.0};
    for (double v : standardNormals(38)) y.push_back(2.0 * y.back() - y[y.size() - 2] + c + v);
    return y;
}

}  // namespace

// Beside two regular differences a constant is a quadratic trend: one that
// clears the necessity test (t 2.5) goes, one of t 4.9 stays.
TEST_F(VarianceStage, TwiceDifferencedOutputKeepsOnlyAStrongConstant) {
    struct Case {
        double c;
        int iconst;
    };
    for (const Case& k : {Case{0.4, 0}, Case{0.8, 1}}) {
        loadValues(accelerating(k.c), 1, twiceDifferencedWithConstant);
        OPT.OPTINT(opt::VARIANCE_TEST) = 0;
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;
        IRIDA("STARTMOD.123");
        varianceStage();
        ASSERT_EQ(IRETC, 0) << k.c;
        EXPECT_EQ(MODTAB.NDIF(1), 2) << k.c;
        EXPECT_EQ(MODTAB.ICONST, k.iconst) << k.c;
        io::closeAll();
    }
}

namespace {

void differencedWithConstant() {
    setAr1WithConstant(0.0, 0.5);
    MODTAB.NDIF(1) = 1;
    MODTAB.LDIF(1, 1) = 1;
}

// A random walk of drift d over 120 periods whose steps' standard
// deviation triples after the 60th. Falling, it widens as its level drops:
// no case for a power, which comes first.
std::vector<double> driftingWithVarianceChange(double d) {
    const std::vector<double> z = standardNormals(119);
    std::vector<double> y = {1000.0};
    for (int k = 0; k < 119; ++k) y.push_back(y.back() + d + (k < 60 ? 1.0 : 3.0) * z[k]);
    return y;
}

}  // namespace

// Weighted for a change of variance, a differenced output keeps a drift of
// strong evidence (t near 7), which a flat forecast would lose, and drops a
// weak one (t near 1).
TEST_F(VarianceStage, WeightedDifferencedOutputKeepsOnlyAStrongDrift) {
    struct Case {
        double d;
        int iconst;
    };
    for (const Case& k : {Case{-0.3, 0}, Case{-2.0, 1}}) {
        loadValues(driftingWithVarianceChange(k.d), 1, differencedWithConstant);
        varianceTestStage();
        ASSERT_EQ(IRETC, 0) << k.d;
        EXPECT_EQ(VCH.IGLS, 1) << k.d;
        EXPECT_EQ(MODTAB.ICONST, k.iconst) << k.d;
        if (k.iconst == 1) {
            EXPECT_NEAR(MODTAB.CONST, k.d, 0.5) << k.d;
        }
        io::closeAll();
    }
}

namespace {

// 156 monthly values whose seasonal difference (after a regular one when
// regular is 1) is (1 - theta B^12) (1 - phi B^12)^-1 a, a the last 156 of
// `draws` normal draws.
std::vector<double> seasonalSeries(int regular, double phi, double theta, int draws = 156) {
    std::vector<double> a = standardNormals(draws);
    a.erase(a.begin(), a.end() - 156);
    std::vector<double> w(a.size()), v(a.size()), y(a.size());
    for (std::size_t t = 0; t < a.size(); ++t) {
        w[t] = a[t] + (t >= 12 ? phi * w[t - 12] - theta * a[t - 12] : 0.0);
        v[t] = w[t] + (regular == 1 && t >= 1 ? v[t - 1] : 0.0);
        y[t] = v[t] + (t >= 12 ? y[t - 12] : 200.0);
    }
    return y;
}

int regularDifferenceOfCase = 1;

// The seasonal difference (and the regular one of the case) with an AR
// factor of coefficient phi at lag 12, none for phi 0.
void seasonallyDifferenced(double phi) {
    setAr1WithConstant(phi, 0.0);
    MODTAB.ICONST = 0;
    MODTAB.LAGS(1, 1) = 12;
    MODTAB.NDIF(1) = 1 + regularDifferenceOfCase;
    MODTAB.LDIF(1, 1) = 1;
    MODTAB.LDIF(MODTAB.NDIF(1), 1) = 12;
}
void seasonalArModel() { seasonallyDifferenced(-0.3); }
void noSeasonalFactor() { seasonallyDifferenced(0.0); }

}  // namespace

// Seasonally differenced, with or without the regular difference, a negative
// seasonal AR is the seasonal MA (0.8 in the data) it stands for and becomes
// that factor; a positive seasonal AR (0.5 in the data) keeps its AR factor.
TEST_F(VarianceStage, NegativeSeasonalArAfterTheSeasonalDifferenceBecomesSeasonalMa) {
    struct Case {
        int regular;
        double phi;  // the seasonal AR of the data (0: a seasonal MA of 0.8)
        bool ma;     // the final model's seasonal factor is an MA
    };
    for (const Case& k : {Case{1, 0.0, true}, Case{0, 0.0, true}, Case{1, 0.5, false}, Case{0, 0.5, false}}) {
        regularDifferenceOfCase = k.regular;
        loadValues(seasonalSeries(k.regular, k.phi, k.phi == 0.0 ? 0.8 : 0.0), 12, seasonalArModel);
        OPT.OPTINT(opt::VARIANCE_TEST) = 0;
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;
        IRIDA("STARTMOD.123");
        varianceStage();
        ASSERT_EQ(IRETC, 0) << k.regular << " " << k.phi;
        EXPECT_EQ(MODTAB.NFAC(2, 1), k.ma ? 1 : 0) << k.regular << " " << k.phi;
        EXPECT_EQ(MODTAB.NFAC(1, 1), k.ma ? 0 : 1) << k.regular << " " << k.phi;
        EXPECT_EQ(MODTAB.LAGS(1, 1), 12) << k.regular << " " << k.phi;
        if (k.ma) {
            EXPECT_NEAR(MODTAB.COEF(1, 1), 0.8, 0.15);
        } else {
            EXPECT_GT(MODTAB.COEF(1, 1), 0.2) << k.regular << " " << k.phi;
        }
        io::closeAll();
    }
}

// Seasonally differenced without a seasonal factor, data with a seasonal MA
// of 0.8 get that factor, unless the run forbids seasonal terms; data without
// one stay without it, the added factor failing the necessity test (the first
// 156 draws have a lag-12 correlation of about -0.2, one of the 5 % that would
// keep it: the next draws are used).
TEST_F(VarianceStage, SeasonalMaIsAddedToASeasonalDifferenceWhenItIsNeeded) {
    struct Case {
        int regular;
        double theta;    // the seasonal MA of the data
        bool forbidden;  // the run forbids seasonal terms
    };
    for (const Case& k : {Case{1, 0.8, false}, Case{0, 0.8, false}, Case{1, 0.0, false}, Case{0, 0.0, false},
                          Case{1, 0.8, true}}) {
        regularDifferenceOfCase = k.regular;
        loadValues(seasonalSeries(k.regular, 0.0, k.theta, 312), 12, noSeasonalFactor);
        MLP.necessityAtStart = 1;  // as a run that tests necessity leaves it
        OPT.OPTINT(opt::VARIANCE_TEST) = 0;
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;
        TRG.ITRIGGER(TRIG_NOSEASAR) = k.forbidden ? 1 : 0;
        IRIDA("STARTMOD.123");
        varianceStage();
        ASSERT_EQ(IRETC, 0) << k.regular << " " << k.theta;
        EXPECT_EQ(MODTAB.NFAC(1, 1), 0) << k.regular << " " << k.theta;
        const bool added = k.theta > 0.0 && !k.forbidden;
        EXPECT_EQ(MODTAB.NFAC(2, 1), added ? 1 : 0) << k.regular << " " << k.theta;
        if (added) {
            EXPECT_EQ(MODTAB.LAGS(1, 1), 12) << k.regular;
            EXPECT_NEAR(MODTAB.COEF(1, 1), k.theta, 0.15) << k.regular;
        }
        io::closeAll();
    }
}

namespace {

// 156 monthly values about 500: a fixed pattern of amplitude `pattern` (a
// year's cosine) plus noise that is AR(1) 0.5 at lag 1 and AR(1) `phi` at
// lag 12, a the last 156 of 312 normal draws.
std::vector<double> patternBesideNoise(double pattern, double phi) {
    std::vector<double> a = standardNormals(312);
    a.erase(a.begin(), a.end() - 156);
    std::vector<double> u(a.size()), w(a.size()), y(a.size());
    for (std::size_t t = 0; t < a.size(); ++t) {
        u[t] = a[t] + (t >= 12 ? phi * u[t - 12] : 0.0);
        w[t] = u[t] + (t >= 1 ? 0.5 * w[t - 1] : 0.0);
        y[t] = 500.0 + pattern * std::cos(2.0 * M_PI * static_cast<double>(t % 12) / 12.0) + w[t];
    }
    return y;
}

// Not differenced: AR(1) 0.5 at lag 1, a seasonal AR factor of 0.4 and the
// constant of a mean of 500, 500 (1 - 0.5) (1 - 0.4).
void seasonalArBesideAr1() {
    setAr1WithConstant(0.5, 150.0);
    MODTAB.NFAC(1, 1) = 2;
    MODTAB.NCOF(2, 1) = 1;
    MODTAB.LAGS(2, 1) = 12;
    MODTAB.COEF(2, 1) = 0.4;
}

bool differencedAtTwelve() {
    for (int k = 1; k <= MODTAB.NDIF(1); ++k)
        if (MODTAB.LDIF(k, 1) == 12) return true;
    return false;
}

// The final model's seasonal term: the seasonal difference with one seasonal
// MA above the floor and no constant, or no MA factor where the model stays.
void expectSeasonalTerm(bool differenced, double floor, const std::string& label) {
    EXPECT_EQ(differencedAtTwelve(), differenced) << label;
    EXPECT_EQ(regularDifferences(), 0) << label;
    if (!differenced) {
        EXPECT_EQ(MODTAB.NFAC(2, 1), 0) << label;
        return;
    }
    EXPECT_EQ(MODTAB.ICONST, 0) << label;
    ASSERT_EQ(MODTAB.NFAC(2, 1), 1) << label;
    const int pos = coefficientsOf(1);
    EXPECT_EQ(MODTAB.LAGS(pos, 1), 12) << label;
    EXPECT_GT(MODTAB.COEF(pos, 1), floor) << label;
}

}  // namespace

// A fixed pattern beside noise leaves a seasonal AR well below 1, whose
// forecasts lose the pattern within two years; the final model takes the
// seasonal difference and its seasonal MA (near 1: a pattern that does not
// change) in its place and drops the constant. About a level, a pattern
// whose seasonal strength passes 0.4 takes it even where the seasonal MA
// near 1 fits worse over nine or ten years (amplitude 1 or 1.2 over 108 or
// 120 values: the AR stayed); a weaker one (amplitude 0.8 over 108 values,
// strength 0.34) takes it only when it fits at least as well. A pattern
// that fades (a true seasonal AR of 0.5, no fixed part) keeps the AR
// factor, as do a tournament trial and a run that forbids seasonal terms.
TEST_F(VarianceStage, SeasonalArOfAFixedPatternBecomesTheSeasonalDifference) {
    struct Case {
        double pattern, phi;  // the data
        int n;                // its last n values
        bool trial, forbidden;
        bool differenced;
        double ma;  // the seasonal MA's estimate exceeds it (fewer years pull it further from 1)
    };
    const Case cases[] = {
        {2.0, 0.0, 156, false, false, true, 0.7},  {1.0, 0.0, 108, false, false, true, 0.5},
        {1.0, 0.0, 120, false, false, true, 0.5},  {1.2, 0.0, 108, false, false, true, 0.5},
        {0.8, 0.0, 108, false, false, false, 0.0}, {0.0, 0.5, 156, false, false, false, 0.0},
        {2.0, 0.0, 156, true, false, false, 0.0},  {2.0, 0.0, 156, false, true, false, 0.0},
    };
    for (const Case& c : cases) {
        std::vector<double> y = patternBesideNoise(c.pattern, c.phi);
        y.erase(y.begin(), y.end() - c.n);
        loadValues(y, 12, seasonalArBesideAr1);
        TRG.ITRIGGER(TRIG_NOSEASAR) = c.forbidden ? 1 : 0;
        finalChecksWithoutVarianceTest(c.trial);
        const std::string label = std::to_string(c.pattern) + " " + std::to_string(c.phi) + " n" +
                                  std::to_string(c.n) + (c.trial ? " trial" : "") +
                                  (c.forbidden ? " forbidden" : "");
        ASSERT_EQ(IRETC, 0) << label;
        expectSeasonalTerm(c.differenced, c.ma, label);
        io::closeAll();
    }
}

namespace {

// Not differenced, no seasonal term: AR(1) 0.5 at lag 1 and the constant of
// a mean of 500.
void ar1AboutALevel() { setAr1WithConstant(0.5, 250.0); }

}  // namespace

// A level model that holds no seasonal term for a series whose stable
// pattern passes the strength bound takes the seasonal difference and its
// seasonal MA, when the series spans six years or more: noise alone shows a
// strength of about 1 / (years - 1), half the bound at six years. A series
// of five years whose strength (0.52) passes the bound but not the F test,
// or one without a pattern, keeps its model.
TEST_F(VarianceStage, StablePatternWithoutASeasonalTermTakesTheSeasonalDifference) {
    struct Case {
        double pattern;
        int n;
        bool differenced;
    };
    const Case cases[] = {{1.5, 108, true}, {2.0, 72, true}, {1.4, 60, false}, {0.0, 108, false}};
    for (const Case& c : cases) {
        std::vector<double> y = patternBesideNoise(c.pattern, 0.0);
        y.erase(y.begin(), y.end() - c.n);
        loadValues(y, 12, ar1AboutALevel);
        finalChecksWithoutVarianceTest(false);
        const std::string label = std::to_string(c.pattern) + " n" + std::to_string(c.n);
        ASSERT_EQ(IRETC, 0) << label;
        expectSeasonalTerm(c.differenced, 0.3, label);
        io::closeAll();
    }
}

namespace {

// n values of a random walk of unit shocks beside a fixed pattern of the
// given amplitude and period.
std::vector<double> walkBesidePattern(double pattern, int period, int n) {
    const std::vector<double> a = standardNormals(n);
    std::vector<double> y;
    double level = 500.0;
    for (int t = 0; t < n; ++t) {
        level += a[static_cast<std::size_t>(t)];
        y.push_back(level + pattern * std::cos(2.0 * M_PI * static_cast<double>(t % period) / period));
    }
    return y;
}

// Once differenced, white noise.
void walkModel() {
    setAr1WithConstant(0.0, 0.0);
    MODTAB.ICONST = 0;
    MODTAB.NDIF(1) = 1;
    MODTAB.LDIF(1, 1) = 1;
}

}  // namespace

// A walk that holds no seasonal term for a monthly series whose pattern the
// F test of its strength finds (amplitude 2 over nine years) takes the
// seasonal difference and its seasonal MA, which fits better. The walk
// alone, four years of a pattern of amplitude 1.5 (a strength of 0.67, above
// the fixed bound, that four years do not establish), quarterly data and a
// tournament trial keep the model.
TEST_F(VarianceStage, SignificantPatternBesideAWalkTakesTheSeasonalDifference) {
    struct Case {
        double pattern;
        int period, n;
        bool trial;
        bool differenced;
    };
    const Case cases[] = {{2.0, 12, 108, false, true}, {0.0, 12, 108, false, false}, {1.5, 12, 48, false, false},
                          {2.0, 4, 108, false, false}, {2.0, 12, 108, true, false}};
    for (const Case& c : cases) {
        const std::vector<double> y = walkBesidePattern(c.pattern, c.period, c.n);
        loadValues(y, c.period, walkModel);
        finalChecksWithoutVarianceTest(c.trial);
        const std::string label = std::to_string(c.pattern) + " period " + std::to_string(c.period) + " n" +
                                  std::to_string(c.n) + (c.trial ? " trial" : "");
        ASSERT_EQ(IRETC, 0) << label;
        bool seasonal = false;
        for (int k = 1; k <= MODTAB.NDIF(1); ++k) seasonal = seasonal || MODTAB.LDIF(k, 1) == c.period;
        EXPECT_EQ(seasonal, c.differenced) << label;
        EXPECT_EQ(regularDifferences(), 1) << label;
        io::closeAll();
    }
}

// The seasonal MA of the difference starts from zero shocks, so its first
// years' residuals carry the pattern it has yet to learn; counted as misfit,
// they left a walk beside a pattern the F test finds (amplitude 1 to 1.4
// over six to nine years), and five years of a level beside one of
// amplitude 2, without the seasonal term. Taken out of the squares
// (outputStartUpSquares), the difference fits better and stays; a pattern
// the test does not find leaves the model as it was.
TEST_F(VarianceStage, PatternTheFTestFindsTakesTheDifferenceThoughItsMaStartsFromNothing) {
    struct Case {
        bool walk;
        double pattern;
        int n;
        bool differenced;
    };
    const Case cases[] = {{true, 1.0, 108, true}, {true, 1.2, 72, true},   {true, 1.4, 60, true},
                          {false, 2.0, 60, true}, {true, 0.6, 108, false}, {false, 0.6, 108, false}};
    for (const Case& c : cases) {
        std::vector<double> y;
        if (c.walk) {
            y = walkBesidePattern(c.pattern, 12, c.n);
        } else {
            y = patternBesideNoise(c.pattern, 0.0);
            y.erase(y.begin(), y.end() - c.n);
        }
        loadValues(y, 12, c.walk ? walkModel : ar1AboutALevel);
        finalChecksWithoutVarianceTest(false);
        const std::string label = std::string(c.walk ? "walk " : "level ") + std::to_string(c.pattern) + " n" +
                                  std::to_string(c.n);
        ASSERT_EQ(IRETC, 0) << label;
        EXPECT_EQ(differencedAtTwelve(), c.differenced) << label;
        EXPECT_EQ(regularDifferences(), c.walk ? 1 : 0) << label;
        io::closeAll();
    }
}

namespace {

// The walk model beside a seasonal pulse from observation 2: the pattern's
// second month taken as a dummy before the seasonal difference came.
void walkBesideFirstYearSeasonalPulse() {
    walkModel();
    BDDDET(0, 2, 1.0, INT_SEASONAL_PULSE);
}

}  // namespace

// The seasonal difference the pattern takes wipes out that seasonal pulse:
// its differenced column is zero over the fitted span (it was kept, at an
// estimate of 1e15). The final model drops it and says so.
TEST_F(VarianceStage, SeasonalDifferenceDropsTheFirstYearSeasonalPulseItWipesOut) {
    std::vector<double> y = walkBesidePattern(2.0, 12, 108);
    for (std::size_t t = 1; t < y.size(); t += 12) y[t] += 3.0;
    loadValues(y, 12, walkBesideFirstYearSeasonalPulse);
    ASSERT_EQ(SER.NSERIE, 2);
    finalChecksWithoutVarianceTest(false);
    ASSERT_EQ(IRETC, 0);
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    bool seasonal = false;
    for (int k = 1; k <= MODTAB.NDIF(o); ++k) seasonal = seasonal || MODTAB.LDIF(k, o) == 12;
    EXPECT_TRUE(seasonal);
    EXPECT_EQ(SER.NSERIE, 1);
    EXPECT_NE(report().find("(B18>DELETING INTERVENTION SERIES I~S00002SALES"), std::string::npos);
}

namespace {

// 80 annual values whose second differences follow a_t - theta a_{t-1}, or
// for ar < 0 an AR(1) in its place: a slope that drifts slowly (a local
// linear trend) for theta 0.85, a fixed drift for theta 1.
std::vector<double> twiceIntegrated(double theta, double ar) {
    const std::vector<double> a = standardNormals(79);
    std::vector<double> y = {100.0, 101.0};
    double w = 0.0;
    for (int k = 1; k < 79; ++k) {
        w = ar != 0.0 ? ar * w + a[k] : a[k] - theta * a[k - 1];
        y.push_back(2.0 * y.back() - y[y.size() - 2] + w);
    }
    return y;
}

std::vector<double> negativeStart;
void twiceDifferencedNegativeAr() {
    setAr1WithConstant(0.0, 0.0);
    MODTAB.ICONST = 0;
    MODTAB.NDIF(1) = 2;
    MODTAB.LDIF(1, 1) = MODTAB.LDIF(2, 1) = 1;
    const int p = static_cast<int>(negativeStart.size());
    MODTAB.NFAC(1, 1) = p > 0 ? 1 : 0;
    MODTAB.NCOF(1, 1) = p;
    for (int k = 1; k <= p; ++k) {
        MODTAB.LAGS(k, 1) = k;
        MODTAB.COEF(k, 1) = negativeStart[static_cast<std::size_t>(k - 1)];
    }
}

}  // namespace

// Twice differenced, a slowly drifting slope leaves an MA(1) near but inside
// 1; the identified AR of negative coefficients (or none) stands in for it
// with weights that sum to several times 1 - theta, and let the slope, and
// the limits, wander that much faster. The final model takes the MA factor
// when it fits at least as well and is needed (a fixed drift takes it near
// 1: a drift's forecasts, nearly a walk's limits); a true AR of the second
// differences keeps its factor, and a tournament trial keeps the form it
// was given.
TEST_F(VarianceStage, TwiceDifferencedNegativeArBecomesTheMovingAverage) {
    struct Case {
        double theta, ar;
        std::vector<double> start;
        bool trial;
        int arFactors, maFactors;
    };
    const Case cases[] = {
        {0.85, 0.0, {-0.7, -0.5, -0.25}, false, 0, 1},
        {0.85, 0.0, {}, false, 0, 1},
        {0.85, 0.0, {-0.7, -0.5, -0.25}, true, 1, 0},
        {0.0, -0.6, {-0.6}, false, 1, 0},
        {1.0, 0.0, {-0.7, -0.5, -0.25}, false, 0, 1},
    };
    for (const Case& c : cases) {
        negativeStart = c.start;
        loadValues(twiceIntegrated(c.theta, c.ar), 1, twiceDifferencedNegativeAr);
        finalChecksWithoutVarianceTest(c.trial);
        ASSERT_EQ(IRETC, 0) << c.theta << c.ar << c.trial;
        EXPECT_EQ(MODTAB.NDIF(1), 2) << c.theta << c.ar << c.trial;
        EXPECT_EQ(MODTAB.NFAC(1, 1), c.arFactors) << c.theta << c.ar << c.start.size() << c.trial;
        EXPECT_EQ(MODTAB.NFAC(2, 1), c.maFactors) << c.theta << c.ar << c.start.size() << c.trial;
        if (c.maFactors == 1) {
            EXPECT_EQ(MODTAB.LAGS(1, 1), 1);
            EXPECT_NEAR(MODTAB.COEF(1, 1), c.theta, 0.1) << c.start.size();
        }
        io::closeAll();
    }
}

namespace {

// 144 monthly values whose first differences (and seasonal ones, for sma
// above 0) are (1 - theta B)(1 - sma B^12) a, or for ar < 0 an AR(1) of the
// first differences: a level that moves slowly under much noise for theta 0.8.
// A shock of `start` deviations moves the second value.
std::vector<double> onceIntegrated(double theta, double ar, double sma, double start = 0.0) {
    const std::vector<double> a = standardNormals(144);
    std::vector<double> w(a.size()), v(a.size()), y(a.size());
    for (std::size_t t = 0; t < a.size(); ++t) {
        if (ar != 0.0) {
            w[t] = a[t] + (t >= 1 ? ar * w[t - 1] : 0.0);
        } else {
            const double lagOne = t >= 1 ? a[t - 1] : 0.0, lagSeason = t >= 12 ? a[t - 12] : 0.0;
            w[t] = a[t] - theta * lagOne - sma * lagSeason + (t >= 13 ? theta * sma * a[t - 13] : 0.0);
        }
        if (t == 1) w[t] += start;
        v[t] = w[t] + (sma > 0.0 && t >= 12 ? v[t - 12] : 0.0);
        y[t] = v[t] + (t >= 1 ? y[t - 1] : 200.0);
    }
    return y;
}

// The identified form of a case: the AR factor at lags 1.. with these
// coefficients, beside a seasonal factor at lag 12 (an MA factor after the
// seasonal difference, or an AR factor of the differences) when seasonal,
// or beside its twin (a second factor of its first coefficient alone, as
// the sufficiency stage adds one) when twin.
struct OnceDifferencedStart {
    std::vector<double> ar;
    double seasonal = 0.0;
    bool seasonalMa = false;
    bool twin = false;
};
OnceDifferencedStart onceStart;
void onceDifferencedNegativeAr() {
    setAr1WithConstant(0.0, 0.0);
    MODTAB.ICONST = 0;
    MODTAB.NDIF(1) = onceStart.seasonalMa ? 2 : 1;
    MODTAB.LDIF(1, 1) = 1;
    MODTAB.LDIF(2, 1) = 12;
    const int p = static_cast<int>(onceStart.ar.size());
    const bool seasonal = onceStart.seasonal != 0.0;
    MODTAB.NFAC(1, 1) = 1 + (seasonal && !onceStart.seasonalMa ? 1 : 0);
    MODTAB.NFAC(2, 1) = seasonal && onceStart.seasonalMa ? 1 : 0;
    MODTAB.NCOF(1, 1) = p;
    MODTAB.NCOF(2, 1) = seasonal ? 1 : 0;
    for (int k = 1; k <= p; ++k) {
        MODTAB.LAGS(k, 1) = k;
        MODTAB.COEF(k, 1) = onceStart.ar[static_cast<std::size_t>(k - 1)];
    }
    MODTAB.LAGS(p + 1, 1) = 12;
    MODTAB.COEF(p + 1, 1) = onceStart.seasonal;
    if (onceStart.twin) {
        MODTAB.NFAC(1, 1) = 2;
        MODTAB.NCOF(2, 1) = 1;
        MODTAB.LAGS(p + 1, 1) = 1;
        MODTAB.COEF(p + 1, 1) = onceStart.ar[0];
    }
}

}  // namespace

// Differenced once, a level that moves slowly under much noise leaves an
// MA(1) near but inside 1; an AR of negative coefficients stands in for it,
// and its forecasts follow the last values. The final model takes the MA
// factor when it fits at least as well and is needed, also beside the
// seasonal MA of a seasonal difference, and also when a shock moves the
// second value: the AR's residuals start after it, and the MA's are weighed
// over the AR's periods (the shock pulls the MA's estimate down). A true AR
// of the differences keeps its factor, as do a seasonal AR beside it and a
// tournament trial. Twin factors at lag 1 (whose coefficients cannot be told
// apart) give way to the MA as one AR does.
TEST_F(VarianceStage, OnceDifferencedNegativeArBecomesTheMovingAverage) {
    struct Case {
        double theta, ar, sma, shock;  // the data
        OnceDifferencedStart start;
        bool trial;
        int arFactors, maFactors;
        double tolerance = 0.1;  // of the MA's estimate
    };
    const Case cases[] = {
        {0.8, 0.0, 0.0, 0.0, {{-0.6, -0.3}}, false, 0, 1},
        {0.8, 0.0, 0.0, 6.0, {{-0.6, -0.3}}, false, 0, 1, 0.3},
        {0.8, 0.0, 0.0, 0.0, {{-0.6, -0.3}}, true, 1, 0},
        {0.8, 0.0, 0.6, 0.0, {{-0.6}, 0.5, true}, false, 0, 2},
        {0.8, 0.0, 0.0, 0.0, {{-0.6, -0.3}, 0.2, false}, false, 2, 0},
        {0.8, 0.0, 0.0, 0.0, {{-0.3}, 0.0, false, true}, false, 0, 1},
        {0.0, -0.6, 0.0, 0.0, {{-0.6}}, false, 1, 0},
    };
    for (const Case& c : cases) {
        onceStart = c.start;
        loadValues(onceIntegrated(c.theta, c.ar, c.sma, c.shock), 12, onceDifferencedNegativeAr);
        finalChecksWithoutVarianceTest(c.trial);
        const std::string label = std::to_string(c.theta) + " " + std::to_string(c.ar) + " " +
                                  std::to_string(c.sma) + " " + std::to_string(c.shock) + " " +
                                  std::to_string(c.start.seasonal) + (c.start.twin ? " twin" : "") +
                                  (c.trial ? " trial" : "");
        ASSERT_EQ(IRETC, 0) << label;
        EXPECT_EQ(regularDifferences(), 1) << label;
        EXPECT_EQ(MODTAB.NFAC(1, 1), c.arFactors) << label;
        EXPECT_EQ(MODTAB.NFAC(2, 1), c.maFactors) << label;
        if (c.arFactors == 0) {
            const LagOneTerm ma = lagOneMovingAverage();
            EXPECT_NEAR(ma.coef, c.theta, c.tolerance) << label;
        }
        io::closeAll();
    }
}

namespace {

// 300 values about 100 of (1 - phi1 B - phi2 B^2) w = (1 - theta B) a, after
// a burn-in of 100.
std::vector<double> stationaryArma(double phi1, double phi2, double theta, unsigned seed = 12345u) {
    const std::vector<double> a = standardNormals(400, seed);
    std::vector<double> w(a.size(), 0.0), y;
    for (std::size_t t = 2; t < a.size(); ++t) {
        w[t] = phi1 * w[t - 1] + phi2 * w[t - 2] + a[t] - theta * a[t - 1];
        if (t >= 100) y.push_back(100.0 + w[t]);
    }
    return y;
}

// The identified form: an AR factor at lags 1.. with these coefficients and
// a constant of the series' mean times 1 - their sum (its intercept).
std::vector<double> levelStart;
void levelAr() {
    double sum = 0.0;
    for (double c : levelStart) sum += c;
    setAr1WithConstant(levelStart[0], 100.0 * (1.0 - sum));
    MODTAB.NCOF(1, 1) = static_cast<int>(levelStart.size());
    for (std::size_t k = 1; k <= levelStart.size(); ++k) {
        MODTAB.LAGS(static_cast<int>(k), 1) = static_cast<int>(k);
        MODTAB.COEF(static_cast<int>(k), 1) = levelStart[k - 1];
    }
}

}  // namespace

// Undifferenced, an MA(1) or ARMA(1,1) is identified as a short AR (the
// form search tries moving averages only for differenced outputs). The
// final model takes the MA(1), else the ARMA(1,1), when it fits at least
// as well with no more parameters and its terms are needed; a true AR(2)
// keeps its factor, as do an AR(1) (even of MA(1) data) and a tournament
// trial.
TEST_F(VarianceStage, ShortArOfALevelBecomesTheMovingAverageItStandsFor) {
    struct Case {
        double phi1, phi2, theta;  // the data
        std::vector<double> start;
        bool trial;
        int arCoefficients, maFactors;  // of the final model
    };
    const Case cases[] = {
        {0.0, 0.0, 0.5, {-0.5, -0.25, -0.12}, false, 0, 1},
        {0.0, 0.0, 0.5, {-0.5, -0.25}, true, 2, 0},
        {0.7, 0.0, -0.4, {1.1, -0.44}, false, 1, 1},
        {0.7, 0.0, -0.4, {1.1, -0.44, 0.18}, false, 1, 1},
        {1.0, -0.5, 0.0, {1.0, -0.5}, false, 2, 0},
        {0.0, 0.0, 0.5, {-0.5}, false, 1, 0},
    };
    for (const Case& c : cases) {
        levelStart = c.start;
        loadValues(stationaryArma(c.phi1, c.phi2, c.theta), 1, levelAr);
        finalChecksWithoutVarianceTest(c.trial);
        const std::string label = std::to_string(c.phi1) + " " + std::to_string(c.phi2) + " " +
                                  std::to_string(c.theta) + " p " + std::to_string(c.start.size()) +
                                  (c.trial ? " trial" : "");
        ASSERT_EQ(IRETC, 0) << label;
        EXPECT_EQ(MODTAB.NDIF(1), 0) << label;
        EXPECT_EQ(MODTAB.NFAC(1, 1) == 0 ? 0 : MODTAB.NCOF(1, 1), c.arCoefficients) << label;
        EXPECT_EQ(MODTAB.NFAC(2, 1), c.maFactors) << label;
        if (c.maFactors == 1) {
            EXPECT_NEAR(lagOneMovingAverage().coef, c.theta, 0.1) << label;
            if (c.arCoefficients == 1) {
                EXPECT_NEAR(lagOneAutoregression().coef, c.phi1, 0.1) << label;
            }
        }
        io::closeAll();
    }
}

// Over ten series of each truth: an AR(2) identified for MA(1) data gives
// way to the MA(1) in most, and a true AR(2) keeps its factor in all but
// the odd one (the MA(1) must fit it as well with one parameter fewer).
TEST_F(VarianceStage, ShortArOfALevelGivesWayToTheMovingAverageOnlyForMaData) {
    struct Case {
        double phi1, phi2, theta;
        std::vector<double> start;
        int fewest, most;  // of the ten that end with the MA(1)
    };
    const Case cases[] = {
        {0.0, 0.0, 0.5, {-0.5, -0.25}, 7, 10},
        {1.0, -0.5, 0.0, {1.0, -0.5}, 0, 1},
    };
    for (const Case& c : cases) {
        int swapped = 0;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            levelStart = c.start;
            loadValues(stationaryArma(c.phi1, c.phi2, c.theta, seed), 1, levelAr);
            finalChecksWithoutVarianceTest(false);
            ASSERT_EQ(IRETC, 0) << seed;
            swapped += MODTAB.NFAC(1, 1) == 0 && MODTAB.NFAC(2, 1) == 1 ? 1 : 0;
            io::closeAll();
        }
        EXPECT_GE(swapped, c.fewest) << c.phi1 << " " << c.theta;
        EXPECT_LE(swapped, c.most) << c.phi1 << " " << c.theta;
    }
}

namespace {

// 156 monthly values whose seasonal difference is
// (1 - 0.6 B^12) (1 - phi B)^-1 a: at phi 1 a yearly change that wanders.
std::vector<double> yearlyChangeSeries(double phi) {
    std::vector<double> a = standardNormals(156);
    std::vector<double> w(a.size()), y(a.size());
    for (std::size_t t = 0; t < a.size(); ++t) {
        w[t] = a[t] - (t >= 12 ? 0.6 * a[t - 12] : 0.0) + (t >= 1 ? phi * w[t - 1] : 0.0);
        y[t] = w[t] + (t >= 12 ? y[t - 12] : 200.0);
    }
    return y;
}

// The seasonal difference alone, AR(1) phi at lag 1 (none for 0) and a
// seasonal MA of 0.5, no constant.
void seasonalMaBesideAr1(double phi) {
    setAr1WithConstant(phi, 0.0);
    MODTAB.ICONST = 0;
    MODTAB.NDIF(1) = 1;
    MODTAB.LDIF(1, 1) = 12;
    MODTAB.NFAC(2, 1) = 1;
    const int ma = MODTAB.NFAC(1, 1) + 1;
    MODTAB.NCOF(ma, 1) = 1;
    MODTAB.LAGS(ma, 1) = 12;
    MODTAB.COEF(ma, 1) = 0.5;
}
void ar1BesideSeasonalMa() { seasonalMaBesideAr1(0.5); }
void seasonalMaOnly() { seasonalMaBesideAr1(0.0); }

}  // namespace

// After the seasonal difference, an AR(1) the Dickey-Fuller t does not tell
// from 1 (a wandering yearly change in the data) becomes the regular
// difference, the seasonal MA staying; a stationary AR(1) of 0.5 stays, and
// so does the near-unit AR of a run that forbids differencing.
TEST_F(VarianceStage, NearUnitAr1AfterTheSeasonalDifferenceBecomesTheRegularDifference) {
    struct Case {
        double phi;        // the lag-1 AR of the seasonal difference in the data
        bool noDiff;       // the run forbids differencing
        bool differenced;  // the final model differences at lag 1 too
    };
    for (const Case& k : {Case{1.0, false, true}, Case{0.5, false, false}, Case{1.0, true, false}}) {
        loadValues(yearlyChangeSeries(k.phi), 12, ar1BesideSeasonalMa);
        OPT.OPTINT(opt::VARIANCE_TEST) = 0;
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;
        TRG.ITRIGGER(TRIG_NODIF) = k.noDiff ? 1 : 0;
        IRIDA("STARTMOD.123");
        varianceStage();
        ASSERT_EQ(IRETC, 0) << k.phi;
        EXPECT_EQ(MODTAB.NDIF(1), k.differenced ? 2 : 1) << k.phi;
        EXPECT_EQ(MODTAB.NFAC(1, 1), k.differenced ? 0 : 1) << k.phi;
        EXPECT_EQ(MODTAB.NFAC(2, 1), 1) << k.phi;
        EXPECT_EQ(MODTAB.LAGS(coefficientsOf(1), 1), 12) << k.phi;
        if (!k.differenced) {
            EXPECT_NEAR(MODTAB.COEF(1, 1), k.phi, 0.15) << k.phi;
        }
        io::closeAll();
    }
}

// The seasonal difference alone, with its seasonal MA and no term at lag 1,
// of data whose yearly changes persist (AR(1) of 0.5 or 0.7 at lag 1 beside
// a seasonal MA of 0.6) takes the AR factor at lag 1, near the data's; data
// without that persistence and a tournament trial keep the model without it.
TEST_F(VarianceStage, PersistentYearlyChangesTakeTheLagOneAr) {
    struct Case {
        double persistence;
        bool trial;
        bool added;
    };
    const Case cases[] = {{0.5, false, true}, {0.7, false, true}, {0.0, false, false}, {0.5, true, false}};
    for (const Case& c : cases) {
        loadValues(yearlyChangeSeries(c.persistence), 12, seasonalMaOnly);
        finalChecksWithoutVarianceTest(c.trial);
        const std::string label = std::to_string(c.persistence) + (c.trial ? " trial" : "");
        ASSERT_EQ(IRETC, 0) << label;
        EXPECT_EQ(regularDifferences(), 0) << label;
        EXPECT_TRUE(differencedAtTwelve()) << label;
        ASSERT_EQ(MODTAB.NFAC(1, 1), c.added ? 1 : 0) << label;
        if (c.added) {
            EXPECT_EQ(MODTAB.LAGS(1, 1), 1) << label;
            EXPECT_NEAR(MODTAB.COEF(1, 1), c.persistence, 0.15) << label;
        }
        io::closeAll();
    }
}

namespace {

// Differenced once without a constant: an AR(1) of the differences beside
// an MA(1). While both are in the model every estimation returns them as
// 0.1 and 1.05 (the MA's root inside the unit circle), so that only the
// final checks' repair can end the MA; the AR alone is estimated freely.
void ar1BesideNonInvertibleMa() {
    setAr1WithConstant(0.1, 0.0);
    MODTAB.ICONST = 0;
    MODTAB.NDIF(1) = 1;
    MODTAB.LDIF(1, 1) = 1;
    MODTAB.NFAC(2, 1) = 1;
    MODTAB.NCOF(2, 1) = 1;
    MODTAB.LAGS(2, 1) = 1;
    MODTAB.COEF(2, 1) = 0.5;
}
void forceNonInvertibleMa(int&) {
    if (MODTAB.NFAC(1, 1) != 1 || MODTAB.NFAC(2, 1) != 1) return;
    MODTAB.COEF(1, 1) = 0.1;
    MODTAB.COEF(2, 1) = 1.05;
}

}  // namespace

// The repaired model is a new one, and the necessity test judges it anew,
// with or without a constant: once the MA factor has left, the AR(1) of a
// random walk's differences goes, and a true AR(1) of 0.6 stays.
TEST_F(VarianceStage, NecessityJudgesTheModelTheRootRepairLeaves) {
    struct Case {
        double phi;  // the lag-1 AR of the differences in the data
        int arFactors;
    };
    for (const Case& k : {Case{0.0, 0}, Case{0.6, 1}}) {
        // onceIntegrated takes an AR of 0 for an MA of its theta: theta 0 is white noise.
        loadValues(onceIntegrated(0.0, k.phi, 0.0), 12, ar1BesideNonInvertibleMa);
        MLP.necessityAtStart = 1;  // as a run that tests necessity leaves it
        MLP.afterEstimation = forceNonInvertibleMa;
        finalChecksWithoutVarianceTest(false);
        MLP.afterEstimation = nullptr;
        ASSERT_EQ(IRETC, 0) << k.phi;
        EXPECT_EQ(regularDifferences(), 1) << k.phi;
        EXPECT_EQ(MODTAB.ICONST, 0) << k.phi;
        EXPECT_EQ(MODTAB.NFAC(2, 1), 0) << k.phi;
        EXPECT_EQ(MODTAB.NFAC(1, 1), k.arFactors) << k.phi;
        if (k.arFactors == 1) {
            EXPECT_NEAR(MODTAB.COEF(1, 1), k.phi, 0.15) << k.phi;
        }
        io::closeAll();
    }
}

namespace {

constexpr int kShiftAt = 73;

// 144 monthly values about 200 that step up by `shift` deviations at
// kShiftAt: white noise about each level, or for theta above 0 an IMA(1,1)
// (a level that moves slowly under much noise).
std::vector<double> steppedLevel(double theta, double shift) {
    std::vector<double> y = theta > 0.0 ? onceIntegrated(theta, 0.0, 0.0) : standardNormals(144);
    for (std::size_t t = 0; t < y.size(); ++t) y[t] += (theta > 0.0 ? 0.0 : 200.0) + (t + 1 >= kShiftAt ? shift : 0.0);
    return y;
}

// The model the search leaves: the constant, the detected shift at shiftAt
// (when the data have one) and the noise, white or an AR(1) at lag 1 (phi
// above 0).
double shiftedPhi = 0.0, detectedShift = 0.0;
int shiftAt = kShiftAt;
void constantBesideShift() {
    setAr1WithConstant(shiftedPhi, 200.0);
    if (detectedShift > 0.0) BDDDET(1, shiftAt, detectedShift, INT_LEVEL);
}

// A case of the final checks of a level model: the series' own parameter
// (the MA of its level, or its slope), its shift, the model's AR at lag 1,
// a tournament trial or not, and whether the checks change the model.
struct LevelCase {
    double series, shift, phi;
    bool trial, changed;
    unsigned seed = 12345u;  // of the draws
    std::string label() const {
        return std::to_string(series) + " " + std::to_string(shift) + " " + std::to_string(phi) +
               (trial ? " trial" : "") + " seed " + std::to_string(seed);
    }
};

}  // namespace

// A level that moves slowly under much noise, modelled about a constant,
// takes the regular difference and an MA(1) at the final checks, beside the
// shift the search broke it into (which stays) or, without one, where its
// residuals' autocorrelations over a year sum past white noise's 1 % point:
// the MA is estimated near the data's 0.8, and the fit is no worse than the
// fixed level's. White noise about one level or two keeps the constant, as
// do a tournament trial and a model whose noise holds an AR at lag 1. The
// trends are off: the draws about the two levels hold a slope of t 2.1,
// which the line through a level takes (its own test below).
TEST_F(VarianceStage, WanderingLevelTakesTheDifferenceAndMa) {
    const LevelCase cases[] = {{0.8, 8.0, 0.0, false, true}, {0.0, 8.0, 0.0, false, false},
                               {0.8, 8.0, 0.0, true, false}, {0.8, 8.0, 0.3, false, false},
                               {0.8, 0.0, 0.0, false, true}, {0.0, 0.0, 0.0, false, false}};
    shiftAt = kShiftAt;
    for (const LevelCase& c : cases) {
        shiftedPhi = c.phi;
        detectedShift = c.shift;
        loadValues(steppedLevel(c.series, c.shift), 12, constantBesideShift);
        TRG.ITRIGGER(TRIG_NOTREND) = 1;
        finalChecksWithoutVarianceTest(c.trial);
        const std::string label = c.label();
        ASSERT_EQ(IRETC, 0) << label;
        ASSERT_EQ(SER.NSERIE, c.shift > 0.0 ? 2 : 1) << label;
        if (c.shift > 0.0) {
            EXPECT_EQ(interventionKindLetter(SER.SERNAM(1)), 'L') << label;
        }
        EXPECT_EQ(regularDifferences(), c.changed ? 1 : 0) << label;
        EXPECT_EQ(MODTAB.ICONST, c.changed ? 0 : 1) << label;
        if (c.changed) {
            EXPECT_NEAR(lagOneMovingAverage().coef, c.series, 0.15) << label;
        }
        io::closeAll();
    }
}

namespace {

constexpr int kQuarters = 48;

// 48 quarterly values about 100 with white noise: the pattern 6, -2, -6, 2
// held fixed, or for `wandering` a pattern that moves each year by draws of
// twice the noise's deviation (each quarter a random walk over the years),
// which leaves the seasonal difference an MA at lag 4 of 0.17.
std::vector<double> quarterlyPattern(bool wandering) {
    const std::vector<double> e = standardNormals(kQuarters), eta = standardNormals(kQuarters, 777u);
    std::vector<double> season = {6.0, -2.0, -6.0, 2.0}, y;
    for (std::size_t t = 0; t < kQuarters; ++t) {
        if (wandering && t >= 4) season[t % 4] += 2.0 * eta[t];
        y.push_back(100.0 + season[t % 4] + e[t]);
    }
    return y;
}

// The quarterly dummies' model: the constant and the first three quarters'
// fixed effects (seasonal pulses from the first year, named as the run
// names its dummies).
void constantBesideDummies() {
    setAr1WithConstant(0.0, 100.0);
    for (int q = 1; q <= 3; ++q) {
        BDDDET(1, q, 1.0, INT_SEASONAL_PULSE);
        SER.SERNAM(q) = text::fixed("FIXED_EFF_N10" + std::to_string(q) + "04", NAME_LENGTH);
    }
}

}  // namespace

// Fixed quarter dummies fitted to a pattern that wanders leave seasons
// whose residuals differ between the halves of the data; the final checks
// replace them with the seasonal difference and a seasonal MA within the
// eleven years' standard error (about 0.3) of the data's 0.17, and the
// constant goes. A fixed pattern keeps its dummies and constant, as does a
// tournament trial.
TEST_F(VarianceStage, WanderingSeasonsTakeTheSeasonalDifference) {
    struct Case {
        bool wandering, trial, changed;
    };
    const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        loadValues(quarterlyPattern(c.wandering), 4, constantBesideDummies);
        TRG.ITRIGGER(TRIG_NOTREND) = 1;
        finalChecksWithoutVarianceTest(c.trial);
        const std::string label = std::string(c.wandering ? "wandering" : "fixed") + (c.trial ? " trial" : "");
        ASSERT_EQ(IRETC, 0) << label;
        ASSERT_EQ(SER.NSERIE, c.changed ? 1 : 4) << label;
        EXPECT_EQ(MODTAB.NDIF(SER.NSERIE), c.changed ? 1 : 0) << label;
        EXPECT_EQ(MODTAB.ICONST, c.changed ? 0 : 1) << label;
        if (c.changed) {
            EXPECT_EQ(MODTAB.LDIF(1, 1), 4) << label;
            EXPECT_NEAR(movingAverageAt(4).coef, 0.17, 0.3) << label;
        }
        io::closeAll();
    }
}

namespace {

// Input series named `name`; 0 when there is none.
int inputNamed(const std::string& name) {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (text::trimRight(SER.SERNAM(i)) == name) return i;
    return 0;
}

// The line through quarterly dummies: the constant, the first three
// quarters' fixed effects and the time index.
void lineBesideDummies() {
    constantBesideDummies();
    BDDDET(1, 1, 1.0, INT_TREND);
    SER.SERNAM(4) = text::fixed("TIME", NAME_LENGTH);
}

// 16 quarters along 100 + 2 t with the pattern 0.3, 10, -10, 0 (quarters
// 1-4) and white noise of deviation 0.5: the first quarter sits with the
// fourth.
std::vector<double> firstQuarterAsTheFourth() {
    const std::vector<double> e = standardNormals(16);
    const double pattern[] = {0.0, 0.3, 10.0, -10.0};
    std::vector<double> y;
    for (std::size_t t = 1; t <= e.size(); ++t)
        y.push_back(100.0 + 2.0 * static_cast<double>(t) + pattern[t % 4] + 0.5 * e[t - 1]);
    return y;
}

}  // namespace

// Sixteen quarters hold four parameters, and the line with three quarter
// dummies and the constant is one too many. M3's N1183 (every coefficient
// with |t| above 10, the line's the smallest at 11) kept its dummies and lost
// the line, forecasting the mean of four years of growth; its first and
// second quarters differ by t 2.2, the least significant restriction, and
// merging them keeps the line: the fit is the least-squares one of the
// constant, time and dummies of quarters 3 and 4 (6269.57, 28.090, -265.89,
// 693.52). Where a quarter sits with the one without a dummy, that dummy
// goes as before.
TEST_F(VarianceStage, OverBudgetDummiesMergeTheirClosestSeasons) {
    struct Case {
        const char* label;
        std::vector<double> y;
        std::vector<std::string> inputs;
        double constant, slope, within;  // the slope within `within` standard errors
    };
    const Case cases[] = {
        {"N1183",
         {6362, 6284, 6126, 7048, 6528, 6302, 6152, 7178, 6480, 6582, 6298, 7336, 6666, 6638, 6450, 7414},
         {"FIXED_EFF_N10304", "TIME", "FIXED_EFF_N10004"},
         6269.5745,
         28.0901,
         0.01},
        {"first quarter as the fourth",
         firstQuarterAsTheFourth(),
         {"FIXED_EFF_N10204", "FIXED_EFF_N10304", "TIME"},
         0.0,
         2.0,
         3.0},
    };
    for (const Case& c : cases) {
        loadValues(c.y, 4, lineBesideDummies);
        finalChecksWithoutVarianceTest(false);
        ASSERT_EQ(IRETC, 0) << c.label;
        ASSERT_EQ(SER.NSERIE, 4) << c.label;
        for (std::size_t k = 0; k < c.inputs.size(); ++k)
            EXPECT_EQ(text::trimRight(SER.SERNAM(k + 1)), c.inputs[k]) << c.label;
        const int time = inputNamed("TIME");
        ASSERT_NE(time, 0) << c.label;
        EXPECT_NEAR(MODTAB.COEF(1, time), c.slope, c.within * MODTAB.COEFSE(1, time)) << c.label;
        if (c.constant > 0.0) {
            EXPECT_NEAR(MODTAB.CONST, c.constant, 0.01 * MODTAB.CONSTSE) << c.label;
            EXPECT_NEAR(MODTAB.COEF(1, inputNamed("FIXED_EFF_N10004")), 693.52, 0.5) << c.label;
        }
        io::closeAll();
    }
}

namespace {

constexpr int kLineValues = 51;
constexpr int kLineShiftAt = 26;

// 51 monthly values of white noise about 200 + slope t that step up by
// `shift` deviations at kLineShiftAt.
std::vector<double> noiseAboutALine(double slope, double shift, unsigned seed) {
    std::vector<double> y = standardNormals(kLineValues, seed);
    for (std::size_t t = 0; t < y.size(); ++t) {
        const double time = static_cast<double>(t + 1);
        y[t] += 200.0 + slope * time + (t + 1 >= kLineShiftAt ? shift : 0.0);
    }
    return y;
}

// The series of the trend from observation 1; 0 when there is none.
int lineFromTheStart() {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (interventionKindLetter(SER.SERNAM(i)) == 'T' && interventionObservation(SER.SERNAM(i)) == 1) return i;
    return 0;
}

}  // namespace

// White noise about a line that the search left about a constant, alone or
// beside a level shift that took part of the slope, takes a trend from the
// first observation at the final checks, estimated within three standard
// errors of the slope it was made with, and no difference: the level model
// forecast the mean of all the years. White noise about a level keeps its
// constant alone, as do a tournament trial and a level whose noise holds an
// AR (there the slope's t-ratio is no test of the line). So does white noise
// about a level whose draws (seed 116) hold a chance slope of t -2.5 and no
// other sign of a moving level: no shift, and residual autocorrelations over
// a year summing to 0.31 against white noise's 1 % point 1.13.
TEST_F(VarianceStage, LevelModelOfNoiseAboutALineTakesTheLine) {
    const LevelCase cases[] = {{0.06, 0.0, 0.0, false, true}, {0.06, 3.0, 0.0, false, true},
                               {0.0, 0.0, 0.0, false, false}, {0.06, 0.0, 0.0, true, false},
                               {0.06, 0.0, 0.3, false, false}, {0.0, 0.0, 0.0, false, false, 116u}};
    shiftAt = kLineShiftAt;
    for (const LevelCase& c : cases) {
        shiftedPhi = c.phi;
        detectedShift = c.shift;
        loadValues(noiseAboutALine(c.series, c.shift, c.seed), 12, constantBesideShift);
        finalChecksWithoutVarianceTest(c.trial);
        const std::string label = c.label();
        ASSERT_EQ(IRETC, 0) << label;
        EXPECT_EQ(regularDifferences(), 0) << label;
        EXPECT_EQ(MODTAB.ICONST, 1) << label;
        const int line = lineFromTheStart();
        ASSERT_EQ(line != 0, c.changed) << label;
        if (c.shift > 0.0) {
            EXPECT_EQ(interventionKindLetter(SER.SERNAM(1)), 'L') << label;
        }
        if (c.changed) {
            const double b = MODTAB.COEF(1, line), se = MODTAB.COEFSE(1, line);
            EXPECT_GT(se, 0.0) << label;
            EXPECT_NEAR(b, c.series, 3.0 * se) << label;
        }
        io::closeAll();
    }
}
