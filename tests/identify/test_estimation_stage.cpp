// The estimation stage: the power transform, the Box-Cox search against R's
// sums of squares (tests/fixtures/estimation), and the stage's removals,
// refusals and repeat test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/model_building_state.h"
#include "tests/detection/search_fixture.h"
#include "tests/identify/estimation_fixture.h"
#include "tests/identify/model_fixture.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;
constexpr int kSnoopUnit = LU_SNOOP;

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// Options of an automatic estimation with the defaults of the control file.
void defaultOptions() {
    OPT.OPTINT.fill(0);
    OPT.OPTREAL.fill(0.0);
    OPT.IPRSW.fill(0);
    OPT.IPRSW(17) = 1;  // notes are printed
    OPT.NGROUP = 1;
    OPT.OPTINT(opt::AUTOMATIC) = 1;
    OPT.OPTINT(opt::ESTIMATION) = 1;
    OPT.OPTINT(opt::ITERATIONS) = 4;
    OPT.OPTINT(opt::LAMBDA_COUNT) = 1;
    OPT.OPTINT(opt::NECESSITY) = 1;
    OPT.OPTREAL(opt::LAMBDA_FIRST) = 1.0;
    OPT.OPTREAL(opt::PARAM_CHANGE) = static_cast<double>(0.001f);
}

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearWorkSpace();
        TRG.ITRIGGER.fill(0);
        TRG.ISNOOP = 0;
        RPT.KSKIPE = 0;
        EST = EstimationStageArea{};
        MBS.ISTEP = 0;
        FIN.RSQEQ = 0.0;
        defaultOptions();
        MAKEBJ1B();
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
    }
    void TearDown() override {
        io::close(kReportUnit);
        if (TRC.LUSNP != 0) io::close(TRC.LUSNP);
        TRC.LUSNP = 0;
        TRG.ISNOOP = 0;
        FSV.LUOUT = 0;
        TRG.ITRIGGER.fill(0);
        IRETC = 0;
    }
    std::vector<std::string> reportLines() {
        io::close(kReportUnit);
        const std::vector<std::string> lines = vxtest::readLines(folder_.file("REPORT.TXT"));
        io::open(kReportUnit, "REPORT.TXT");
        return lines;
    }
    // One BJEST call with the stage's option words.
    void bjest(int final, int& nlam) {
        int nres = 0, np = 0;
        BJEST(OPT.OPTINT(opt::ESTIMATION), final, OPT.OPTREAL(opt::SSQ_CHANGE), OPT.OPTREAL(opt::PARAM_CHANGE),
              OPT.OPTINT(opt::ITERATIONS), nlam, &OPT.OPTREAL(opt::LAMBDA_FIRST), nres, np, stagePartitions(), 0,
              OPT.OPTINT(opt::AUTOMATIC));
    }
    vxtest::RunFolder folder_;
};

// y = 2 x + noise with x an input of one numerator coefficient and a constant.
void transferModel(const std::vector<std::string>& names, const std::vector<double>& firstCoefficients) {
    const int n = 80;
    const int nin = static_cast<int>(names.size());
    vxmodel::resetTables(nin + 1, n);
    std::vector<double> y(n, 5.0);
    for (int i = 1; i <= nin; ++i) {
        std::vector<double> x(n);
        for (int t = 0; t < n; ++t) x[static_cast<std::size_t>(t)] = std::sin(0.3 * t * i) + 0.1 * t;
        for (int t = 0; t < n; ++t) y[static_cast<std::size_t>(t)] += 2.0 * x[static_cast<std::size_t>(t)];
        vxmodel::setSeries(i, x);
        vxmodel::setModel(i, {}, {{{0}, {firstCoefficients[static_cast<std::size_t>(i - 1)]}}});
        SER.SERNAM(i) = text::fixed(names[static_cast<std::size_t>(i - 1)], NAME_LENGTH);
    }
    for (int t = 0; t < n; ++t) y[static_cast<std::size_t>(t)] += 0.3 * std::cos(1.7 * t * t);
    vxmodel::setSeries(nin + 1, y);
    MODTAB.ICONST = 1;
    MODTAB.CONST = 1.0;
    SER.NPER = 1;
    vxest::commitValues();
}

}  // namespace

