// The parameter-constancy test and the constancy stage on simulated AR(1)
// series (tests/fixtures/constancy): a mean that moves from 10 to 20 at
// t = 150 of 250 gives the Chow F statistics R computes on the same splits,
// the most recent significant break, and a data set trimmed to the last
// regime; a steady mean leaves the data set whole. The example's model on
// AirPassengers gives R's F; clean simulated series are seldom trimmed.
#include <cstdio>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjmain4.h"
#include "engine/model/constancy_stage.h"
#include "engine/model/detection_fit.h"
#include "engine/model/model_building_state.h"
#include "engine/model/save_slots.h"
#include "tests/model/loop_fixture.h"
#include "tests/model/stage_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;

// The output's noise model: (1 - B^s) when s > 0, AR(p) with phi's start
// values at lags 1..p, and a constant.
void setSeasonalAr(int s, const std::vector<double>& phi, double constant) {
    setAr1WithConstant(phi.at(0), constant);
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    MODTAB.NDIF(o) = s > 0 ? 1 : 0;
    MODTAB.LDIF(1, o) = s;
    MODTAB.NCOF(1, o) = static_cast<int>(phi.size());
    for (std::size_t j = 0; j < phi.size(); ++j) {
        MODTAB.LAGS(j + 1, o) = static_cast<int>(j + 1);
        MODTAB.COEF(j + 1, o) = phi[j];
    }
}

// n values of (1 - B^s) y = 10 + x, x an AR(p) of N(0, 1) shocks, after a
// burn-in of 100; s = 0 for no difference.
std::vector<double> simulate(std::mt19937& rng, int n, int s, const std::vector<double>& phi) {
    std::normal_distribution<double> shock(0.0, 1.0);
    const std::size_t burn = 100, total = burn + static_cast<std::size_t>(n);
    std::vector<double> x(total, 0.0), y(total, 0.0);
    for (std::size_t t = 0; t < total; ++t) {
        x[t] = shock(rng);
        for (std::size_t j = 1; j <= phi.size() && j <= t; ++j) x[t] += phi[j - 1] * x[t - j];
        const auto lag = static_cast<std::size_t>(s);
        y[t] = 10.0 + x[t] + (s > 0 && t >= lag ? y[t - lag] : 0.0);
    }
    return std::vector<double>(y.begin() + static_cast<std::ptrdiff_t>(burn), y.end());
}

class Constancy : public ::testing::Test {
protected:
    void load(const std::string& file) {
        y_ = csvColumn("constancy/" + file);
        fitModel(y_, 0, {0.5}, 5.0);
    }
    void fitModel(const std::vector<double>& y, int s, const std::vector<double>& phi, double constant) {
        MAKEBJ1B();
        io::open(kReportUnit, "DETAILS.HTM");
        FSV.LUOUT = kReportUnit;
        resetModelLoop();
        MLP.afterEstimation = nullptr;
        loadSeries(y, 12, "SALES");
        OPT.OPTINT(30) = 0;  // the stage runs outside tournament trials
        OPT.OPTINT(opt::CONSTANCY) = 1;
        OPT.OPTINT(opt::CONSTANCY_LEVEL) = 99;
        OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;
        setSeasonalAr(s, phi, constant);
        loopFit(12, 12);
        ASSERT_EQ(IRETC, 0);
    }
    // The test over the default candidates (groups of 40 %); true when it
    // found a break.
    bool breaks() {
        const int g = static_cast<int>(SER.NOB * 0.4);
        int nres = MLP.NRES, ioff = 0;
        BJMAIN4(nres, ioff, g, SER.NOB - g, 0);
        EXPECT_EQ(IRETC, 0);
        io::closeAll();
        return MLP.IOBSBEG != 1;
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        TRG = TriggerArea{};
        IRETC = 0;
    }
    vxtest::RunFolder folder_;
    std::vector<double> y_;
};

