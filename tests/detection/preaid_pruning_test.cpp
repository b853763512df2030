// The pruning around intervention detection on small fabricated fits: the
// real estimation runs, then the script stands in for the detection (it
// adds the series a detection would) and sets the coefficients and
// standard errors each rule reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/interventions.h"
#include "engine/model/preaid.h"
#include "tests/detection/series_fixture.h"
#include "tests/support/request_stop.h"

using namespace tamberly;
using namespace detectiontest;

namespace {

constexpr int kNob = 60;

std::vector<double> regressor(unsigned seed) { return noise(kNob, seed); }

// Y = 10 + 0.5 X1 + noise.
std::vector<double> output(const std::vector<double>& x1) {
    std::vector<double> y = noise(kNob, 11);
    for (std::size_t t = 0; t < y.size(); ++t) y[t] += 10.0 + 0.5 * x1[t];
    return y;
}

std::vector<double> monthDummy(int month) {
    std::vector<double> d(kNob, 0.0);
    for (int t = month; t <= kNob; t += 12) d[static_cast<std::size_t>(t - 1)] = 1.0;
    return d;
}

std::string deleting(char rule, const std::string& name, const std::string& tail) {
    return std::string(" (P") + rule + ">DELETING " + text::fixed(name, NAME_LENGTH) + tail;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int deletions(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.find(">DELETING ") != std::string::npos; }));
}

void addPulses(std::initializer_list<int> at) {
    for (int t : at) BDDDET(1, t, 1.0);
}

class Pruning : public DetectionStage {
protected:
    // Y with X1 (from the data file) and the further inputs given.
    void loadWith(std::vector<InputSeries> more = {}) {
        const std::vector<double> x1 = regressor(2);
        std::vector<InputSeries> inputs{{"X1", x1, 1}};
        inputs.insert(inputs.end(), more.begin(), more.end());
        load(output(x1), 12, inputs);
        // The script stands in for the detection, which finds nothing of its own.
        for (int k : {opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS}) OPT.OPTINT(k) = 0;
        script.fabricated["X1"] = {0.5, 0.05};
    }
    void run(int kind = 1) { PREAID(5, kind); }
};

}  // namespace

// P1 before the detection: an input whose first coefficient kept the
// standard error 0.1 of its start value is deleted unless protected. A
// detection that adds nothing then ends the stage without STARTMOD.999, with
// the stage's words restored.
TEST_F(Pruning, P1DeletesTheUnestimatedInputUnlessProtected) {
    struct Case {
        const char* what;
        int sequence;
        int constrain;
        bool listed;
        bool deleted;
    };
    const Case cases[] = {
        {"plain input", 2, 0, false, true},
        {"constrained causal input", 2, 1, false, false},
        {"constrained, but made by the engine", 0, 1, false, true},
        {"listed in CONSTRAN.ZMT", 2, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        loadWith({{"X2", regressor(3), c.sequence}});
        MODTAB.COEFSE(1, 2) = 0.1;
        script.fabricated["X2"] = {0.3, 0.1};
        OPT.OPTINT(opt::CONSTRAIN_CAUSAL) = c.constrain;
        if (c.listed) {
            vxtest::writeFile("CONSTRAN.ZMT", "X2\n");
            TRG.ITRIGGER(TRIG_CONSTRAN) = 1;
        }
        run();
        EXPECT_EQ(IRETC, 0);
        EXPECT_EQ(indexOf("X2") == 0, c.deleted);
        EXPECT_EQ(has(report(), deleting('1', "X2", "   OVER-PARAMETERIZED MODEL (A)")), c.deleted);
        EXPECT_FALSE(fileExists("STARTMOD.999"));
        EXPECT_EQ(OPT.IPRSW(27), 1);
        EXPECT_EQ(MLP.NVMAX, 5);
        IRIDA("CONSTRAN.ZMT");
    }
}

// A stop request ends the stage with 21 and the switched words restored.
TEST_F(Pruning, StopRequestEndsWith21AndRestoresTheOptions) {
    loadWith();
    SER.NPER = 1;  // the stage switches seasonal pulses off for annual data
    OPT.OPTINT(opt::SEASONAL_PULSES) = 1;
    vxtest::requestStop("KILLFREE.ZMT", "");
    run();
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    EXPECT_EQ(OPT.OPTINT(opt::SEASONAL_PULSES), 1);
    EXPECT_EQ(OPT.IPRSW(27), 1);
    EXPECT_EQ(MLP.NVMAX, 5);
    EXPECT_EQ(FSV.LUOUT, 14);
    EXPECT_EQ(script.fits, 0);
    IRIDA("KILLFREE.ZMT");
}

// The kinds the output's differencing rules out: seasonal differencing
// rules out seasonal pulses; first differencing rules out no local trend,
// which only the trend pass can find.
TEST_F(Pruning, DifferencingRulesOutSeasonalPulsesButNoLocalTrends) {
    struct Case {
        int lag;
        int seasonalPulses, localTrends;
    };
    for (const Case c : {Case{1, 1, 1}, Case{12, 0, 1}}) {
        SCOPED_TRACE("lag " + std::to_string(c.lag));
        loadWith();
        OPT.OPTINT(opt::INTERMITTENT) = 0;  // which rules out both
        OPT.OPTINT(opt::SEASONAL_PULSES) = 1;
        OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
        MODTAB.NDIF(2) = 1;
        MODTAB.LDIF(1, 2) = c.lag;
        // What the estimation after the detection sees.
        int seen[2] = {-1, -1};
        script.onFit = [&seen](int) {
            seen[0] = OPT.OPTINT(opt::SEASONAL_PULSES);
            seen[1] = OPT.OPTINT(opt::LOCAL_TRENDS);
        };
        run();
        EXPECT_EQ(seen[0], c.seasonalPulses);
        EXPECT_EQ(seen[1], c.localTrends);
    }
}

// P2: an added intervention whose coefficient explains nothing goes; the
// model with the detection's series is kept in STARTMOD.999.
TEST_F(Pruning, P2DeletesARedundantIntervention) {
    loadWith();
    script.onFit = [](int call) {
        if (call == 1) addPulses({10, 20});
    };
    script.fabricated["I~P00010Y"] = {4.0, 0.5};
    script.fabricated["I~P00020Y"] = {0.0, 0.5};
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"X1", "I~P00010Y", "Y"}));
    const std::vector<std::string> lines = report();
    EXPECT_TRUE(has(lines, deleting('2', "I~P00020Y", "POTENTIAL INPUT SERIES IS REDUNDANT")));
    EXPECT_EQ(deletions(lines), 1);
    EXPECT_TRUE(fileExists("STARTMOD.999"));
}

