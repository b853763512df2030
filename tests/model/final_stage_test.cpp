// The final stage of a pass on log(AirPassengers): the residual checks and
// plots of the final model, the model file, the fitted values, the
// MINUS.ZMT step that leaves the model and the data file in place, the
// pulse at the last observation, RECOVER.TXT, the residual-count failure
// and a pass with estimation and forecasting off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/triggers.h"
#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/series_table.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/fit_reuse.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/final_stage.h"
#include "engine/model/reduced_models.h"
#include "tests/model/loop_fixture.h"
#include "tests/model/model_file_fixture.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;
constexpr int kForecastUnit = 47;

double& resid(int t) { return SER.XVAL(static_cast<std::size_t>(t), RESIDUAL_COLUMN); }

// One real pass (outside scratch-file mode, forecasting off) leaves the
// final model, its residuals and the final stage's files.
class FinalStage : public ::testing::Test {
protected:
    void SetUp() override {
        MAKEBJ1B();
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
        resetModelLoop();
        resetFinalStage();
        loadSeries(logAirPassengers(), 12);
        OPT.OPTINT(30) = 0;
        OPT.OPTINT(opt::INTERMITTENT) = 0;  // an ordinary forecast: the run driver clears it
        OPT.OPTINT(opt::CONSTANCY) = 0;     // the whole series: no trim at a break
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;     // the model the checks left, without the final pulse test
        int lu1 = 46, lu2 = kForecastUnit, d1 = 0, d2 = 0, itag = 6, extra = 0;
        BJMAIN(lu1, lu2, d1, d2, itag, extra);
        ASSERT_EQ(IRETC, 0);
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        IRETC = 0;
    }
    int again() {
        int iflag = -1;
        finalStage(46, kForecastUnit, 1, iflag);
        return iflag;
    }
    vxtest::RunFolder folder_;
};

int reportCount(const std::string& text) {
    int n = 0;
    for (const std::string& line : vxtest::readLines("REPORT.TXT"))
        if (line.rfind(text, 0) == 0) ++n;
    return n;
}

}  // namespace

// The lag-1 autocorrelation of the usable residuals and its ratio to
// 1/sqrt(n) are kept; the autocorrelation files, the histogram, the
// residual plot and PASS2MOD.123 are written; FITV is observation minus
// residual.
TEST_F(FinalStage, ResidualChecksPlotsAndTheModelFile) {
    const int n = MLP.NRES, first = SER.NOB - n + 1;
    double mean = 0, c0 = 0, c1 = 0;
    for (int t = first; t <= SER.NOB; ++t) mean += resid(t) / n;
    for (int t = first; t <= SER.NOB; ++t) c0 += (resid(t) - mean) * (resid(t) - mean);
    for (int t = first; t < SER.NOB; ++t) c1 += (resid(t) - mean) * (resid(t + 1) - mean);
    EXPECT_NEAR(FNS.RACF1, c1 / c0, 1e-10);
    EXPECT_NEAR(FNS.RACF1T, (c1 / c0) * std::sqrt(static_cast<double>(n)), 1e-8);
    io::close(kReportUnit);
    EXPECT_EQ(reportCount(" PLOT OF THE FINAL MODEL RESIDUALS"), 1);
    for (const char* file : {"RESIDACF.TXT", "ENDHIST.TXT", "AIRLINE.ACF", "PASS2MOD.123"})
        EXPECT_TRUE(fileExists(file)) << file;
    for (int t : {1, 13, 144})
        EXPECT_DOUBLE_EQ(FNS.FITV(static_cast<std::size_t>(t)), SER.XVAL(static_cast<std::size_t>(t), 1) - resid(t));
}

// MINUS.ZMT: its integer (2 when there is none or it is not one of the three
// reductions) chooses the reduced-model step, which reports into MINUS.TXT;
// the model and the data file FAST.DAT are as before afterwards.
TEST_F(FinalStage, ReducedModelStepLeavesModelAndDataFile) {
    struct Case {
        const char* content;
        int n;
    };
    for (const Case& c : {Case{"   1\n", 1}, Case{"   3\n", 3}, Case{"", 2}, Case{"ab\n", 2}, Case{"   7\n", 2}}) {
        MAKEFDAT(1);
        vxtest::writeFile("MINUS.ZMT", c.content);
        const std::string model = vxmodfile::describeModel();
        IRIDA("MINUS.TXT");
        const int iflag = again();
        ASSERT_EQ(IRETC, 0) << c.content;
        EXPECT_EQ(iflag, 0) << "RECOVER.TXT decides the flag at the end";
        EXPECT_EQ(FNS.reducedModelN, c.n) << c.content;
        EXPECT_TRUE(fileExists("MINUS.TXT"));
        EXPECT_TRUE(fileExists("FAST.DAT"));
        EXPECT_EQ(vxmodfile::describeModel(), model);
        EXPECT_EQ(FSV.LUOUT, kReportUnit);
    }
}