// Every candidate's F and P equal R's Chow test of the AR(1) regression on
// the same split; the last candidate (break at 151) is the most recent
// significant one, and the safe slot holds the 100 observations from it.
TEST_F(Constancy, ChowStatisticsEqualRAndTheMostRecentBreakIsChosen) {
    load("ar1-mean-shift.csv");
    int nres = MLP.NRES, ioff = 0;
    BJMAIN4(nres, ioff, 100, 150, 15);
    ASSERT_EQ(IRETC, 0);
    const auto r = csvRows("constancy/chow-mean-shift.csv");
    const auto records = vxtest::readLines("TESTCON.TXT");
    ASSERT_EQ(records.size(), r.size());
    for (std::size_t k = 0; k < r.size(); ++k) {
        const std::string& rec = records[k];
        ASSERT_EQ(rec.size(), 70u) << rec;
        EXPECT_EQ(std::stoi(rec.substr(0, 10)), static_cast<int>(r[k][0]));
        EXPECT_NEAR(std::stod(rec.substr(10, 20)), r[k][1], 1e-3 * r[k][1]) << rec;
        EXPECT_NEAR(std::stod(rec.substr(30, 20)), r[k][2], 1e-9 + 0.05 * r[k][2]) << rec;
        EXPECT_EQ(std::stoi(rec.substr(50, 10)), 2);
        EXPECT_EQ(std::stoi(rec.substr(60, 10)), 244);
    }
    EXPECT_EQ(MLP.IOBSBEG, 151);
    EXPECT_EQ(SVS.safe.nob, 100);
    EXPECT_DOUBLE_EQ(SVS.safe.series.at(0).values.at(0), y_.at(150));
    const std::string details = vxtest::readFile("DETAILS.HTM");
    EXPECT_NE(details.find("  IMPLEMENTING THE BREAKPOINT AT TIME PERIOD    151:"), std::string::npos);
    EXPECT_NE(details.find("  THUS WE WILL DROP (DELETE) THE FIRST   150 OBSOLETE OBSERVATIONS "), std::string::npos);
    EXPECT_NE(details.find("* INDICATES THE MOST RECENT SIGNIFICANT  BREAK POINT:    1% SIGNIFICANCE LEVEL."),
              std::string::npos);
    // The critical value printed is the one each split was tested at: 1 % over the splits.
    char critical[16];
    std::snprintf(critical, sizeof critical, "%6.4f", 0.01 / static_cast<double>(records.size()));
    const std::size_t at = details.find("The Critical value used for this test :");
    ASSERT_NE(at, std::string::npos);
    const std::string line = details.substr(at, details.find('\n', at) - at);
    EXPECT_NE(line.find(critical), std::string::npos) << line << " " << critical;
}

// The example's model, (1 - B^12) y = c + AR(2), on AirPassengers split
// before observation 58: the global sum taken over the rows both regimes
// fit gives R's F (1.04, P 0.38). Counting the 14 rows regime 2 loses to
// its differences and lags as a reduction gave F 5.63, P 0.0013, and a
// trim of 57 observations. No candidate is significant.
TEST_F(Constancy, GlobalSumCoversTheRowsBothRegimesFit) {
    std::vector<double> y;
    for (const auto& row : csvRows("estimation/airpassengers.csv")) y.push_back(row.at(1));
    fitModel(y, 12, {0.5, 0.2}, 5.0);
    int nres = MLP.NRES, ioff = 0;
    BJMAIN4(nres, ioff, 57, 87, 0);
    ASSERT_EQ(IRETC, 0);
    const auto r = csvRows("constancy/chow-airpassengers-58.csv");
    const auto records = vxtest::readLines("TESTCON.TXT");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(std::stoi(records[0].substr(0, 10)), 58);
    EXPECT_NEAR(std::stod(records[0].substr(10, 20)), r.at(0).at(2), 1e-4) << records[0];
    EXPECT_NEAR(std::stod(records[0].substr(30, 20)), r.at(0).at(3), 1e-4) << records[0];
    EXPECT_EQ(std::stoi(records[0].substr(50, 10)), 3);
    EXPECT_EQ(std::stoi(records[0].substr(60, 10)), 110);
    EXPECT_EQ(MLP.IOBSBEG, 1);
}

