// The model-building loop on log(AirPassengers) (tests/fixtures/estimation):
// one pass identifies and estimates a model and the verdict ends the loop;
// a stop request made during the loop stops it within one estimation; the
// pass limit ends a loop that keeps asking for new passes; the limits of
// MAXNV; the pass's report name; the same model on work spaces that hold
// an earlier stage's leftovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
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
#include "engine/forecast/final_model.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/estnls.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/bjdcn.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain.h"
#include "engine/model/detection_fit.h"
#include "engine/model/gambit.h"
#include "engine/model/model_building_state.h"
#include "engine/model/nash.h"
#include "tests/model/loop_fixture.h"
#include "tests/model/stage_fixture.h"
#include "tests/support/output_series.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;

class ModelLoop : public ::testing::Test {
protected:
    void SetUp() override {
        MAKEBJ1B();
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
        resetModelLoop();
        MLP.afterEstimation = nullptr;
        loadSeries(logAirPassengers(), 12);
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        MLP.afterEstimation = nullptr;
        TRG = TriggerArea{};
        MBS.MAXITR = 20;
        IRETC = 0;
    }
    void run(int itag = 7) {
        int lu1 = 46, lu2 = 47, d1 = 0, d2 = 0, extra = 0;
        BJMAIN(lu1, lu2, d1, d2, itag, extra);
    }
    vxtest::RunFolder folder_;
};

int estimations = 0;
int stopAfter = 0;
void countAndStop(int&) {
    ++estimations;
    if (estimations == stopAfter) vxtest::requestStop("KILLFREE.ZMT", "");
}
void alwaysIdentifyAgain(int& ichk) {
    ++estimations;
    ichk = 1;
}

std::string differencing() {
    std::string s;
    for (int k = 1; k <= MODTAB.NDIF(1); ++k) s += (k > 1 ? "x" : "") + std::to_string(MODTAB.LDIF(k, 1));
    return s.empty() ? "none" : s;
}

// A causal data set: the type-1 input PRICE = x, then the output y named `output`.
void priceBefore(const std::vector<double>& x, const std::vector<double>& y, const char* output) {
    const int nob = static_cast<int>(y.size());
    SER.NSERIE = 2;
    SER.NINP = 1;
    SER.NSERIN = 2;
    SER.SERNAM(1) = text::fixed("PRICE", NAME_LENGTH);
    SER.SERNAM(2) = text::fixed(output, NAME_LENGTH);
    SER.ITYP(1) = 1;
    SER.ITYP(2) = 0;
    for (int t = 1; t <= nob; ++t) {
        const auto at = static_cast<std::size_t>(t - 1);
        SER.ZRAW(t) = SER.XVAL(t, 1) = x[at];
        SER.ZRAW(nob + t) = SER.XVAL(t, 2) = y[at];
    }
}

// x(t) = sin(0.37 t), t = 1..nob.
std::vector<double> sineInput(int nob) {
    std::vector<double> x;
    for (int t = 1; t <= nob; ++t) x.push_back(std::sin(0.37 * t));
    return x;
}

// The airline series as the output of a causal data set, the type-1 input
// PRICE = sin(0.37 t) before it.
void airlineWithSineInput() {
    const std::vector<double> y = logAirPassengers();
    priceBefore(sineInput(static_cast<int>(y.size())), y, "AIRLINE");
}

}  // namespace

// R's conditional least squares of the model the loop builds (fixture
// tests/fixtures/loop, make-loop-references.R): field "estimate" or "se".
double rValue(const std::string& parameter, int field, const std::string& file = "airline-sdiff-ar1-css.csv") {
    std::ifstream in(vxtest::fixture("loop/" + file));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("\"" + parameter + "\",", 0) != 0) continue;
        std::size_t at = line.find(',');
        if (field == 2) at = line.find(',', at + 1);
        return std::stod(line.substr(at + 1));
    }
    return NAN;
}

