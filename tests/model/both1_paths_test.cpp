// Paths of BOTH1 before and beside the tournament: the distributed lags of
// DYN and M_DYN inputs written into STARTMOD.123 and QUICKF.MOD, the
// options as they were after a stop request, and the simulation path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/both1.h"
#include "engine/model/model_file.h"
#include "tests/model/loop_fixture.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int OPT_IDFLAG = 1;
constexpr int OPT_SCRMODE = 30;

// log(AirPassengers) as the output, after one input of type 1 named inputName.
void twoSeries(const std::string& inputName) {
    const std::vector<double> y = logAirPassengers();
    loadSeries(y, 12);
    const int nob = SER.NOB;
    SER.NSERIE = SER.NSERIN = 2;
    SER.NINP = 1;
    SER.SERNAM(1) = text::fixed(inputName, NAME_LENGTH);
    SER.SERNAM(2) = text::fixed("AIRLINE", NAME_LENGTH);
    SER.ITYP(1) = 1;
    SER.ITYP(2) = 0;
    for (int t = 1; t <= nob; ++t) {
        SER.ZRAW(t) = SER.XVAL(t, 1) = (t % 12 == 0) ? 1.0 : 0.0;
        SER.ZRAW(nob + t) = SER.XVAL(t, 2) = y[static_cast<std::size_t>(t - 1)];
    }
    OPT.OPTINT(OPT_IDFLAG) = 0;  // a starting model is given
    OPT.OPTINT(OPT_SCRMODE) = 0;
}

void runBoth1() {
    std::int16_t none[8] = {};
    int built = 0;
    BOTH1(none, none, none, built);
}

class Both1Paths : public ::testing::Test {
protected:
    void SetUp() override {
        MAKEBJ1B();
        resetModelLoop();
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        IRETC = 0;
    }
    vxtest::RunFolder folder_;
};

}  // namespace

// An input named DYN.. of 6 characters or M_DYN.. of 8 gets one numerator
// factor at lags 0..n (n its last two characters, at most 50) starting at
// 0.01 x (lag + 2); the model goes to STARTMOD.123 and QUICKF.MOD. Other
// names leave no file. The stop request that follows ends the call with 21
// and the options as they were.
TEST_F(Both1Paths, DistributedLagsOfDynInputs) {
    struct Case {
        const char* name;
        int lags;  // -1: no distributed lag
    };
    for (const Case& c : {Case{"DYN_03", 3}, Case{"M_DYN_12", 12}, Case{"DYN_99", 50}, Case{"DYN03", -1},
                          Case{"DYN_AB", -1}, Case{"PRICE1", -1}}) {
        twoSeries(c.name);
        IRIDA("STARTMOD.123");
        IRIDA("QUICKF.MOD");
        vxtest::requestStop("KILLFREE.ZMT", "");
        const Array1<int, 146> before = OPT.OPTINT;
        runBoth1();
        EXPECT_EQ(IRETC, RC_STOP_REQUESTED) << c.name;
        IRETC = 0;
        for (std::size_t k = 1; k <= 146; ++k) EXPECT_EQ(OPT.OPTINT(k), before(k)) << c.name << " option " << k;
        ASSERT_EQ(fileExists("STARTMOD.123"), c.lags >= 0) << c.name;
        if (c.lags < 0) continue;
        std::vector<std::string> model = vxtest::readLines("STARTMOD.123");
        for (std::string& line : model) line = text::trimRight(line);
        EXPECT_EQ(vxtest::readLines("QUICKF.MOD"), model) << c.name;  // COPY drops trailing blanks
        MODTAB = ModelTable{};
        io::open(61, "STARTMOD.123");
        GETMOD(1, 61);
        io::close(61);
        ASSERT_EQ(IRETC, 0) << c.name;
        EXPECT_EQ(MODTAB.NFAC(1, 1), 0) << c.name;
        ASSERT_EQ(MODTAB.NFAC(2, 1), 1) << c.name;
        ASSERT_EQ(MODTAB.NCOF(1, 1), c.lags + 1) << c.name;
        for (int lag = 0; lag <= c.lags; ++lag) {
            EXPECT_EQ(MODTAB.LAGS(static_cast<std::size_t>(lag + 1), 1), lag) << c.name;
            EXPECT_NEAR(MODTAB.COEF(static_cast<std::size_t>(lag + 1), 1), 0.01 * (lag + 2), 1e-6) << c.name;
        }
        EXPECT_EQ(text::trimRight(SER.SERNAM(1)), c.name);
    }
    IRIDA("KILLFREE.ZMT");
}