// MINUS(2) on the airline model: the model without its noise structure fits
// worse; its residuals go to AIRLINE.EEE and the full fit comes back.
TEST_F(FinalStage, ReducedModelWithoutNoiseStructureFitsWorse) {
    const std::vector<double> fullResid(SER.XVAL.column(RESIDUAL_COLUMN), SER.XVAL.column(RESIDUAL_COLUMN) + SER.NOB);
    IRIDA("AIRLINE.EEE");
    MINUS(2);
    ASSERT_EQ(IRETC, 0);
    io::close(kReportUnit);
    double full = 0, reduced = 0;
    std::string effect;
    for (const std::string& line : vxtest::readLines("REPORT.TXT")) {
        if (line.rfind(" FULL MODEL MSE       =", 0) == 0) full = std::stod(line.substr(23));
        if (line.rfind(" REDUCED MODEL MSE    =", 0) == 0) reduced = std::stod(line.substr(23));
        if (line.rfind(" MSE EFFECT  :", 0) == 0) effect = line;
    }
    ASSERT_GT(full, 0.0);
    EXPECT_GT(reduced, full);
    EXPECT_EQ(effect, " " + mseEffectLine(full, reduced, 2));
    EXPECT_NE(effect.find(" INCREASE  NO MEMORY (ARMA)"), std::string::npos);
    EXPECT_EQ(MODTAB.NFAC(1, 1) + MODTAB.NFAC(2, 1), 0) << "the model table holds the reduced equation";
    for (int t = 1; t <= SER.NOB; ++t) ASSERT_EQ(resid(t), fullResid[static_cast<std::size_t>(t - 1)]);

    const std::vector<std::string> eee = vxtest::readLines("AIRLINE.EEE");
    ASSERT_EQ(eee.size(), 13u + 144u);
    EXPECT_EQ(eee[4], "  12");
    EXPECT_EQ(eee[5], "1949");
    EXPECT_EQ(eee[7], " 144");
    EXPECT_EQ(eee[12], "MINUSERRROS");
}

// A pulse intervention at the last observation leaves the last residual 0;
// one a period earlier leaves it as it was.
TEST_F(FinalStage, PulseAtTheLastObservation) {
    const std::vector<double> y = logAirPassengers();
    for (const auto& [name, zeroed] : {std::pair{"I~P00144AIRLINE", true}, std::pair{"I~P00143AIRLINE", false}}) {
        SER.NSERIE = 2;
        SER.NINP = 1;
        SER.SERNAM(1) = text::fixed(name, NAME_LENGTH);
        SER.SERNAM(2) = text::fixed("AIRLINE", NAME_LENGTH);
        for (int t = 1; t <= SER.NOB; ++t) {
            SER.XVAL(static_cast<std::size_t>(t), 2) = y[static_cast<std::size_t>(t - 1)];
            SER.XVAL(static_cast<std::size_t>(t), 1) = t == 144 ? 1.0 : 0.0;
        }
        MODTAB.XLAM(2) = 1.0;
        // The column holds the model's own residuals, as the final stage checks.
        int nres = 0, np = 0;
        std::vector<double> unused(MAXTNP + 1);
        EFFIT(0, unused.data(), nullptr, SER.NSERIE, &resid(1), nres, np);
        MLP.NRES = nres;
        const double last = resid(144);
        ASSERT_NE(last, 0.0) << name;
        again();
        ASSERT_EQ(IRETC, 0) << name;
        EXPECT_EQ(resid(144), zeroed ? 0.0 : last) << name;
    }
}

// RECOVER.TXT replaces the residuals and sets the flag.
TEST_F(FinalStage, RecoverFileReplacesTheResiduals) {
    std::string values;
    for (int t = 1; t <= SER.NOB; ++t) values += std::to_string(0.25 * t) + "\n";
    vxtest::writeFile("RECOVER.TXT", values);
    EXPECT_EQ(again(), 1);
    EXPECT_EQ(resid(1), 0.25);
    EXPECT_EQ(resid(144), 36.0);
}

// More usable residuals than observations is a failure of its own, not
// the stop request's code 21.
TEST_F(FinalStage, MoreResidualsThanObservationsFails) {
    MLP.NRES = SER.NOB + 1;
    again();
    EXPECT_EQ(IRETC, RC_RESIDUAL_COUNT);
    EXPECT_NE(IRETC, RC_STOP_REQUESTED);
}

// Estimation and forecasting off: the model file is written (call site 6),
// the forecast file of the pass is deleted and NF is 0.
TEST_F(FinalStage, EstimationAndForecastingOff) {
    OPT.OPTINT(opt::ESTIMATION) = 0;
    OPT.OPTINT(opt::FORECASTING) = 0;
    IRIDA("PASS2MOD.123");
    io::open(kForecastUnit, "VX50PRO.123");
    io::writeLine(kForecastUnit, "X");
    again();
    ASSERT_EQ(IRETC, 0);
    EXPECT_TRUE(fileExists("PASS2MOD.123"));
    EXPECT_FALSE(fileExists("VX50PRO.123"));
    EXPECT_EQ(OPT.OPTINT(opt::FORECAST_COUNT), 0);
}

namespace {
int stopTests = 0, requestAt = 0;
void countStopTests() {
    if (++stopTests == requestAt) vxtest::requestStop("KILLFREE.ZMT");
}
}  // namespace

// A stop request that comes at any of the stage's tests for one ends it
// with 21, also in the reports at its end, whose own estimation sees it and
// skips their files: the run must not end clean.
TEST_F(FinalStage, AStopRequestAtAnyOfItsTestsEndsWithTheStopStatus) {
    // Each call counts its tests afresh, as at the start of a run: with the
    // fits of an earlier call kept, its repeats would make no tests.
    beforeStopTest = countStopTests;
    stopTests = requestAt = 0;
    forgetFits();
    again();
    const int tests = stopTests;
    ASSERT_EQ(IRETC, 0);
    ASSERT_GT(tests, 1);
    for (requestAt = 1; requestAt <= tests; ++requestAt) {
        SCOPED_TRACE(requestAt);
        stopTests = 0;
        IRETC = 0;
        forgetFits();
        again();
        EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
        IRIDA("KILLFREE.ZMT");
    }
    beforeStopTest = nullptr;
    IRETC = 0;
}