// P3: a one-coefficient input that was not estimated (standard error 0.1).
TEST_F(Pruning, P3DeletesAnUnestimatedLevelShift) {
    loadWith();
    script.onFit = [](int call) {
        if (call != 1) return;
        FoundList list;
        list.count = 1;
        list.position(1) = 30;
        list.kind(1) = INT_LEVEL;
        list.coef(1) = 0.5;
        ADDDET(1, 1, list);
    };
    script.fabricated["I~L00030Y"] = {0.5, 0.1};
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"X1", "Y"}));
    const std::vector<std::string> lines = report();
    EXPECT_TRUE(has(lines, deleting('3', "I~L00030Y", " AS THIS INPUT SERIES IS REDUNDANT")));
    EXPECT_EQ(deletions(lines), 1);
}

// A pulse with t = 0.3: P5 deletes it only after P2 or P3 deleted
// something; otherwise P9 deletes it as the last input.
TEST_F(Pruning, NotSignificantPulseGoesByP5OrByP9) {
    struct Case {
        const char* what;
        bool withRedundant;
        char rule;
        const char* tail;
    };
    const Case cases[] = {
        {"alone", false, '9', "   NOT-SIGNIFICANT"},
        {"after a P2 deletion", true, '5', " AS IT IS NOT-SIGNIFICANT "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        loadWith();
        const bool redundantToo = c.withRedundant;
        script.onFit = [redundantToo](int call) {
            if (call != 1) return;
            addPulses({10});
            if (redundantToo) addPulses({20});
        };
        script.fabricated["I~P00010Y"] = {0.3, 1.0};
        script.fabricated["I~P00020Y"] = {0.0, 0.5};
        run();
        EXPECT_EQ(IRETC, 0);
        EXPECT_EQ(names(), (std::vector<std::string>{"X1", "Y"}));
        const std::vector<std::string> lines = report();
        EXPECT_TRUE(has(lines, deleting(c.rule, "I~P00010Y", c.tail)));
        EXPECT_EQ(deletions(lines), c.withRedundant ? 2 : 1);
    }
}

// P6, monthly data: a pulse at 13 makes the January effect (number 01)
// redundant; the February effect stays.
TEST_F(Pruning, P6DeletesTheFixedEffectOfThePulsesMonth) {
    loadWith({{"FIXED_EFF_N10112", monthDummy(1), 2}, {"FIXED_EFF_N10212", monthDummy(2), 3}});
    script.onFit = [](int call) {
        if (call == 1) addPulses({13, 20});
    };
    script.fabricated["I~P00013Y"] = {5.0, 0.5};
    script.fabricated["I~P00020Y"] = {0.0, 0.5};
    script.fabricated["FIXED_EFF_N10112"] = {2.0, 0.3};
    script.fabricated["FIXED_EFF_N10212"] = {2.0, 0.3};
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"X1", "FIXED_EFF_N10212", "I~P00013Y", "Y"}));
    const std::vector<std::string> lines = report();
    EXPECT_TRUE(has(lines, deleting('6', "FIXED_EFF_N10112", "   OVER-PARAMETERIZED MODEL (C)")));
    EXPECT_EQ(deletions(lines), 2);
}

// An estimation that fails with code 20 after the detection: P7 and P8
// name the last input, which goes, and the code is cleared.
TEST_F(Pruning, FailedEstimationDropsTheLastInput) {
    loadWith();
    script.failAt = 1;
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Y"}));
    const std::vector<std::string> lines = report();
    EXPECT_TRUE(has(lines, deleting('7', "X1", "   NOT-SIGNIFICANT")));
    EXPECT_TRUE(has(lines, deleting('8', "X1", "   OVER-PARAMETERIZED MODEL (D)")));
}

// P4: P3's choice is a protected causal input while P5 has just found the
// model over-parameterised: the last input goes, and the line names it.
TEST_F(Pruning, P4NamesTheInputItDeletes) {
    loadWith();
    SER.ISERNO(1) = 1;
    OPT.OPTINT(opt::CONSTRAIN_CAUSAL) = 1;
    script.fabricated["X1"] = {0.3, 0.1};
    script.onFit = [](int call) {
        if (call == 1) addPulses({10, 30, 20});
    };
    script.fabricated["I~P00010Y"] = {4.0, 0.5};
    script.fabricated["I~P00030Y"] = {2.0e9, 1.0e8};
    script.fabricated["I~P00020Y"] = {0.0, 0.5};
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"X1", "Y"}));
    const std::vector<std::string> lines = report();
    EXPECT_TRUE(has(lines, deleting('5', "I~P00030Y", " AS IT IS NOT-SIGNIFICANT ")));
    EXPECT_TRUE(has(lines, deleting('4', "I~P00010Y", "   OVER-PARAMETERIZED MODEL (B)")));
    EXPECT_EQ(deletions(lines), 3);
}