// The airline series with the sufficiency checks off: identification
// differences it at lags 1 and 12 (the unit-root tests find the regular
// root the seasonal difference leaves) and finds AR(1,2,3) x MA(12) with a
// constant; the estimates are R's conditional least squares of that model
// to the iteration's stopping rule (0.1 % change of the parameters), the
// loop ends after one pass with its normal exit, and the option words come
// back as they were.
TEST_F(ModelLoop, AirlineSeriesIdentifiedEstimatedAndEndsWithItsVerdict) {
    OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;
    const Array1<int, 146> before = OPT.OPTINT;
    run();
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(MLP.exitCode, LOOP_EXIT_NORMAL);
    EXPECT_EQ(MLP.passes, 1);
    EXPECT_LE(MLP.passes, MBS.MAXITR);
    EXPECT_EQ(MLP.ICHK, 0);
    EXPECT_EQ(differencing(), "1x12");
    ASSERT_EQ(MODTAB.NFAC(1, 1), 1);
    ASSERT_EQ(MODTAB.NFAC(2, 1), 1);
    ASSERT_EQ(MODTAB.NCOF(1, 1), 3);
    ASSERT_EQ(MODTAB.NCOF(2, 1), 1);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(MODTAB.LAGS(k, 1), k);
    EXPECT_EQ(MODTAB.LAGS(4, 1), 12);
    ASSERT_EQ(MODTAB.ICONST, 1);
    EXPECT_EQ(MODTAB.NPMOD, 5);
    EXPECT_EQ(MLP.NRES, 144 - 13 - 3);
    const std::string css = "airline-1x12-ar3-sma-css.csv";
    const char* const names[] = {"ar1", "ar2", "ar3", "sma12"};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(MODTAB.COEF(k, 1), rValue(names[k - 1], 1, css), 1.0e-3) << names[k - 1];
    EXPECT_NEAR(MODTAB.CONST, rValue("constant", 1, css), 1.0e-5);
    EXPECT_NEAR(MODTAB.COEFSE(1, 1), rValue("ar1", 2, css), 0.02 * rValue("ar1", 2, css));
    EXPECT_GT(MLP.RSQ, 0.98);
    for (std::size_t k = 1; k <= 146; ++k) EXPECT_EQ(OPT.OPTINT(k), before(k)) << "option " << k;
}

// With an input series the loop identifies the transfer function: the
// output takes the differencing of its own univariate model (as USE DIFF
// FACTORS FROM ARIMA IN TF MODEL asks), the type-1 input the same
// differencing and one weight at lag 0, and the input keeps its values and
// name. With the noise model and the necessity checks off the estimates
// equal R's regression of the differenced output on the differenced input.
TEST_F(ModelLoop, WithAnInputTheTransferFunctionIsIdentified) {
    const std::vector<double> y = logAirPassengers();
    airlineWithSineInput();
    OPT.OPTINT(opt::TF_DIFFERENCING) = 1;  // the output keeps its differencing in the causal model
    OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;  // the identified model as it is estimated
    OPT.OPTINT(opt::NECESSITY) = 0;
    // The output's univariate model as the pre-whitening pass leaves it.
    INPMOD = InputModelTable{};
    INPMOD.NPWDIF(2) = 1;
    INPMOD.LPWDIF(1, 2) = 12;
    io::open(17, "RUNLOG.TXT");
    run();
    io::close(17);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(MODTAB.NDIF(2), 1);
    EXPECT_EQ(MODTAB.LDIF(1, 2), 12);
    EXPECT_EQ(MODTAB.NFAC(1, 2) + MODTAB.NFAC(2, 2), 0);
    EXPECT_EQ(MODTAB.NDIF(1), 1);
    EXPECT_EQ(MODTAB.LDIF(1, 1), 12);
    EXPECT_EQ(SER.XVAL(5, 1), std::sin(0.37 * 5));
    EXPECT_EQ(SER.XVAL(5, 2), y[4]);
    EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "PRICE");
    const std::string regression = "airline-sdiff-input-regression.csv";
    ASSERT_EQ(MODTAB.NFAC(2, 1), 1);
    ASSERT_EQ(MODTAB.NCOF(1, 1), 1);
    EXPECT_EQ(MODTAB.LAGS(1, 1), 0);
    EXPECT_NEAR(MODTAB.COEF(1, 1), rValue("input", 1, regression), 1.0e-6);
    EXPECT_NEAR(MODTAB.COEFSE(1, 1), rValue("input", 2, regression), 0.02 * rValue("input", 2, regression));
    EXPECT_NEAR(MODTAB.CONST, rValue("constant", 1, regression), 1.0e-6);
}