// ---- MSDATR ----

TEST(PowerTransform, ForwardAndInverseTable) {
    struct Case {
        const char* what;
        double lambda;
        int mode;
        std::vector<double> in, out;
        int modeAfter;
    };
    const std::vector<Case> cases = {
        {"no transform", 1.00005, 1, {-1.0, 4.0}, {-1.0, 4.0}, 1},
        {"square root", 0.5, 1, {4.0, 9.0}, {2.0, 3.0}, 1},
        {"logarithm", 0.00005, 1, {1.0, std::exp(2.0)}, {0.0, 2.0}, 1},
        {"forward refuses a value of 0", 0.5, 1, {4.0, 0.0, 9.0}, {4.0, 0.0, 9.0}, -1},
        {"inverse square root", 0.5, 2, {4.0, -1.0, 9.0}, {16.0, 0.0, 81.0}, 2},
        {"inverse cube root", 1.0 / 3.0, 2, {-8.0, 2.0}, {-512.0, 8.0}, 2},
        {"inverse 0.4 refuses a negative value", 0.4, 2, {4.0, -1.0, -2.0}, {4.0, 0.0, -2.0}, -1},
        {"inverse reciprocal refuses 0", -1.0, 2, {2.0, 0.0, 4.0}, {2.0, 0.0, 4.0}, -1},
        {"inverse logarithm", 0.0, 2, {0.0, 1.0, 101.0}, {1.0, std::exp(1.0), 0.0}, 2},
    };
    for (const Case& k : cases) {
        std::vector<double> x = k.in;
        double companion = 7.0;
        int mode = k.mode;
        MSDATR(x.data(), static_cast<int>(x.size()), k.lambda, companion, mode);
        EXPECT_EQ(mode, k.modeAfter) << k.what;
        for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], k.out[i], 1.0e-12) << k.what << " " << i;
        EXPECT_EQ(companion, std::fabs(k.lambda - 1.0) < 1.0e-4 ? 7.0 : 0.0) << k.what;
    }
}

// ---- BJEST ----

// The Box-Cox search of the airline model on AirPassengers, trials 1, 0.5
// and 0: the normalised transform makes the trials' sums of squares those
// of R's fits of the same normalised series (each trial at the engine's
// own iteration limit, within 5e-6 above R's minimum), and the log wins, as
// in the literature. The final pass then estimates the model on log y.
TEST_F(StageTest, BoxCoxSearchPrefersTheLogOnAirPassengers) {
    const std::vector<double> start = vxest::airlineStart();
    std::vector<double> y = vxest::column("airpassengers.csv", "value");
    vxmodel::resetTables(1, static_cast<int>(y.size()));
    vxmodel::setSeries(1, y);
    vxmodel::setModel(1, {}, {{{1}, {start[0]}}, {{12}, {start[1]}}}, {1, 12});
    SER.NPER = 12;
    vxest::commitValues();
    OPT.OPTINT(opt::LAMBDA_COUNT) = 3;
    OPT.OPTREAL(16) = 1.0;
    OPT.OPTREAL(17) = 0.5;
    OPT.OPTREAL(18) = 0.0;
    TRG.ISNOOP = 1;
    io::open(kSnoopUnit, "SNOOPOUT.TXT");
    TRC.LUSNP = kSnoopUnit;

    int nlam = 3;
    bjest(1, nlam);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(MODTAB.XLAM(1), 0.0);
    EXPECT_EQ(nlam, 3);

    // The trial lines of the snoop file: trial, lambda, SOS, best, best SOS.
    io::close(kSnoopUnit);
    TRC.LUSNP = 0;
    const std::vector<double> rss = vxest::column("airline-boxcox-rss.csv", "rss");
    std::vector<double> sos;
    for (const std::string& line : vxtest::readLines(folder_.file("SNOOPOUT.TXT"))) {
        int k = 0, best = 0;
        double lambda = 0, s = 0, bestSos = 0;
        char tail = 0;
        if (std::sscanf(line.c_str(), "%d %lf %lf %d %lf %c", &k, &lambda, &s, &best, &bestSos, &tail) == 5)
            sos.push_back(s);
    }
    ASSERT_EQ(sos.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GE(sos[k], rss[k] * (1.0 - 1.0e-9)) << "trial " << k + 1;
        EXPECT_LE(sos[k], rss[k] * (1.0 + 5.0e-6)) << "trial " << k + 1;
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", sos[k] / rss[k] - 1.0);
        RecordProperty("trial " + std::to_string(k + 1) + " sos relative excess over R", text);
    }

    const std::vector<std::string> lines = reportLines();
    EXPECT_TRUE(contains(lines, "      BOX-COX:   TRIAL   CURRENT    PREV BEST SOS  TRANSFORMATION"));
    int trialLines = 0;
    for (const std::string& l : lines)
        if (l.rfind(std::string(18, ' ') + "2", 0) == 0 || l.rfind(std::string(18, ' ') + "3", 0) == 0) ++trialLines;
    EXPECT_EQ(trialLines, 2);  // trials 2 and 3: "(15X,I4,2G14.2,F8.1)"
    const std::string chosen = std::string(13, ' ') + "SECOND MOMENT (POWER TRANSFORM/BOX-COX TEST) IS =        0.00";
    EXPECT_TRUE(contains(lines, chosen));
    EXPECT_TRUE(contains(lines, std::string(27, ' ') + "      .0  =  LOGARITHMS"));

    // The final pass: the output on the log scale, the estimates near R's.
    EXPECT_NEAR(SER.XVAL(1, 1), std::log(112.0), 1.0e-12);
    const auto r = vxest::rEstimates("airline-css-estimates.csv", "estimate");
    EXPECT_NEAR(MODTAB.COEF(1, 1), -r.at("ma1"), 1.0e-3);
    EXPECT_NEAR(MODTAB.COEF(2, 1), -r.at("sma1"), 1.0e-3);
    EXPECT_GT(MODTAB.COEFSE(1, 1), 0.0);
    EXPECT_EQ(EST.NFIRST, 14);
}