// Clean series meet the test's assumptions: at a confidence of 99 % for
// the search over its six splits, a trim is rare. 50 series per kind
// (fixed seed): before, the lost rows and the six tests at 1 % each
// trimmed about 10 % of the AR(1)s and nearly every seasonal AR(2).
TEST_F(Constancy, CleanSeriesAreSeldomTrimmed) {
    struct Kind {
        const char* what;
        int n, s;
        std::vector<double> phi;
    };
    const Kind kinds[] = {{"AR(1) phi 0.6, 150 values", 150, 0, {0.6}},
                          {"(1 - B^12) AR(2), 144 values", 144, 12, {0.5, 0.2}}};
    std::mt19937 rng(4516);
    for (const Kind& k : kinds) {
        int trimmed = 0;
        for (int i = 0; i < 50; ++i) {
            fitModel(simulate(rng, k.n, k.s, k.phi), k.s, k.phi, 5.0);
            if (breaks()) ++trimmed;
        }
        EXPECT_LE(trimmed, 1) << k.what;
    }
}

// The stage trims the data set to the most recent regime for good and asks
// for a new pass; TRIM.DAT keeps the trimmed data.
TEST_F(Constancy, BreakTrimsTheDataSetToTheLastRegime) {
    load("ar1-mean-shift.csv");
    int result = -1;
    constancyStage(result);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(result, CONSTANCY_NEW_PASS);
    EXPECT_EQ(MLP.NOBCT, 250);
    EXPECT_EQ(MLP.IOBSBEG, 151);
    EXPECT_EQ(SER.NOB, 100);
    EXPECT_DOUBLE_EQ(SER.XVAL(1, 1), y_.at(150));
    EXPECT_DOUBLE_EQ(SER.XVAL(100, 1), y_.at(249));
    EXPECT_EQ(OPT.OPTINT(opt::CONSTANCY), 0);
    EXPECT_TRUE(fileExists("TRIM.DAT"));
    const std::string report = vxtest::readFile("DETAILS.HTM");
    EXPECT_NE(report.find(" PROCEEDING WITH TRIMMED DATA SET"), std::string::npos);
}