// A stop request made after an estimation stops the loop before the next
// one: return code 21 through the exit routine, whatever the estimation.
TEST_F(ModelLoop, StopRequestStopsWithinOneEstimation) {
    for (int after : {1, 2, 3}) {
        loadSeries(logAirPassengers(), 12);
        IRIDA("KILLFREE.ZMT");
        estimations = 0;
        stopAfter = after;
        MLP.afterEstimation = countAndStop;
        run();
        EXPECT_EQ(IRETC, RC_STOP_REQUESTED) << after;
        EXPECT_EQ(estimations, after) << after;
        EXPECT_NE(MLP.exitCode, LOOP_EXIT_NORMAL) << after;
        IRETC = 0;
    }
    IRIDA("KILLFREE.ZMT");
}

// KILLFREE.ZMT present at entry: the loop ends before any estimation.
TEST_F(ModelLoop, StopRequestAtEntry) {
    vxtest::requestStop("KILLFREE.ZMT", "");
    estimations = 0;
    stopAfter = 0;
    MLP.afterEstimation = countAndStop;
    run();
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    EXPECT_EQ(estimations, 0);
    IRIDA("KILLFREE.ZMT");
}

// A verdict that always asks for identification again: the pass after
// MAXITR (capped at 40) ends the call with code 12. NOSTEPDN.ZMT keeps the
// necessity stage from giving a verdict of its own after the estimations'.
TEST_F(ModelLoop, PassLimitEndsWithCode12) {
    for (int limit : {3, 20, 60}) {
        loadSeries(logAirPassengers(), 12);
        TRG.ITRIGGER(TRIG_NOSTEPDN) = 1;
        MBS.MAXITR = limit;
        estimations = 0;
        MLP.afterEstimation = alwaysIdentifyAgain;
        run();
        EXPECT_EQ(IRETC, 12) << limit;
        EXPECT_EQ(MLP.exitCode, 1) << limit;
        EXPECT_EQ(MLP.passes, std::min(limit, LOOP_PASS_CAP) + 1) << limit;
        IRETC = 0;
    }
}

// After every estimation an insignificant MA coefficient at lag 2 is there
// again (as an augmentation that re-adds what the necessity stage deleted):
// deletion and re-addition would cycle for ever, and the estimation limit
// of the call ends them with the loop's normal exit.
void readdWeakMovingAverage(int&) {
    ++estimations;
    int n = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, 1); ++f) n += MODTAB.NCOF(static_cast<std::size_t>(f), 1);
    const auto k = static_cast<std::size_t>(n + 1);
    if (MODTAB.NFAC(2, 1) == 0) {
        MODTAB.NFAC(2, 1) = 1;
        MODTAB.NCOF(static_cast<std::size_t>(MODTAB.NFAC(1, 1) + 1), 1) = 1;
        MODTAB.LAGS(k, 1) = 2;
        MODTAB.COEF(k, 1) = 0.01;
    }
    MODTAB.COEFSE(k, 1) = 1.0;  // never significant
}

TEST_F(ModelLoop, DeletionThatWouldCycleEndsAtTheEstimationLimit) {
    OPT.OPTINT(opt::NECESSITY) = 1;
    estimations = 0;
    MLP.afterEstimation = readdWeakMovingAverage;
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(MLP.exitCode, LOOP_EXIT_NORMAL);
    EXPECT_GE(MLP.callNest, MLP.NESTMX);
    EXPECT_LE(estimations, MLP.NESTMX + 10);
    EXPECT_LE(MLP.passes, LOOP_PASS_CAP);
}

