// The simulation stage: the output replaced by a series simulated from the
// current model, SIMDATA.TXT and a SIMDATA.ASC that the problem-set reader
// reads back, and the DELPHI mode that keeps the data set's length.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/simulation_stage.h"
#include "engine/identify/model_table.h"
#include "tests/model/loop_fixture.h"
#include "tests/model/stage_fixture.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

using namespace tamberly;

namespace {

constexpr double kSeed = 12345;

std::vector<double> outputValues() {
    std::vector<double> y;
    for (int t = 1; t <= SER.NOB; ++t) y.push_back(SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(SER.NSERIE)));
    return y;
}

double mean(const std::vector<double>& x) { return std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size()); }

double variance(const std::vector<double>& x) {
    const double m = mean(x);
    double s = 0;
    for (double v : x) s += (v - m) * (v - m);
    return s / static_cast<double>(x.size() - 1);
}

// 120 monthly values of an AR(1) around 10, with the model AR(1) phi 0.6
// and constant 4 (mean 4 / (1 - 0.6) = 10), simulation on, noise variance
// `noiseVariance`, seed 12345.
void univariateSet(double noiseVariance) {
    loadSeries(vxtest::simulatedAr1(5, 120, 0.6, 10.0), 12, "DEMAND");
    setAr1WithConstant(0.6, 4.0);
    OPT.OPTINT(opt::SIMULATION) = 1;
    OPT.OPTREAL(opt::NOISE_VARIANCE) = noiseVariance;
    OPT.OPTREAL(opt::SEED) = kSeed;
}

}  // namespace

class SimulationStage : public ::testing::Test {
protected:
    void SetUp() override {
        MAKEBJ1A();
        ASSERT_TRUE(io::open(LU_DETAILS, "DETAILS.HTM"));
        FSV.LUOUT = LU_DETAILS;
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        IRETC = 0;
    }
    std::vector<std::string> report() {
        io::close(LU_DETAILS);
        return vxtest::readLines(folder_.file("DETAILS.HTM"));
    }
    vxtest::RunFolder folder_;
};

TEST_F(SimulationStage, UnivariateRunKeepsTheLast300ValuesAndWritesAReadableProblemSet) {
    univariateSet(4.0);
    BJMAINS();
    ASSERT_EQ(IRETC, RC_OK);
    ASSERT_EQ(SER.NOB, SIMULATION_KEPT);
    const std::vector<double> y = outputValues();
    // An AR(1) with phi 0.6 and shocks of variance 4: mean 10, variance 4 / 0.64.
    EXPECT_NEAR(mean(y), 10.0, 0.8);
    EXPECT_NEAR(variance(y), 6.25, 6.25 * 0.35);

    const std::vector<std::string> txt = vxtest::readLines(folder_.file("SIMDATA.TXT"));
    ASSERT_EQ(txt.size(), 300u);
    EXPECT_DOUBLE_EQ(std::stod(txt.front()), y.front());
    EXPECT_DOUBLE_EQ(std::stod(txt.back()), y.back());

    const std::vector<std::string> asc = vxtest::readLines(folder_.file("SIMDATA.ASC"));
    ASSERT_GE(asc.size(), 13u);
    EXPECT_EQ(text::trim(asc[7]), "300");
    EXPECT_EQ(text::trim(asc[10]), "36");
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(folder_.file("SIMDATA.ASC"), set, error)) << error;
    EXPECT_EQ(set.dataProperties[0], 1);
    EXPECT_EQ(set.dataProperties[4], 300);
    EXPECT_EQ(set.names, (std::vector<std::string>{"DEMAND"}));
    ASSERT_EQ(set.historical.size(), 300u);
    for (std::size_t i = 0; i < y.size(); ++i) ASSERT_NEAR(set.historical[i], y[i], 1e-9 * (1 + std::fabs(y[i])));

    // The report's table of the series, with the seed.
    const std::vector<std::string> lines = report();
    bool seed = false, title = false;
    int rows = 0;
    for (const std::string& l : lines) {
        title = title || l.find("SIMULATED SERIES") != std::string::npos;
        seed = seed || (l.find("SEED =") != std::string::npos && l.find("12345") != std::string::npos);
        if (l.size() >= 52 && text::trim(l.substr(30, 6)) == "1" && l.find(fmt::write("(F14.4)", {y[0]})) != std::string::npos)
            ++rows;
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(seed);
    EXPECT_EQ(rows, 1);
}

TEST_F(SimulationStage, AFixedSeedRepeatsTheSeriesAndAnotherSeedDoesNot) {
    univariateSet(4.0);
    BJMAINS();
    ASSERT_EQ(IRETC, RC_OK);
    const std::string first = vxtest::readFile(folder_.file("SIMDATA.TXT"));
    univariateSet(4.0);
    BJMAINS();
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(vxtest::readFile(folder_.file("SIMDATA.TXT")), first);
    univariateSet(4.0);
    OPT.OPTREAL(opt::SEED) = kSeed + 1;
    BJMAINS();
    EXPECT_NE(vxtest::readFile(folder_.file("SIMDATA.TXT")), first);
}