// Simulation on, plain path: the engine's interventions leave the data set
// first and the model without them becomes SIMULATE.MOD; the simulated-series runs
// start with objective 199, then the forecast-free fit and the second run
// end the report; STARTMOD.123 and STEPUPDE.ZMT are gone and the critical
// values of identification and necessity are the run's again.
TEST_F(Both1Paths, SimulationPath) {
    twoSeries("I~P00012AIRLINE");
    OPT.OPTINT(OPT_IDFLAG) = 1;
    OPT.OPTINT(opt::SIMULATION) = 1;
    OPT.OPTINT(opt::ESTIMATION) = 0;  // no pre-whitening run ahead of the path
    vxtest::writeFile("STARTMOD.123", "AIRLINE\n");
    vxtest::writeFile("STEPUPDE.ZMT", "");
    MLP.TCRIT = 1.96;
    MLP.TCRITI = 1.96;
    runBoth1();
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OBJ1, 199);
    // The model of the output alone, written after the intervention left.
    const std::vector<std::string> model = vxtest::readLines("SIMULATE.MOD");
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(model[0].substr(0, 7), "AIRLINE");
    EXPECT_EQ(model[0].substr(37, 4), "   1");
    EXPECT_FALSE(fileExists("STARTMOD.123"));
    EXPECT_FALSE(fileExists("STEPUPDE.ZMT"));
    EXPECT_EQ(MLP.TCRIT, 1.96);
    EXPECT_EQ(MLP.TCRITI, 1.96);
    // The forecast-free fit's detection accepts at a 0.01 tail, not at every candidate.
    EXPECT_NEAR((100.0 - OPT.OPTREAL(opt::LEVEL_DETERMINISTIC)) * 0.01, 0.01, 1e-12);
    const std::vector<std::string> lines = vxtest::readLines("DETAILS.HTM");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "</html>");
    // The second run detects at the 0.01 tail the path sets, shared among
    // the candidates of its 144 periods; read as a percent, that value once
    // made it a 0.9999 tail ("1.00").
    const auto critical = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("The Critical Value used for this test :") != std::string::npos;
    });
    ASSERT_NE(critical, lines.end());
    const double level = std::stod(critical->substr(critical->find(':') + 1));
    EXPECT_GT(level, 0.0) << *critical;
    EXPECT_LE(level, 0.01 / 100) << *critical;
}

namespace {
int estimationsSeen = 0;
void stopAtSecondEstimation(int&) {
    if (++estimationsSeen == 2) vxtest::requestStop("KILLFREE.ZMT", "");
}
}  // namespace

// A stop request in the middle of the first trial's loop: the call ends
// with 21 after that estimation, no comparison and no final pass run (no
// DETAILS.HTM), and the options are as the call found them.
TEST_F(Both1Paths, StopRequestInsideATrialEndsTheTournament) {
    loadSeries(logAirPassengers(), 12);
    OPT.OPTINT(OPT_SCRMODE) = 1;
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
    OPT.OPTINT(opt::PULSES) = 1;
    const Array1<int, 146> before = OPT.OPTINT;
    estimationsSeen = 0;
    MLP.afterEstimation = stopAtSecondEstimation;
    runBoth1();
    MLP.afterEstimation = nullptr;
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    EXPECT_EQ(estimationsSeen, 2);
    EXPECT_EQ(TRN.trials, 0);
    EXPECT_FALSE(fileExists("DETAILS.HTM"));
    for (std::size_t k = 1; k <= 146; ++k) EXPECT_EQ(OPT.OPTINT(k), before(k)) << "option " << k;
    IRIDA("KILLFREE.ZMT");
}

