// The local-trend fit MODQ on simulated series with a known break at period
// 61 (fixtures/regression/local-trend-series.csv), against least-squares
// fits of R's lm on the same data (local-trend-fits.csv).
//
// The fits run through the engine's non-linear least squares with at most
// 5 iterations from fixed starting values and both convergence fractions at
// 0.001, so the estimates agree with lm to 4-5 significant digits (the
// iteration stops once one parameter's scaled step is below 0.001 of it),
// the sums of squares, flat at the optimum, to 6 and more.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/estnls.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "tests/identify/model_fixture.h"
#include "tests/identify/stats_reference.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kN = 120;
constexpr int kOnset = 61;
constexpr int kPeriod = 12;
constexpr double kEstimate = 5e-4;  // relative agreement of the estimates with lm
constexpr double kSse = 1e-6;       // relative agreement of the sums of squares

struct LmFit {
    double constant = 0, coef = 0, sse = 0, refss = 0;
};

// lm's fits by "series/model".
std::map<std::string, LmFit> readFits() {
    std::map<std::string, LmFit> out;
    std::istringstream in(vxtest::readFile(vxtest::fixture("regression/local-trend-fits.csv")));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string s; std::getline(fields, s, ',');) f.push_back(s.size() > 1 && s[0] == '"' ? s.substr(1, s.size() - 2) : s);
        if (f.size() < 6) continue;
        out[f[0] + "/" + f[1]] = {std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5])};
    }
    return out;
}

std::vector<double> series(const std::string& column) {
    return vxstats::ReferenceTable("../regression/local-trend-series.csv").column(column);
}

// The output series alone, or after inputs given with a lag-0 coefficient each.
void setUp(const std::vector<double>& y, const std::vector<std::vector<double>>& inputs = {}) {
    const int nser = static_cast<int>(inputs.size()) + 1;
    vxmodel::resetTables(nser, kN);
    for (int i = 1; i < nser; ++i) {
        vxmodel::setSeries(i, inputs[static_cast<std::size_t>(i - 1)]);
        vxmodel::setModel(i, {}, {{{0}, {1.5}}});
        SER.ITYP(i) = TYPE_SUPPLIED;
    }
    vxmodel::setSeries(nser, y);
    for (int t = kN + 1; t <= kN + 12; ++t) SER.XVAL(t, nser) = 1000.0 + t;  // rows after the observations
    MODTAB.XLAM(nser) = 1.0;
    TRG.ISNOOP = 0;
}

struct Outcome {
    double coef = -7, gain = -7, sse = -7;
    int stepbetter = -7, print1 = 0, print2 = 0;
};

struct Interventions {
    std::vector<int> onsets, types;
    std::vector<double> coefs;
};

Outcome modq(int mode, int onset, double refss, const Interventions& iv = {}, std::vector<int> passflags = {0, 0},
             double constant = 20.0, int n = kN) {
    Outcome o;
    MODQ(n, mode, onset, static_cast<int>(iv.onsets.size()), iv.onsets.data(), iv.types.data(), iv.coefs.data(),
         o.coef, o.gain, constant, refss, o.sse, o.stepbetter, passflags.data(), kPeriod, MAXTNP, stagePartitions(),
         o.print1, o.print2);
    return o;
}

void expectRelative(double actual, double expected, double relative, const std::string& what) {
    const double digits = vxstats::significantDigits(actual, expected);
    EXPECT_NEAR(actual, expected, relative * std::fabs(expected)) << what << ": " << vxstats::agreement(actual, expected, digits);
    ::testing::Test::RecordProperty(what + " digits", std::to_string(digits));
}