// The airline series differenced at lags 1 and 12 with MA factors at lag 2
// and lag 12: the lag-2 factor is not significant and goes whole, and the
// lag-12 factor stays with its count, lag, value and standard error.
TEST_F(ModelLoop, AirlineStepdownKeepsTheOtherMovingAverageFactor) {
    OPT.OPTINT(1) = 0;
    OPT.OPTINT(opt::NECESSITY) = 1;
    MODTAB.NDIF(1) = 2;
    MODTAB.LDIF(1, 1) = 1;
    MODTAB.LDIF(2, 1) = 12;
    MODTAB.NFAC(1, 1) = 0;
    MODTAB.NFAC(2, 1) = 2;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.NCOF(2, 1) = 1;
    MODTAB.LAGS(1, 1) = 2;
    MODTAB.LAGS(2, 1) = 12;
    MODTAB.COEF(1, 1) = 0.1;
    MODTAB.COEF(2, 1) = 0.5;
    MODTAB.ICONST = 0;
    loopFit(1, 0);
    ASSERT_EQ(IRETC, 0);
    ASSERT_LT(std::fabs(MODTAB.COEF(1, 1) / MODTAB.COEFSE(1, 1)), 1.96);
    ASSERT_GT(std::fabs(MODTAB.COEF(2, 1) / MODTAB.COEFSE(2, 1)), 1.96);
    const double theta12 = MODTAB.COEF(2, 1), se12 = MODTAB.COEFSE(2, 1);
    int ichk = 0;
    BJDCN(1.96, ichk, 1, 13);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(ichk, 2);
    EXPECT_EQ(MODTAB.NFAC(1, 1), 0);
    EXPECT_EQ(MODTAB.NFAC(2, 1), 1);
    EXPECT_EQ(MODTAB.NCOF(1, 1), 1);
    EXPECT_EQ(MODTAB.LAGS(1, 1), 12);
    EXPECT_EQ(MODTAB.COEF(1, 1), theta12);
    EXPECT_EQ(MODTAB.COEFSE(1, 1), se12);
    EXPECT_EQ(MODTAB.NPMOD, 1);
    EXPECT_EQ(differencing(), "1x12");
    // The model that is left estimates as the seasonal MA model it is.
    loopFit(2, 0);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(MODTAB.NFAC(2, 1), 1);
    EXPECT_GT(MODTAB.COEF(1, 1), 0.3);
}

// Identification, estimation and forecasting all off: the call returns at once.
TEST_F(ModelLoop, NothingToDoReturnsAtOnce) {
    OPT.OPTINT(1) = 0;
    OPT.OPTINT(opt::ESTIMATION) = 0;
    OPT.OPTINT(opt::FORECASTING) = 0;
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(MLP.exitCode, LOOP_EXIT_NORMAL);
    EXPECT_EQ(MLP.passes, 0);
}

// The maximum number of outliers 0 switches every kind of intervention and
// the detection off for the pass (and the options come back afterwards).
TEST_F(ModelLoop, NoOutliersSwitchesDetectionOffForThePass) {
    OPT.OPTINT(opt::MAX_OUTLIERS) = 0;
    OPT.OPTINT(opt::PULSES) = 1;
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
    int seen = -1;
    static int* seenPtr;
    seenPtr = &seen;
    MLP.afterEstimation = [](int&) {
        *seenPtr = OPT.OPTINT(opt::PULSES) + OPT.OPTINT(opt::SUFF_DETERMINISTIC);
    };
    run();
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(MLP.NVMAX, 0);
    EXPECT_EQ(OPT.OPTINT(opt::PULSES), 1);
}

// MAXNV's bound on a table of cases: NOB, parameters (constant + AR
// coefficients), option; the result, and whether detection is left on.
TEST_F(ModelLoop, MaxnvTable) {
    struct Case {
        int nob, np, option, nvmax;
    };
    const Case cases[] = {{30, 5, 99, 12}, {30, 5, 8, 8}, {7, 5, 99, 0}, {144, 1, 99, 57}, {144, 3, 20, 20}};
    for (const Case& c : cases) {
        loadSeries(std::vector<double>(static_cast<std::size_t>(c.nob), 1.0), 1);
        MODTAB.ICONST = 1;
        MODTAB.NFAC(1, 1) = c.np > 1 ? 1 : 0;
        MODTAB.NCOF(1, 1) = c.np - 1;
        OPT.OPTINT(opt::MAX_OUTLIERS) = c.option;
        OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
        OPT.OPTINT(opt::SUFF_STOCHASTIC) = 1;
        OPT.OPTINT(opt::PULSES) = 1;
        int nvmax = -1;
        MAXNV(nvmax, 1);
        EXPECT_EQ(nvmax, c.nvmax) << c.nob << " " << c.np;
        EXPECT_EQ(OPT.OPTINT(opt::MAX_OUTLIERS), c.nvmax);
        const int on = c.nvmax > 0 ? 1 : 0;
        EXPECT_EQ(OPT.OPTINT(opt::SUFF_DETERMINISTIC), on);
        EXPECT_EQ(OPT.OPTINT(opt::SUFF_STOCHASTIC), on);
        EXPECT_EQ(OPT.OPTINT(opt::PULSES), on);
    }
}