// A fixed transform with nlam 1: no search; the output is estimated on its
// square root. A fixed log with a 0 in the output: the transform is dropped
// and note lines 1-3 are printed.
TEST_F(StageTest, TransformRefusals) {
    std::vector<double> y = vxest::column("airpassengers.csv", "value");
    {
        vxest::airlineModel(0.3, 0.5);
        vxmodel::setSeries(1, y);
        vxest::commitValues();
        MODTAB.XLAM(1) = 0.5;
        int nlam = 1;
        bjest(1, nlam);
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(MODTAB.XLAM(1), 0.5);
        EXPECT_NEAR(SER.XVAL(3, 1), std::sqrt(y[2]), 1.0e-12);
    }
    {
        std::vector<double> zero = y;
        zero[5] = 0.0;
        vxest::airlineModel(0.3, 0.5);
        vxmodel::setSeries(1, zero);
        vxest::commitValues();
        MODTAB.XLAM(1) = 0.0;
        int nlam = 1;
        bjest(1, nlam);
        EXPECT_EQ(IRETC, 0);
        EXPECT_EQ(MODTAB.XLAM(1), 1.0);
        EXPECT_EQ(nlam, 0);
        EXPECT_TRUE(contains(reportLines(), "NOTE ->  If a time series has negative numbers,then a xform."));
    }
}

// Ten times the passengers (mean 2803) with intervention detection on: the
// search runs all the same (the normalised transform keeps the data's
// scale, so no mean is too large to test) and chooses the log.
TEST_F(StageTest, LargeMeanIsSearchedWithDetectionOn) {
    std::vector<double> large = vxest::column("airpassengers.csv", "value");
    for (double& v : large) v *= 10.0;
    vxest::airlineModel(0.3, 0.5);
    vxmodel::setSeries(1, large);
    vxest::commitValues();
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
    int nlam = 3;
    OPT.OPTREAL(17) = 0.5;
    OPT.OPTREAL(18) = 0.0;
    bjest(1, nlam);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(nlam, 3);
    EXPECT_EQ(MODTAB.XLAM(1), 0.0);
    EXPECT_TRUE(contains(reportLines(), "      BOX-COX:   TRIAL   CURRENT    PREV BEST SOS  TRANSFORMATION"));
}