// The series table after a call is the one before it.
void expectTableRestored(int nser, const std::vector<double>& y) {
    EXPECT_EQ(SER.NSERIE, nser);
    EXPECT_EQ(SER.NINP, nser - 1);
    EXPECT_EQ(SER.NOB, kN);
    EXPECT_EQ(SER.ITYP(nser), TYPE_PROJECTED);
    for (int i = 1; i < nser; ++i) EXPECT_EQ(SER.ITYP(i), TYPE_SUPPLIED) << i;
    for (int t = 1; t <= kN; ++t) ASSERT_EQ(SER.XVAL(t, nser), y[static_cast<std::size_t>(t - 1)]) << t;
    for (int t = kN + 1; t <= kN + 12; ++t) ASSERT_EQ(SER.XVAL(t, nser), 1000.0 + t) << t;
    EXPECT_EQ(text::trimRight(SER.SERNAM(MAX_SERIES)), "S150");
}

}  // namespace

TEST(Modq, LocalTrendBeatsTheStepOnACornerAndLosesOnALevelShift) {
    const std::map<std::string, LmFit> lm = readFits();
    struct Case {
        const char* series;
        int stepbetter;
        const char* winner;
    };
    for (const Case& c : {Case{"corner", 0, "trend"}, Case{"shift", 1, "step"}}) {
        const std::vector<double> y = series(c.series);
        const LmFit& fit = lm.at(std::string(c.series) + "/" + c.winner);
        setUp(y);
        const Outcome o = modq(TREND_LOCAL, kOnset, fit.refss);
        ASSERT_EQ(IRETC, 0) << c.series;
        EXPECT_EQ(o.stepbetter, c.stepbetter) << c.series;
        expectRelative(o.coef, fit.coef, kEstimate, std::string(c.series) + " coefficient");
        expectRelative(o.sse, fit.sse, kSse, std::string(c.series) + " sse");
        EXPECT_DOUBLE_EQ(o.gain, fit.refss - o.sse) << c.series;
        // The winner's estimates and residuals are the ones left behind.
        const StagePartitions p = stagePartitions();
        expectRelative(p.b[0], fit.constant, kEstimate, std::string(c.series) + " constant");
        EXPECT_DOUBLE_EQ(p.b[1], o.coef) << c.series;
        double ss = 0;
        for (int t = 1; t <= kN; ++t) ss += SER.XVAL(t, MAX_SERIES + 1) * SER.XVAL(t, MAX_SERIES + 1);
        EXPECT_NEAR(ss, o.sse, 1e-9 * o.sse) << c.series;
        expectTableRestored(1, y);
    }
}

TEST(Modq, CornerModeFitsATimeTrendAndALocalTrend) {
    const LmFit fit = readFits().at("corner/time+trend");
    const std::vector<double> y = series("corner");
    setUp(y);
    const Outcome o = modq(TREND_CORNER, kOnset, fit.refss);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(o.stepbetter, 0);
    expectRelative(o.coef, fit.coef, kEstimate, "local trend");
    expectRelative(o.sse, fit.sse, kSse, "sse");
    expectRelative(stagePartitions().b[0], fit.constant, kEstimate, "constant");
    expectTableRestored(1, y);
}

TEST(Modq, InterventionsAndExistingInputsEnterOneFit) {
    const std::map<std::string, LmFit> lm = readFits();
    {
        const LmFit& fit = lm.at("corner/interventions+trend");
        const std::vector<double> y = series("corner");
        setUp(y);
        const Interventions iv{{30, 90, 17}, {INT_PULSE, INT_LEVEL, INT_SEASONAL_PULSE}, {0.5, 0.5, 0.5}};
        const Outcome o = modq(TREND_LOCAL, kOnset, fit.refss, iv);
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(o.stepbetter, 0);
        expectRelative(o.coef, fit.coef, kEstimate, "trend after interventions");
        expectRelative(o.sse, fit.sse, kSse, "sse after interventions");
        expectTableRestored(1, y);
    }
    {
        const LmFit& fit = lm.at("withinput/x+trend");
        const std::vector<double> y = series("withinput");
        setUp(y, {series("x")});
        const Outcome o = modq(TREND_LOCAL, kOnset, fit.refss);
        ASSERT_EQ(IRETC, 0);
        expectRelative(o.coef, fit.coef, kEstimate, "trend beside an input");
        expectRelative(o.sse, fit.sse, kSse, "sse beside an input");
        EXPECT_NEAR(stagePartitions().b[1], 2.0, 0.4);  // the input's coefficient, within 3 standard errors
        expectTableRestored(2, y);
    }
}