// A tournament trial in scratch-file mode: the report <stem(5)><nnn>.RRR is
// written and deleted again (no routine trace), the scratch file ZMTSCR.W2
// is gone after the pass, and the model is left in the table.
TEST_F(ModelLoop, GambitTrialOnTheScratchPair) {
    struct Case {
        const char* name;
        int trial;
        const char* report;
    };
    for (const Case& c : {Case{"QT", 3, "QT003.RRR"}, Case{"SALESDAT", 3, "SALES003.RRR"}}) {
        loadSeries(logAirPassengers(), 12, c.name);
        NSH.NTRIAL = c.trial;
        vxtest::writeFile("ZMTA.RPT", "");
        int res = 0;
        bool seenReport = false;
        static bool* seenPtr;
        static const char* reportPtr;
        seenPtr = &seenReport;
        reportPtr = c.report;
        MLP.afterEstimation = [](int&) { *seenPtr = *seenPtr || fileExists(reportPtr); };
        GAMBIT(res);
        ASSERT_EQ(IRETC, 0) << c.name;
        EXPECT_TRUE(seenReport) << c.report;
        EXPECT_FALSE(fileExists(c.report)) << c.report;
        EXPECT_FALSE(fileExists("ZMTSCR.W2"));
        EXPECT_EQ(MLP.exitCode, LOOP_EXIT_NORMAL);
        EXPECT_EQ(differencing(), "1x12");
    }
    NSH.NTRIAL = 0;
}

// The final pass (trial 0) outside scratch-file mode: DETAILS.HTM is opened
// on unit 14, headed, and ended with the closing HTML lines after the
// appendix ZMTA.RPT; the loop's model stays in the table.
TEST_F(ModelLoop, GambitFinalPassWritesTheDetailsReport) {
    OPT.OPTINT(30) = 0;
    NSH.NTRIAL = 0;
    vxtest::writeFile("ZMTA.RPT", "APPENDIX LINE\n");
    int res = 0;
    GAMBIT(res);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(MLP.exitCode, LOOP_EXIT_NORMAL);
    EXPECT_EQ(io::unitOf("DETAILS.HTM"), 0);
    const std::vector<std::string> lines = vxtest::readLines("DETAILS.HTM");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "APPENDIX LINE");
    EXPECT_EQ(lines[lines.size() - 3], "</pre>");
    EXPECT_EQ(lines[lines.size() - 2], "</body>");
    EXPECT_EQ(lines.back(), "</html>");
    EXPECT_EQ(differencing(), "1x12");
}

// A fit-only request (call site 3, estimation and forecasting off, the
// model given): the given model's residuals are computed without any
// estimation, the call site becomes 8, and the call ends there. The
// residual variance is R's for the same coefficients.
TEST_F(ModelLoop, FitOnlyRequestFiltersTheGivenModel) {
    OPT.OPTINT(1) = 0;
    OPT.OPTINT(opt::ESTIMATION) = 0;
    MODTAB.NDIF(1) = 1;
    MODTAB.LDIF(1, 1) = 12;
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.LAGS(1, 1) = 1;
    MODTAB.COEF(1, 1) = rValue("ar1", 1);
    MODTAB.ICONST = 1;
    MODTAB.CONST = rValue("constant", 1);
    estimations = 0;
    MLP.afterEstimation = countAndStop;
    stopAfter = 0;
    int lu1 = 46, lu2 = 47, d1 = 0, d2 = 0, extra = 0, itag = 3;
    BJMAIN(lu1, lu2, d1, d2, itag, extra);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(itag, 8);
    EXPECT_EQ(estimations, 0);
    EXPECT_EQ(MLP.exitCode, LOOP_EXIT_NORMAL);
    ASSERT_EQ(MLP.NRES, 131);
    double ss = 0;
    for (int t = 144 - 131 + 1; t <= 144; ++t) ss += SER.XVAL(t, RESIDUAL_COLUMN) * SER.XVAL(t, RESIDUAL_COLUMN);
    EXPECT_NEAR(ss / 131, rValue("sigma2", 1), 1.0e-6);
}