// A trial whose transformed output has a mean beyond 6000 stops the search
// with code 3; the stage then switches the search off and carries on.
TEST_F(StageTest, TransformedMeanBeyond6000) {
    std::vector<double> y = vxest::column("airpassengers.csv", "value");
    vxest::airlineModel(0.3, 0.5);
    vxmodel::setSeries(1, y);
    vxest::commitValues();
    OPT.OPTINT(opt::LAMBDA_COUNT) = 2;
    OPT.OPTREAL(17) = 2.0;
    int nlam = 2;
    bjest(1, nlam);
    EXPECT_EQ(IRETC, RC_BJEST_STOP);

    IRETC = 0;
    vxest::airlineModel(0.3, 0.5);
    vxmodel::setSeries(1, y);
    vxest::commitValues();
    int nres = 0, np = 0, flag = 5;
    BJESET(0, nres, np, 0, flag);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(OPT.OPTINT(opt::LAMBDA_COUNT), 1);
    EXPECT_EQ(MODTAB.XLAM(1), 1.0);
}

// Fewer usable observations than parameters: code 2210 with dofcheck 0;
// otherwise the estimation is switched off with a note and code 0.
TEST_F(StageTest, DegreesOfFreedom) {
    for (int dofcheck : {0, 1}) {
        vxmodel::resetTables(1, 6);
        vxmodel::setSeries(1, {1.0, 3.0, 2.0, 5.0, 4.0, 6.0});
        vxmodel::setModel(1, {{{1, 2, 3}, {0.2, 0.1, 0.1}}}, {});
        MODTAB.ICONST = 1;
        vxest::commitValues();
        OPT.OPTINT(opt::ESTIMATION) = 1;
        OPT.OPTINT(opt::AUTOMATIC) = dofcheck;
        IRETC = 0;
        int nlam = 1;
        bjest(1, nlam);
        if (dofcheck == 0) {
            EXPECT_EQ(IRETC, RC_DEGREES_OF_FREEDOM);
        } else {
            EXPECT_EQ(IRETC, 0);
            EXPECT_EQ(OPT.OPTINT(opt::ESTIMATION), 0);
            EXPECT_EQ(OPT.OPTINT(opt::AUTOMATIC), 0);
            EXPECT_EQ(SER.XVAL(5, RESIDUAL_COLUMN), 0.0);
            EXPECT_TRUE(contains(reportLines(), "NOTE -> THE PROGRAM HAS ENCOUNTERED:"));
        }
    }
}

// ---- BJESET ----

// The stage's heading, step codes that do nothing, and a stop request.
TEST_F(StageTest, HeadingSkipsAndStopRequest) {
    vxest::ar2Model(1.2, -0.5, 0.1);
    int nres = 0, np = 0, flag = 1;
    BJESET(0, nres, np, 16, flag);
    BJESET(0, nres, np, 31, flag);
    EXPECT_EQ(EST.NESTCT, 0);
    EXPECT_EQ(flag, 0);

    BJESET(0, nres, np, 7, flag);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(EST.NESTCT, 1);
    EXPECT_EQ(EST.NPASSE, 1);
    EXPECT_EQ(np, 3);
    EXPECT_EQ(nres, 198);
    EXPECT_TRUE(contains(reportLines(), "MODEL STAGE:   7     1EST    0"));
    EXPECT_NEAR(MODTAB.COEF(1, 1), 1.3156, 1.0e-3);

    vxtest::requestStop(folder_.file("KILLFREE.ZMT"), "");
    BJESET(0, nres, np, 0, flag);
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
}

// Weekly data whose model explains nothing: code 2364.
TEST_F(StageTest, WeeklyDataWithoutFit) {
    vxmodel::resetTables(1, 120);
    std::vector<double> y(120);
    for (int t = 0; t < 120; ++t) y[static_cast<std::size_t>(t)] = std::cos(2.1 * t * t);
    vxmodel::setSeries(1, y);
    vxmodel::setModel(1, {{{1}, {0.01}}}, {});
    MODTAB.ICONST = 1;
    vxest::commitValues();
    SER.NPER = 52;
    int nres = 0, np = 0, flag = 0;
    BJESET(0, nres, np, 0, flag);
    EXPECT_EQ(IRETC, RC_WEEKLY_NO_FIT);
    EXPECT_LE(std::fabs(FIN.RSQEQ), 0.001);
}

