// The parameter-constancy test and the constancy stage on simulated AR(1)
// series (tests/fixtures/constancy): a mean that moves from 10 to 20 at
// t = 150 of 250 gives the Chow F statistics R computes on the same splits,
// the most recent significant break, and a data set trimmed to the last
// regime; a steady mean leaves the data set whole.
#include <gtest/gtest.h>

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

class Constancy : public ::testing::Test {
protected:
    void load(const std::string& file) {
        MAKEBJ1B();
        io::open(kReportUnit, "DETAILS.HTM");
        FSV.LUOUT = kReportUnit;
        resetModelLoop();
        MLP.afterEstimation = nullptr;
        y_ = csvColumn("constancy/" + file);
        loadSeries(y_, 12, "SALES");
        OPT.OPTINT(30) = 0;  // the stage runs outside tournament trials
        OPT.OPTINT(opt::CONSTANCY) = 1;
        OPT.OPTINT(opt::CONSTANCY_LEVEL) = 99;
        OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;
        setAr1WithConstant(0.5, 5.0);
        loopFit(12, 12);
        ASSERT_EQ(IRETC, 0);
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
    EXPECT_EQ(MLP.IKEEP1, 151);
    EXPECT_EQ(SVS.safe.nob, 100);
    EXPECT_DOUBLE_EQ(SVS.safe.series.at(0).values.at(0), y_.at(150));
    const std::string details = vxtest::readFile("DETAILS.HTM");
    EXPECT_NE(details.find("  IMPLEMENTING THE BREAKPOINT AT TIME PERIOD    151:"), std::string::npos);
    EXPECT_NE(details.find("  THUS WE WILL DROP (DELETE) THE FIRST   150 OBSOLETE OBSERVATIONS "), std::string::npos);
    EXPECT_NE(details.find("* INDICATES THE MOST RECENT SIGNIFICANT  BREAK POINT:    1% SIGNIFICANCE LEVEL."),
              std::string::npos);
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
    EXPECT_EQ(MLP.IKEEP1, 151);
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
    EXPECT_EQ(MLP.IKEEP1, 1);
    EXPECT_EQ(SER.NOB, 250);
    EXPECT_DOUBLE_EQ(SER.XVAL(1, 1), y_.at(0));
    const std::string report = vxtest::readFile("DETAILS.HTM");
    EXPECT_NE(report.find(" STARTING CONSTANCY OF PARAMETERS"), std::string::npos);
    EXPECT_NE(report.find(" END CONSTANCY OF PARAMETER TEST... RESTORING !"), std::string::npos);
    EXPECT_NE(report.find("NO SIGNIFICANT BREAK POINTS AT THE:    1% SIGNIFICANCE LEVEL."), std::string::npos);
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