// An ARIMA(2,0,2) starting model of a simulated AR(1) (phi 0.6, 200 points):
// the necessity stage deletes one coefficient per pass (MA(1), AR(2), MA(1)
// again) until the AR(1) with its constant is left, its estimate within two
// standard errors of 0.6.
TEST_F(ModelLoop, OverfittedStartingModelEndsAsAr1) {
    constexpr unsigned kSeed = 2;
    loadSeries(vxtest::simulatedAr1(kSeed, 200, 0.6, 10.0), 12, "SIMAR1");
    OPT.OPTINT(1) = 0;  // the starting model is taken as it stands
    OPT.OPTINT(opt::NECESSITY) = 1;
    MODTAB.ICONST = 1;
    MODTAB.CONST = 4.0;
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NFAC(2, 1) = 1;
    MODTAB.NCOF(1, 1) = 2;
    MODTAB.NCOF(2, 1) = 2;
    const int lags[] = {1, 2, 1, 2};
    const double start[] = {0.3, 0.1, 0.1, 0.1};
    for (std::size_t k = 1; k <= 4; ++k) {
        MODTAB.LAGS(k, 1) = lags[k - 1];
        MODTAB.COEF(k, 1) = start[k - 1];
    }
    run();
    ASSERT_EQ(IRETC, 0) << "seed " << kSeed;
    EXPECT_EQ(MODTAB.NFAC(1, 1), 1) << "seed " << kSeed;
    EXPECT_EQ(MODTAB.NFAC(2, 1), 0) << "seed " << kSeed;
    ASSERT_EQ(MODTAB.NCOF(1, 1), 1) << "seed " << kSeed;
    EXPECT_EQ(MODTAB.LAGS(1, 1), 1);
    EXPECT_NEAR(MODTAB.COEF(1, 1), 0.6, 2.0 * MODTAB.COEFSE(1, 1)) << "seed " << kSeed;
    EXPECT_EQ(MODTAB.ICONST, 1);
}

namespace {

int failAtTag = 0;
int failWith = 0;
int failures = 0;
void failOnceAtTag(int&) {
    if (MBS.ISTEP == failAtTag && failures == 0) {
        ++failures;
        IRETC = failWith;
    }
}

}  // namespace

// The detection stage adds pulses to white noise with two outliers; an
// estimation that fails after it removes the newest input with the rule's
// record and the loop goes on: code 20 in the necessity cycles (B13), 28
// or 20 at the estimation after them (B14).
TEST_F(ModelLoop, FailedFitAfterDetectionDropsTheNewestInput) {
    struct Case {
        int tag, code;
        const char* record;
    };
    const Case cases[] = {
        {35, 20, " (B13>DELETING OFFENDING SERIES(D)I~P"},
        {38, 28, " (B14>DELETING DETERMINISTIC SERIES(E) I~P"},
        {38, 20, " (B14>DELETING DETERMINISTIC SERIES(E) I~P"},
    };
    std::vector<double> y;
    for (const auto& row : csvRows("identify/simulated-series.csv")) y.push_back(row.at(1));
    y.resize(120);
    y[39] += 8.0;
    y[89] -= 8.0;
    for (const Case& c : cases) {
        io::open(kReportUnit, "REPORT.TXT");
        resetModelLoop();
        loadSeries(y, 1, "NOISE");
        OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
        OPT.OPTINT(opt::PULSES) = 1;
        OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;
        failAtTag = c.tag;
        failWith = c.code;
        failures = 0;
        MLP.afterEstimation = failOnceAtTag;
        run();
        MLP.afterEstimation = nullptr;
        io::close(kReportUnit);
        EXPECT_EQ(IRETC, 0) << c.tag << " " << c.code;
        EXPECT_EQ(failures, 1) << c.tag << " " << c.code;
        EXPECT_NE(vxtest::readFile("REPORT.TXT").find(c.record), std::string::npos) << c.tag << " " << c.code;
        IRETC = 0;
    }
}

namespace {

void unestimatedLastLag(int&) {
    if (MBS.ISTEP == 7) MODTAB.COEFSE(2, 1) = 1.0e11;
}

}  // namespace