// Under step code 7 two inputs without influence, both stuck at 0.1 with
// t-values below 0.01, are removed in one pass, the last one first; two
// flagged inputs with different first coefficients are both kept.
TEST_F(StageTest, NotEstimableInputsRemovedTogether) {
    for (const double second : {0.1, 0.2}) {
        const int n = 60;
        vxmodel::resetTables(3, n);
        std::vector<double> y(n);
        for (int t = 0; t < n; ++t) y[static_cast<std::size_t>(t)] = 400.0 * std::cos(2.1 * t * t);
        vxmodel::setSeries(3, y);
        vxmodel::setModel(1, {}, {{{0}, {0.1}}});
        vxmodel::setModel(2, {}, {{{0}, {second}}});
        SER.SERNAM(1) = text::fixed("QUIET1", NAME_LENGTH);
        SER.SERNAM(2) = text::fixed("QUIET2", NAME_LENGTH);
        MODTAB.ICONST = 1;
        vxest::commitValues();
        SER.NPER = 1;
        IRETC = 0;
        int nres = 0, np = 0, flag = 0;
        BJESET(0, nres, np, 7, flag);
        ASSERT_EQ(IRETC, 0);
        const std::vector<std::string> lines = reportLines();
        if (second == 0.1) {
            EXPECT_EQ(SER.NSERIE, 1);
            const std::string first = " (X2>DELETING " + text::fixed("QUIET2", NAME_LENGTH) + "   NOT-ESTIMABLE";
            const std::string then = " (X2>DELETING " + text::fixed("QUIET1", NAME_LENGTH) + "   NOT-ESTIMABLE";
            std::size_t a = lines.size(), b = lines.size();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i] == first) a = i;
                if (lines[i] == then) b = i;
            }
            EXPECT_LT(a, b);
            EXPECT_LT(b, lines.size());
        } else {
            EXPECT_EQ(SER.NSERIE, 3);
        }
    }
}

// Sign rules of LOGICAL.ZMT (sign in column 31) and LOGICAL1.ZMT (bound in
// columns 41-50) on an input PRICE whose numerator sum is about 2. A record
// is matched by the whole name: PRICE2's record does not decide for PRICE.
TEST_F(StageTest, SignRules) {
    struct Case {
        const char* what;
        int slot;
        const char* file;
        std::string content;
        bool removed;
    };
    auto rec = [](const std::string& name, char sign, const std::string& bound = "") {
        std::string r = text::fixed(name, 30) + sign;
        if (!bound.empty()) r = text::fixed(r, 40) + text::fixed(bound, 10);
        return r + "\n";
    };
    const std::vector<Case> cases = {
        {"wrong sign", TRIG_LOGICAL, "LOGICAL.ZMT", rec("PRICE", '-'), true},
        {"right sign", TRIG_LOGICAL, "LOGICAL.ZMT", rec("PRICE", '+'), false},
        {"blank sign", TRIG_LOGICAL, "LOGICAL.ZMT", rec("PRICE", ' '), false},
        {"series not in the model", TRIG_LOGICAL, "LOGICAL.ZMT", rec("ADVERT", '-'), false},
        {"longer name first", TRIG_LOGICAL, "LOGICAL.ZMT", rec("PRICE2", '-') + rec("PRICE", '+'), false},
        {"above the bound", TRIG_LOGICAL1, "LOGICAL1.ZMT", rec("PRICE", '+', "1.0"), true},
        {"below the bound", TRIG_LOGICAL1, "LOGICAL1.ZMT", rec("PRICE", '+', "5.0"), false},
        {"bound not a number", TRIG_LOGICAL1, "LOGICAL1.ZMT", rec("PRICE", '+', "ABC"), false},
    };
    for (const Case& k : cases) {
        transferModel({"PRICE"}, {0.1});
        EST.NPASSE = 0;  // as model building sets it back for a new model
        TRG.ITRIGGER.fill(0);
        TRG.ITRIGGER(k.slot) = 1;
        vxtest::writeFile(folder_.file(k.file), k.content);
        IRETC = 0;
        int nres = 0, np = 0, flag = 0;
        BJESET(0, nres, np, 0, flag);
        EXPECT_EQ(IRETC, 0) << k.what;
        EXPECT_EQ(SER.NSERIE, k.removed ? 1 : 2) << k.what;
        const std::string tag = k.slot == TRIG_LOGICAL ? " (A3)DELETING " : " (A4)DELETING ";
        EXPECT_EQ(contains(reportLines(), tag + text::fixed("PRICE", NAME_LENGTH) + " ILLOGICAL "), k.removed)
            << k.what;
        if (!k.removed) { EXPECT_NEAR(MODTAB.COEF(1, 1), 2.0, 0.05) << k.what; }
        vxtest::writeFile(folder_.file("REPORT.TXT"), "");
        files::remove(k.file);
    }
}