TEST(Modq, OnsetOneRunsTheTrendPassOnlyWhenAsked) {
    const std::vector<double> y = series("corner");
    const double refss = readFits().at("corner/trend").refss;
    setUp(y);
    const Outcome stepOnly = modq(TREND_LOCAL, 1, refss, {}, {0, 0});
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(stepOnly.stepbetter, 1);
    setUp(y);
    const Outcome both = modq(TREND_LOCAL, 1, refss, {}, {0, 1});
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(both.stepbetter, 0);  // a trend from period 1 explains the corner series better than a constant column
    EXPECT_GT(both.gain, 0.0);
    expectTableRestored(1, y);
}

TEST(Modq, ExistingTrendAtTheOnsetLeavesEverythingUnchanged) {
    const std::vector<double> y = series("corner");
    setUp(y);
    const ModelTable before = MODTAB;
    const Interventions iv{{kOnset}, {INT_TREND}, {0.4}};
    const Outcome o = modq(TREND_LOCAL, kOnset, 100.0, iv);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(o.coef, 0.0);
    EXPECT_EQ(o.gain, 0.0);
    EXPECT_EQ(o.sse, -7.0);
    EXPECT_EQ(o.stepbetter, -7);
    EXPECT_EQ(MODTAB.ICONST, before.ICONST);
    EXPECT_EQ(MODTAB.NFAC(2, 1), before.NFAC(2, 1));
    expectTableRestored(1, y);
}

TEST(Modq, TrendOnsetAfterTheObservationsExplainsNothing) {
    const std::vector<double> y = series("corner");
    const double refss = readFits().at("corner/trend").refss;
    setUp(y);
    const Outcome o = modq(TREND_LOCAL, kN + 5, refss);
    EXPECT_EQ(IRETC, 0);
    EXPECT_NEAR(o.gain, 0.0, 1e-6 * refss);
    EXPECT_NEAR(o.sse, refss, 1e-6 * refss);
    expectTableRestored(1, y);
}

// A fit over the first observations only: the output's later observations,
// which the interventions of the fit do not reach, are as they were.
TEST(Modq, FitOverTheFirstObservationsLeavesTheLaterOnes) {
    const std::vector<double> y = series("corner");
    for (const int n : {kOnset + 10, kN - 1}) {
        setUp(y);
        const Outcome o = modq(TREND_LOCAL, kOnset, 1000.0, {}, {0, 0}, 20.0, n);
        EXPECT_EQ(IRETC, 0) << n;
        EXPECT_GT(o.sse, 0.0) << n;
        expectTableRestored(1, y);
    }
}

TEST(Modq, TracedFitsSetThePrintFlags) {
    const std::vector<double> y = series("corner");
    setUp(y);
    TRG.ISNOOP = 1;
    const Outcome o = modq(TREND_LOCAL, kOnset, 1000.0);
    TRG.ISNOOP = 0;
    EXPECT_EQ(o.print1, 1);
    EXPECT_EQ(o.print2, 1);
    setUp(y);
    const Outcome quiet = modq(TREND_LOCAL, kOnset, 1000.0);
    EXPECT_EQ(quiet.print1, 0);
    EXPECT_EQ(quiet.print2, 0);
}

TEST(Modq1, FailedFitReportsNothingGained) {
    // A temporary layout with more parameters than the caller's arrays hold.
    const std::vector<double> y = series("corner");
    setUp(y, {series("x")});
    MODTAB.ICONST = 1;
    int n = kN, print1 = 0, print2 = 0;
    double gain = -7, coef = -7, sse = -7;
    MODQ1(n, 1, 5, 0.001, 0.001, stagePartitions(), gain, coef, 100.0, sse, print1, print2);
    EXPECT_EQ(IRETC, RC_MAXTNP);
    EXPECT_EQ(gain, 0.0);
    EXPECT_EQ(coef, 0.0);
    EXPECT_EQ(sse, 0.0);
    IRETC = 0;
}