// Variance option, constant and power transform, each against a run of the
// same seed with the plain model.
TEST_F(SimulationStage, OptionsAndModelChangeTheDrawsAsTheyShould) {
    univariateSet(4.0);
    BJMAINS();
    ASSERT_EQ(IRETC, RC_OK);
    const std::vector<double> plain = outputValues();

    // A square-root model: the simulated values come back squared.
    univariateSet(4.0);
    MODTAB.XLAM(1) = 0.5;
    BJMAINS();
    ASSERT_EQ(IRETC, RC_OK);
    const std::vector<double> squared = outputValues();
    ASSERT_EQ(squared.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_NEAR(squared[i], plain[i] * plain[i], 1e-9 * squared[i]);

    // Variance 0: the data set's own variance about its mean, after the
    // model's two parameters, replaces the option.
    univariateSet(0.0);
    std::vector<double> own(SER.XVAL.column(1) + 2, SER.XVAL.column(1) + SER.NOB);
    const double m = mean(std::vector<double>(SER.XVAL.column(1), SER.XVAL.column(1) + SER.NOB));
    double ss = 0;
    for (double v : own) ss += (v - m) * (v - m);
    BJMAINS();
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_NEAR(OPT.OPTREAL(opt::NOISE_VARIANCE), ss / static_cast<double>(own.size()), 1e-9);

    // A constant of 1e-7 counts as none.
    univariateSet(4.0);
    MODTAB.ICONST = 0;
    MODTAB.CONST = 1e-7;
    BJMAINS();
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(MODTAB.ICONST, 1);
    EXPECT_EQ(MODTAB.CONST, 0.0);
    EXPECT_NEAR(mean(outputValues()), 0.0, 0.8);
}

// y = 5 + 2 x(t) with almost no noise: the last 120 rows carry the input,
// which keeps its data, and the problem set holds the output alone.
TEST_F(SimulationStage, CausalModelKeepsTheLengthAndTheInputs) {
    std::vector<double> x, y;
    for (int t = 1; t <= 120; ++t) {
        x.push_back(10 + std::sin(t * 0.7) * 3);
        y.push_back(25 + 2 * x.back());
    }
    vxtest::loadOutputSeries(y, 12, "SALES", 2001);
    SER.NSERIE = SER.NSERIN = 2;
    SER.NINP = 1;
    SER.SERNAM(1) = text::fixed("PRICE", NAME_LENGTH);
    SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
    SER.ITYP(1) = SER.ITYP(2) = 0;
    for (int t = 1; t <= 120; ++t) {
        const auto s = static_cast<std::size_t>(t);
        SER.ZRAW(s) = SER.XVAL(s, 1) = x[s - 1];
        SER.ZRAW(120 + s) = SER.XVAL(s, 2) = y[s - 1];
    }
    MODTAB.NFAC(2, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.LAGS(1, 1) = 0;
    MODTAB.COEF(1, 1) = 2.0;
    MODTAB.ICONST = 1;
    MODTAB.CONST = 5.0;
    OPT.OPTINT(opt::SIMULATION) = 1;
    OPT.OPTREAL(opt::NOISE_VARIANCE) = 1e-8;
    OPT.OPTREAL(opt::SEED) = kSeed;
    BJMAINS();
    ASSERT_EQ(IRETC, RC_OK);
    ASSERT_EQ(SER.NOB, 120);
    for (int t = 1; t <= 120; ++t) {
        const auto s = static_cast<std::size_t>(t);
        ASSERT_EQ(SER.XVAL(s, 1), x[s - 1]);
        ASSERT_NEAR(SER.XVAL(s, 2), 5 + 2 * x[s - 1], 1e-3) << t;
        ASSERT_EQ(SER.ZRAW(120 + s), SER.XVAL(s, 2));
    }
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(folder_.file("SIMDATA.ASC"), set, error)) << error;
    EXPECT_EQ(set.names, (std::vector<std::string>{"SALES"}));
    EXPECT_EQ(set.historical.size(), 120u);
}

TEST_F(SimulationStage, DelphiModeKeepsTheLengthAndFailuresHaveTheirCodes) {
    univariateSet(4.0);
    DELPHI();
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(SER.NOB, 120);
    EXPECT_EQ(vxtest::readLines(folder_.file("SIMDATA.TXT")).size(), 120u);

    // Two observations cannot carry a variance after the model's two parameters.
    loadSeries({1.0, 2.0}, 12, "SHORT");
    setAr1WithConstant(0.6, 4.0);
    BJMAINS();
    EXPECT_EQ(IRETC, 1035);
    EXPECT_EQ(SER.NOB, 2);
}

// A logged, differenced model: the shocks get the variance of the data's
// logged changes, not of their levels, and the kept series starts from the
// data's first value instead of where 10000 periods of integration ended.
TEST_F(SimulationStage, AnIntegratedLogModelStaysNearTheData) {
    std::vector<double> y;
    for (int t = 1; t <= 144; ++t) y.push_back(100.0 * std::exp(0.01 * t + 0.05 * std::sin(t * 0.5)));
    loadSeries(y, 12, "AIRLINE");
    MODTAB.ICONST = 0;
    MODTAB.CONST = 0;
    MODTAB.NFAC(2, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.LAGS(1, 1) = 1;
    MODTAB.COEF(1, 1) = 0.4;
    MODTAB.NDIF(1) = 1;
    MODTAB.LDIF(1, 1) = 1;
    MODTAB.XLAM(1) = 0.0;
    OPT.OPTINT(opt::SIMULATION) = 1;
    OPT.OPTREAL(opt::NOISE_VARIANCE) = 0.0;
    OPT.OPTREAL(opt::SEED) = kSeed;
    BJMAINS();
    ASSERT_EQ(IRETC, RC_OK);
    std::vector<double> changes;
    for (std::size_t t = 1; t < y.size(); ++t) changes.push_back(std::log(y[t]) - std::log(y[t - 1]));
    EXPECT_NEAR(OPT.OPTREAL(opt::NOISE_VARIANCE), variance(changes), 0.1 * variance(changes));
    const std::vector<double> sim = outputValues();
    ASSERT_EQ(sim.size(), 300u);
    EXPECT_NEAR(sim.front(), y.front(), 1e-9 * y.front());
    for (double v : sim) {
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_GT(v, y.front() / 50);
        ASSERT_LT(v, y.back() * 50);
    }
}