// The same model with the same fit coming back: from the fifth pass on the
// repeat test sets NPASSE to 1001, after which a call estimates once and returns.
TEST_F(StageTest, RepeatedModelEndsThePasses) {
    vxest::ar2Model(1.2, -0.5, 0.1);
    int nres = 0, np = 0, flag = 0;
    for (int call = 1; call <= 4; ++call) {
        BJESET(0, nres, np, 0, flag);
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(EST.NPASSE, call);
    }
    BJESET(0, nres, np, 0, flag);
    EXPECT_EQ(EST.NPASSE, PASS_TABLE);
    BJESET(0, nres, np, 0, flag);
    EXPECT_EQ(EST.NPASSE, PASS_TABLE + 1);
    EXPECT_EQ(IRETC, 0);
}

// The search runs in every estimation of the loop and the last choice
// stands, so one test at 5 % let a quarter of the series simulated in levels
// end in logs. A trial needs a likelihood ratio beyond the 0.1 % point of
// chi-square(1): a random walk whose shocks grow with the square root of its
// level (between levels and logs) keeps levels at ratios of 6.8 and 8.8 and
// takes the log at 12.4. The ratio is read from the trials' sums of squares.
TEST_F(StageTest, BoxCoxTrialMustBeatLevelsAtTheRunsLevel) {
    struct Case {
        std::uint64_t seed;
        double lowRatio, highRatio;
        double power;
    };
    const Case cases[] = {{62, 6.0, 7.5, 1.0}, {35, 8.0, 9.5, 1.0}, {25, 12.0, 13.0, 0.0}};
    for (const Case& c : cases) {
        detectiontest::Normal z(c.seed);
        const int n = 100;
        std::vector<double> y(n);
        double level = 15.0;
        for (double& v : y) {
            level += z() * std::sqrt(level) / 3.0;
            v = level;
        }
        vxmodel::resetTables(1, n);
        vxmodel::setSeries(1, y);
        vxmodel::setModel(1, {}, {{{1}, {0.1}}}, {1});
        SER.NPER = 1;
        vxest::commitValues();
        OPT.OPTINT(opt::LAMBDA_COUNT) = 2;
        OPT.OPTREAL(16) = 1.0;
        OPT.OPTREAL(17) = 0.0;
        TRG.ISNOOP = 1;
        io::open(kSnoopUnit, "SNOOPOUT.TXT");
        TRC.LUSNP = kSnoopUnit;
        int nlam = 2;
        bjest(1, nlam);
        io::close(kSnoopUnit);
        TRC.LUSNP = 0;
        ASSERT_EQ(IRETC, 0) << "seed " << c.seed;
        std::vector<double> sos;
        for (const std::string& line : vxtest::readLines(folder_.file("SNOOPOUT.TXT"))) {
            int k = 0, best = 0;
            double lambda = 0, s = 0, bestSos = 0;
            char tail = 0;
            if (std::sscanf(line.c_str(), "%d %lf %lf %d %lf %c", &k, &lambda, &s, &best, &bestSos, &tail) == 5)
                sos.push_back(s);
        }
        ASSERT_EQ(sos.size(), 2u) << "seed " << c.seed;
        const double ratio = (n - 1) * std::log(sos[0] / sos[1]);
        EXPECT_GT(ratio, c.lowRatio) << "seed " << c.seed;
        EXPECT_LT(ratio, c.highRatio) << "seed " << c.seed;
        EXPECT_EQ(MODTAB.XLAM(1), c.power) << "seed " << c.seed << ", ratio " << ratio;
    }
}