// The kept span is searched again with a budget of 15 per cent of it; with
// a rules file its maximum of outliers stays the maximum.
TEST_F(Constancy, TrimKeepsTheRulesFilesMaximumOfOutliers) {
    struct Case {
        const char* what;
        int controlFile, maximum, expected;
    };
    const Case cases[] = {{"no rules file", 0, 10, 16}, {"rules file, 10", 1, 10, 10}, {"rules file, 40", 1, 40, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        load("ar1-mean-shift.csv");
        TRG.ICTLFL = c.controlFile;
        OPT.OPTINT(opt::MAX_OUTLIERS) = c.maximum;
        int result = -1;
        constancyStage(result);
        ASSERT_EQ(IRETC, 0);
        ASSERT_EQ(result, CONSTANCY_NEW_PASS);
        EXPECT_EQ(OPT.OPTINT(opt::MAX_OUTLIERS), c.expected);
    }
}

// No break: the data set stays whole, the report shows the start and end
// lines and the page says no break was significant.
TEST_F(Constancy, SteadyMeanLeavesTheDataSetWhole) {
    load("ar1-steady.csv");
    int result = -1;
    constancyStage(result);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(result, CONSTANCY_GO_ON);
    EXPECT_EQ(MLP.IOBSBEG, 1);
    EXPECT_EQ(SER.NOB, 250);
    EXPECT_DOUBLE_EQ(SER.XVAL(1, 1), y_.at(0));
    const std::string report = vxtest::readFile("DETAILS.HTM");
    EXPECT_NE(report.find(" STARTING CONSTANCY OF PARAMETERS"), std::string::npos);
    EXPECT_NE(report.find(" END CONSTANCY OF PARAMETER TEST... RESTORING !"), std::string::npos);
    EXPECT_NE(report.find("NO SIGNIFICANT BREAK POINTS AT THE:    1% SIGNIFICANCE LEVEL."), std::string::npos);
}

// No break in a differenced model that explains less of the series than
// its mean (R square 0: white noise about a gentle line, 60 months, taken
// as (1 - B) y with an AR(1) standing in for the overdifferenced noise):
// the noise model stays. Without it the model is a random walk, whose
// innovations are the differences themselves, larger still than those of
// the model, and its band widens with the root of the lead.
TEST_F(Constancy, DifferencedModelKeepsItsNoiseWithoutABreak) {
    std::mt19937 rng(7);
    std::vector<double> y = simulate(rng, 60, 0, {0.0});
    for (std::size_t t = 0; t < y.size(); ++t) y[t] += 0.02 * static_cast<double>(t);
    fitModel(y, 1, {-0.5}, 0.0);
    int result = -1;
    constancyStage(result);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(result, CONSTANCY_GO_ON);
    EXPECT_EQ(SER.NOB, 60);
    EXPECT_DOUBLE_EQ(MLP.RSQ, 0.0);
    EXPECT_EQ(MODTAB.NDIF(1), 1);
    EXPECT_EQ(MODTAB.NFAC(1, 1), 1);
    EXPECT_LT(MODTAB.COEF(1, 1), -0.3);
}

// Gates: too few seasons, a level shift in the model, or the trigger file
// skip the stage and write nothing.
TEST_F(Constancy, GatesSkipTheStage) {
    struct Case {
        const char* what;
        int nper;
        const char* trigger;
    };
    const Case cases[] = {{"fewer than four seasons", 100, nullptr}, {"NOPARCON.ZMT", 12, "NOPARCON.ZMT"}};
    for (const Case& c : cases) {
        load("ar1-mean-shift.csv");
        SER.NPER = c.nper;
        if (c.trigger != nullptr) TRG.ITRIGGER(TRIG_NOPARCON) = 1;
        int result = -1;
        constancyStage(result);
        EXPECT_EQ(result, CONSTANCY_GO_ON) << c.what;
        EXPECT_EQ(SER.NOB, 250) << c.what;
        EXPECT_EQ(vxtest::readFile("DETAILS.HTM").find("STARTING CONSTANCY"), std::string::npos) << c.what;
        io::closeAll();
        TRG = TriggerArea{};
    }
}

}  // namespace

namespace {

double forcedAr1 = 0.0;
void forceAr1AfterTrim(int&) {
    if (MBS.ISTEP == 51) MODTAB.COEF(1, 1) = forcedAr1;
}

}  // namespace

// The trimmed model's unit-root step: a positive AR(1) within 0.02 of the
// unit circle becomes the first difference; a negative one and one well
// inside keep the noise model and no differencing.
TEST_F(Constancy, TrimmedModelNearAUnitRootIsDifferenced) {
    struct Case {
        double phi;
        int ndif, nfac;
    };
    const Case cases[] = {{0.99, 1, 0}, {-0.99, 0, 1}, {0.5, 0, 1}};
    for (const Case& c : cases) {
        load("ar1-mean-shift.csv");
        forcedAr1 = c.phi;
        MLP.afterEstimation = forceAr1AfterTrim;
        int result = -1;
        constancyStage(result);
        MLP.afterEstimation = nullptr;
        ASSERT_EQ(IRETC, 0) << c.phi;
        EXPECT_EQ(result, CONSTANCY_NEW_PASS) << c.phi;
        EXPECT_EQ(SER.NOB, 100) << c.phi;
        EXPECT_EQ(MODTAB.NDIF(1), c.ndif) << c.phi;
        if (c.ndif == 1) {
            EXPECT_EQ(MODTAB.LDIF(1, 1), 1);
        }
        EXPECT_EQ(MODTAB.NFAC(1, 1) + MODTAB.NFAC(2, 1), c.nfac) << c.phi;
    }
}