// With the routine trace on, every trial's trace goes to TEMP<nnn>.PTH and
// its report <stem(5)><nnn>.RRR is kept; the trace unit is the run's again
// after the tournament.
TEST_F(Both1Paths, TrialTracesWithTheRoutineTraceOn) {
    loadSeries(logAirPassengers(), 12);
    OPT.OPTINT(OPT_SCRMODE) = 1;
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
    OPT.OPTINT(opt::PULSES) = 1;
    TRG.ISNOOP = 1;
    TRC.LUSNP = 0;
    runBoth1();
    TRG.ISNOOP = 0;
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(TRC.LUSNP, 0);
    for (const char* trial : {"001", "002", "003", "004", "005"}) {
        const std::string trace = std::string("TEMP") + trial + ".PTH";
        EXPECT_NE(vxtest::readFile(trace).find("GAMBIT"), std::string::npos) << trace;
        EXPECT_TRUE(fileExists(std::string("AIRLI") + trial + ".RRR")) << trial;
    }
}

// The plain path with AR2.ZMT and the engine not identifying: the output's
// model becomes an AR(2) at lags 1 and 2 before the loop estimates it (the
// sufficiency checks, which would add to it, off), and DETAILS.HTM is ended.
// Its estimate on the trending log series, 1 - 1.2026B + 0.2015B^2, has a
// root just inside the unit circle (0.9987): the final model is the first
// difference with the AR(1) of the other root.
TEST_F(Both1Paths, PlainRunFromTheAr2Model) {
    loadSeries(logAirPassengers(), 12);
    OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;
    OPT.OPTINT(OPT_IDFLAG) = 0;
    OPT.OPTINT(OPT_SCRMODE) = 0;
    TRG.ITRIGGER(TRIG_AR2) = 1;
    runBoth1();
    TRG.ITRIGGER(TRIG_AR2) = 0;
    ASSERT_EQ(IRETC, 0);
    const auto y = static_cast<std::size_t>(SER.NSERIE);  // the output, after any pulses the loop added
    ASSERT_EQ(MODTAB.NFAC(1, y), 1);
    ASSERT_EQ(MODTAB.NCOF(1, y), 1);
    EXPECT_EQ(MODTAB.LAGS(1, y), 1);
    EXPECT_EQ(MODTAB.NDIF(y), 1);
    EXPECT_EQ(MODTAB.LDIF(1, y), 1);
    EXPECT_NEAR(MODTAB.COEF(1, y), 0.2, 0.1);  // estimated from the other root's 0.2018
    const std::vector<std::string> lines = vxtest::readLines("DETAILS.HTM");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "</html>");
}

// A given model forecast without estimation: its stochastic input gets its
// own model first (PW001.123 and the input's stored model), unless nothing
// is forecast; estimation stays off and the report is whole.
TEST_F(Both1Paths, StoredModelWithoutEstimationModelsItsInputsFirst) {
    for (const int forecasting : {1, 0}) {
        SCOPED_TRACE(forecasting);
        IRIDA("PW001.123");
        twoSeries("PRICE");
        SER.ITYP(1) = 0;
        for (int t = 1; t <= SER.NOB; ++t) SER.ZRAW(t) = SER.XVAL(t, 1) = 50 + 10 * std::sin(t * 0.3) + 0.1 * t;
        INPMOD = InputModelTable{};
        OPT.OBJ1 = 0;
        OPT.OPTINT(opt::ESTIMATION) = 0;
        OPT.OPTINT(opt::FORECASTING) = forecasting;
        runBoth1();
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(fileExists("PW001.123"), forecasting == 1);
        EXPECT_EQ(INPMOD.NPWFAC(1, 1) + INPMOD.NPWFAC(2, 1) + INPMOD.NPWDIF(1) > 0, forecasting == 1);
        EXPECT_EQ(OPT.OPTINT(opt::ESTIMATION), 0);
        const std::vector<std::string> lines = vxtest::readLines("DETAILS.HTM");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "</html>");
    }
}