// A given causal model without a noise model: the first estimation leaves
// the input's lag-1 weight with a standard error beyond 1e10, and that
// weight goes while the lag-0 one stays; with a sound error both stay.
TEST_F(ModelLoop, InputLagThatCouldNotBeEstimatedGoes) {
    for (const bool unestimated : {true, false}) {
        const int nob = 120;
        loadSeries(std::vector<double>(static_cast<std::size_t>(nob), 0.0), 1, "SALES");
        const std::vector<double> x = sineInput(nob);
        std::vector<double> y;
        for (int t = 1; t <= nob; ++t)
            y.push_back(10.0 + 2.0 * x[static_cast<std::size_t>(t - 1)] + 1.5 * std::sin(0.37 * (t - 1)) +
                        0.8 * std::cos(1.3 * t));
        priceBefore(x, y, "SALES");
        OPT.OPTINT(1) = 0;  // the model is given
        OPT.OPTINT(opt::NECESSITY) = 0;
        OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;
        OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 0;
        OPT.OPTINT(opt::CONSTANCY) = 0;
        OPT.OPTINT(opt::VARIANCE_TEST) = 0;
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;
        MODTAB.ICONST = 1;
        MODTAB.CONST = 10.0;
        MODTAB.NFAC(1, 1) = 0;
        MODTAB.NFAC(2, 1) = 1;
        MODTAB.NCOF(1, 1) = 2;
        MODTAB.LAGS(1, 1) = 0;
        MODTAB.LAGS(2, 1) = 1;
        MODTAB.COEF(1, 1) = 1.0;
        MODTAB.COEF(2, 1) = 1.0;
        MLP.afterEstimation = unestimated ? unestimatedLastLag : nullptr;
        run();
        MLP.afterEstimation = nullptr;
        ASSERT_EQ(IRETC, 0) << unestimated;
        ASSERT_EQ(MODTAB.NFAC(2, 1), 1) << unestimated;
        EXPECT_EQ(MODTAB.NCOF(1, 1), unestimated ? 1 : 2);
        EXPECT_EQ(MODTAB.LAGS(1, 1), 0);
        EXPECT_NEAR(MODTAB.COEF(1, 1), unestimated ? 2.0 + 1.5 * std::cos(0.37) : 2.0, unestimated ? 0.5 : 0.1);
    }
}

namespace {

// What the loop left in the model table, and its fit.
std::vector<double> builtModel() {
    std::vector<double> v{static_cast<double>(SER.NSERIE), static_cast<double>(MODTAB.ICONST), MODTAB.CONST, MLP.RSQ,
                          static_cast<double>(MLP.NRES)};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(SER.NSERIE); ++i) {
        v.push_back(MODTAB.NDIF(i));
        for (std::size_t d = 1; d <= static_cast<std::size_t>(MODTAB.NDIF(i)); ++d) v.push_back(MODTAB.LDIF(d, i));
        v.push_back(MODTAB.NFAC(1, i));
        v.push_back(MODTAB.NFAC(2, i));
        std::size_t coefficients = 0;
        for (std::size_t f = 1; f <= MAXFAC; ++f) {
            v.push_back(MODTAB.NCOF(f, i));
            coefficients += static_cast<std::size_t>(MODTAB.NCOF(f, i));
        }
        for (std::size_t j = 1; j <= coefficients; ++j) {
            v.push_back(MODTAB.LAGS(j, i));
            v.push_back(MODTAB.COEF(j, i));
        }
    }
    return v;
}

// The slices past the estimation partitions filled with what no stage may
// read before writing it.
void leaveLeftovers() {
    std::fill(&WKS.RWS(rws::DERIVATIVES + MAX_OBS * MAXTNP), WKS.RWS.data() + MAXRWS, std::nan(""));
    WKS.IWS.fill(1);
}
void leaveLeftoversAfterEstimation(int&) { leaveLeftovers(); }

}  // namespace

// Every stage clears or writes the slices of the work spaces it reads, so
// the loop builds the same model when the slices hold leftovers at its start
// and after each estimation as when they are clear. Cases: the output alone with the
// sufficiency checks (identification, the checks' slices), with the pulse
// detection (its residual and weight slices), and with an input (the
// transfer-function tables, the residual cross correlations).
TEST_F(ModelLoop, LeftoversInTheWorkSpacesDoNotChangeTheModel) {
    struct Case {
        const char* name;
        void (*options)();
    };
    const Case cases[] = {
        {"sufficiency", [] {}},
        {"detection",
         [] {
             OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
             OPT.OPTINT(opt::PULSES) = 1;
             OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;  // no checks between the estimation and the search
             SER.ZRAW(60) = SER.XVAL(60, 1) += 0.3;  // an outlier to find
         }},
        {"input", [] { airlineWithSineInput(); }},
    };
    for (const Case& c : cases) {
        std::vector<double> built[2];
        for (const bool leftovers : {false, true}) {
            resetModelLoop();
            loadSeries(logAirPassengers(), 12);
            c.options();
            if (leftovers) leaveLeftovers();
            MLP.afterEstimation = leftovers ? leaveLeftoversAfterEstimation : nullptr;
            run();
            ASSERT_EQ(IRETC, 0) << c.name << " " << leftovers;
            built[leftovers] = builtModel();
        }
        EXPECT_EQ(built[0], built[1]) << c.name;
    }
}
