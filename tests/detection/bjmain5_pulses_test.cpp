// The pulse re-examination: its early returns, the relocation of a seasonal
// pulse in short quarterly data, pulses added at the largest standardized
// residuals, and the removal of a pulse that cannot be estimated.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/aid.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjmain5.h"
#include "engine/model/intervention_windows.h"
#include "engine/model/model_building_state.h"
#include "engine/model/pulse_candidates.h"
#include "tests/detection/series_fixture.h"

using namespace tamberly;
using namespace detectiontest;

namespace {

const std::string kAnnouncementA =
    " WE WILL RE-EXAMINE THE NEED TO AUGMENT THE MODEL WITH PULSE INTERVENTIONS(A).";

std::vector<double> whiteNoise(int n) {
    std::vector<double> y = noise(n, 5);
    for (double& v : y) v += 10.0;
    return y;
}

double raw(int series, int t) { return SER.ZRAW(static_cast<std::size_t>((series - 1) * SER.NOB + t)); }

class PulseReexamination : public DetectionStage {
protected:
    int run(int mode = 1) {
        int changed = -1;
        BJMAIN5(mode, changed);
        return changed;
    }
    // Period t a candidate with standardized residual z and working residual e.
    static void propose(int t, double z, double e) {
        PCT.z(static_cast<std::size_t>(t)) = z;
        PCT.candidate(static_cast<std::size_t>(t)) = 1;
        PCT.written = std::max(PCT.written, t);
        SER.XVAL(static_cast<std::size_t>(t), RESIDUAL_COLUMN) = e;
    }
};

}  // namespace

TEST(PulseBound, StartsEveryRunAtZero) {
    MBS.IPULSB = 4;
    resetModelBuildingState();
    EXPECT_EQ(MBS.IPULSB, 0);
}

// Nothing happens, and nothing is written, for a model that already fits
// (RSQ 0.99995) or when the interventions present use up NVMAX.
TEST_F(PulseReexamination, EarlyReturnsWriteNothing) {
    struct Case {
        const char* what;
        double rsq;
        int interventions;
    };
    const Case cases[] = {{"perfect fit", 0.99995, 0}, {"NVMAX 3 used up", 0.5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::vector<InputSeries> inputs;
        for (int k = 1; k <= c.interventions; ++k)
            inputs.push_back({"I~P0000" + std::to_string(k) + "Y", std::vector<double>(40, 0.0), 0});
        load(whiteNoise(40), 12, inputs);
        MLP.RSQ = c.rsq;
        MLP.NVMAX = 3;
        propose(20, 3.0, 3.0);
        const int nser = SER.NSERIE;
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(SER.NSERIE, nser);
        EXPECT_EQ(script.fits, 0);
        EXPECT_TRUE(report().empty());
    }
}

// Quarterly data of three years: a seasonal pulse at 5 whose coefficient is
// below the working residual at 9, where z exceeds 1.8, becomes a pulse at
// 9. The output's noise coefficient is kept in TEST.ZZZ.
TEST_F(PulseReexamination, QuarterlySeasonalPulseMovesOntoTheLargeResidual) {
    std::vector<double> seasonal(12, 0.0);
    seasonal[4] = seasonal[8] = 1.0;
    load(whiteNoise(12), 4, {{"I~S00005Y", seasonal, 0}});
    SER.XVAL(20, 1) = 1.0;  // a future row of the seasonal pattern
    MODTAB.COEF(1, 1) = 0.5;
    MODTAB.NFAC(1, 2) = 1;
    MODTAB.NCOF(1, 2) = 1;
    MODTAB.LAGS(1, 2) = 1;
    MODTAB.COEF(1, 2) = 0.3;
    OPT.OPTINT(opt::ESTIMATION) = 0;
    PCT.z(9) = 2.0;
    SER.XVAL(9, RESIDUAL_COLUMN) = 0.9;
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "I~P00009Y");
    for (int t = 1; t <= 12; ++t) EXPECT_EQ(raw(1, t), t == 9 ? 1.0 : 0.0) << t;
    EXPECT_EQ(SER.XVAL(20, 1), 0.0);
    const std::vector<std::string> lines = report();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], kAnnouncementA);
    const std::vector<std::string> saved = vxtest::readLines(folder_.file("TEST.ZZZ"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_DOUBLE_EQ(std::stod(saved[0]), 0.3);
}

// The same relocation is not made when the seasonal pulse's coefficient
// exceeds the residual.
TEST_F(PulseReexamination, SeasonalPulseAboveTheResidualStays) {
    std::vector<double> seasonal(12, 0.0);
    seasonal[4] = seasonal[8] = 1.0;
    load(whiteNoise(12), 4, {{"I~S00005Y", seasonal, 0}});
    MODTAB.COEF(1, 1) = 1.5;
    OPT.OPTINT(opt::ESTIMATION) = 0;
    PCT.z(9) = 2.0;
    SER.XVAL(9, RESIDUAL_COLUMN) = 0.9;
    run();
    EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "I~S00005Y");
    EXPECT_EQ(raw(1, 5), 1.0);
}

// A pulse whose coefficient has a standard error above 1e9 is named and
// deleted; the routine then makes its final estimation.
TEST_F(PulseReexamination, PulseThatCannotBeEstimatedIsDeleted) {
    std::vector<double> y = whiteNoise(40);
    y[19] += 6.0;
    load(y, 12, {});
    MBS.IPULSB = 3;
    propose(20, 4.0, 6.0);
    script.fabricated["I~P00020Y"] = {5.0, 2.0e9};
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Y"}));
    const std::vector<std::string> lines = report();
    const std::string deleting = " DELETING " + text::fixed("I~P00020Y", NAME_LENGTH);
    EXPECT_NE(std::find(lines.begin(), lines.end(), deleting), lines.end());
    EXPECT_EQ(script.fits, 2);  // the pulse's own estimation, then the final one
    EXPECT_EQ(MLP.IDETDN, 0);   // the detection stage may still run after it
}

// A pulse of two coefficients (lags 0 and 1) whose first cannot be
// estimated loses that coefficient through the stepdown and stays in the
// model with the lag-1 coefficient and its standard error.
TEST_F(PulseReexamination, PulseOfTwoCoefficientsLosesTheOneThatCannotBeEstimated) {
    std::vector<double> y = whiteNoise(40);
    y[19] += 6.0;
    y[10] += 6.0;  // what the lag-1 coefficient of the pulse at 10 explains
    std::vector<double> pulse(40, 0.0);
    pulse[9] = 1.0;
    load(y, 12, {{"I~P00010Y", pulse}});
    MODTAB.NCOF(1, 1) = 2;
    MODTAB.LAGS(1, 1) = 0;
    MODTAB.LAGS(2, 1) = 1;
    MODTAB.COEF(2, 1) = 0.05;
    MBS.IPULSB = 3;
    propose(20, 4.0, 6.0);
    script.fabricated["I~P00010Y"] = {5.0, 2.0e9};
    double seAfter = 0.0;
    int countAfter = -1, lagAfter = -1, seriesAfter = 0;
    script.onFit = [&](int call) {
        if (call != 2) return;
        // The estimation after the removal sees the tables the stepdown left.
        seriesAfter = SER.NSERIE;
        countAfter = MODTAB.NCOF(1, 1);
        lagAfter = MODTAB.LAGS(1, 1);
        seAfter = MODTAB.COEFSE(1, 1);
        script.fabricated.clear();
    };
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(seriesAfter, 3);
    EXPECT_EQ(countAfter, 1);
    EXPECT_EQ(lagAfter, 1);
    EXPECT_GT(seAfter, 0.0);
    EXPECT_LT(seAfter, 1.0e9);
    const std::vector<std::string> lines = report();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), " DELETING " + text::fixed("I~P00010Y", NAME_LENGTH)), lines.end());
}

// The first call of a run, univariate: the bound is 0, so the pulses of the
// scan are added without estimations of their own and estimated together;
// the one at 15, of plain noise, falls short of the pulses' critical value
// and leaves again, with the estimation after its removal.
TEST_F(PulseReexamination, FirstUnivariateCallAddsThePulsesWithoutOwnEstimations) {
    std::vector<double> y = whiteNoise(40);
    y[9] += 6.0;
    y[29] -= 6.0;
    load(y, 12, {});
    propose(10, 4.0, 6.0);
    propose(30, 3.5, -6.0);
    propose(15, 0.9, 0.9);
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"I~P00010Y", "I~P00030Y", "Y"}));
    EXPECT_EQ(script.fits, 2);
    EXPECT_EQ(OPT.OPTINT(opt::LAMBDA_COUNT), 0);
    EXPECT_NEAR(MODTAB.COEF(1, 1), 6.0, 1.0);
    EXPECT_NEAR(MODTAB.COEF(1, 2), -6.0, 1.0);
}

// The residuals of a clean fit: at 0.8 sigma some 40 per cent of them were
// candidates, and each pulse added shrank sigma for the next; beyond the
// search's critical value (3.6 over 150 residuals) on a scale those pulses
// cannot shrink, clean noise proposes nothing and a residual of 6 alone.
TEST_F(PulseReexamination, CandidatesAreTheResidualsBeyondTheSearchsCriticalValue) {
    OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 94.0;
    for (std::uint64_t seed : {7u, 8u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TearDown();
        SetUp();
        load(whiteNoise(150), 12, {});
        MLP.NRES = 150;
        const std::vector<double> e = noise(150, seed);
        for (int t = 1; t <= 150; ++t) SER.XVAL(static_cast<std::size_t>(t), RESIDUAL_COLUMN) = e[t - 1];
        EXPECT_EQ(fillPulseCandidates(true, 1.0e-6), 0);
        SER.XVAL(70, RESIDUAL_COLUMN) = 6.0;
        EXPECT_EQ(fillPulseCandidates(true, 1.0e-6), 1);
        EXPECT_EQ(PCT.candidate(70), 1);
    }
}

// The tables are cleared as far as a series wrote them: a longer series'
// candidate, score and sorted place are gone when a shorter one is scored.
TEST_F(PulseReexamination, ALongerSeriesCandidatesAreGoneForAShorterOne) {
    OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 94.0;
    for (const int n : {150, 60}) {
        load(whiteNoise(n), 12, {});
        MLP.NRES = n;
        const std::vector<double> e = noise(n, 7u);
        for (int t = 1; t <= n; ++t) SER.XVAL(static_cast<std::size_t>(t), RESIDUAL_COLUMN) = e[t - 1];
        SER.XVAL(static_cast<std::size_t>(n - 10), RESIDUAL_COLUMN) = 6.0;
        fillPulseCandidates(true, 1.0e-6);
        EXPECT_EQ(PCT.candidate(static_cast<std::size_t>(n - 10)), 1);
        R(PCT.z.data(), PCT.period.data(), SER.NOB);
    }
    for (std::size_t t = 61; t <= 150; ++t) {
        SCOPED_TRACE("period " + std::to_string(t));
        EXPECT_EQ(PCT.candidate(t), 0);
        EXPECT_EQ(PCT.z(t), 0.0);
        EXPECT_EQ(PCT.period(t), 0);
    }
}

// The search held its largest statistic to the false-alarm rate of every
// candidate it scored, positions and kinds together; the re-examination that
// follows holds a residual to the same critical value, not to the lower one of
// the residuals alone, or it proposes what the search refused. Residuals of
// +-1 have the robust scale 1.483; one of them lies between the two values.
TEST_F(PulseReexamination, CandidatesMeetTheCriticalValueOfEveryCandidateSearched) {
    OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 94.0;
    constexpr int n = 100, searched = 133;
    const double alpha = detectionThreshold();
    const double between = 0.5 * (familyWiseCritical(alpha, n) + familyWiseCritical(alpha, searched));
    struct Case {
        int searchCandidates;
        int proposed;
    };
    for (const Case c : {Case{0, 1}, Case{searched, 0}}) {
        SCOPED_TRACE("search candidates " + std::to_string(c.searchCandidates));
        load(whiteNoise(n), 1, {});
        MLP.NRES = n;
        for (int t = 1; t <= n; ++t) SER.XVAL(static_cast<std::size_t>(t), RESIDUAL_COLUMN) = t % 2 == 0 ? 1.0 : -1.0;
        SER.XVAL(50, RESIDUAL_COLUMN) = between * 1.483;
        MBS.searchCandidates = c.searchCandidates;
        EXPECT_EQ(fillPulseCandidates(true, 1.0e-6), c.proposed);
    }
}

// Monthly data of two years: a candidate at 15 replaces the fixed effect
// numbered 3 by a pulse at 3.
TEST_F(PulseReexamination, MonthlyFixedEffectGivesWayToAPulseOneYearEarlier) {
    std::vector<double> march(24, 0.0);
    march[2] = march[14] = 1.0;
    load(whiteNoise(24), 12, {{"FIXED_EFF_N1_003", march, 0}});
    OPT.OPTINT(opt::ESTIMATION) = 0;
    propose(15, 3.0, 2.0);
    SER.XVAL(3, RESIDUAL_COLUMN) = 1.5;
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"I~P00003Y", "Y"}));
    EXPECT_EQ(MODTAB.COEF(1, 1), 1.5);
}

// A candidate at the last observation of an output with a regular
// difference enters as a level shift where CONVERT PULSE AT LAST
// OBSERVATION TO STEP asks for it (at 0 it is a pulse, as the whole runs of
// LASTJUMP show).
TEST_F(PulseReexamination, LastObservationOfAWalkingLevelEntersAsAStepWhereAsked) {
    std::vector<double> y = whiteNoise(40);
    y[39] += 6.0;
    load(y, 12, {});
    MODTAB.NDIF(static_cast<std::size_t>(SER.NSERIE)) = 1;
    MODTAB.LDIF(1, static_cast<std::size_t>(SER.NSERIE)) = 1;
    OPT.OPTINT(opt::ESTIMATION) = 0;
    OPT.OPTINT(opt::PULSE_TO_STEP) = 1;
    propose(40, 4.0, 6.0);
    run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"I~L00040Y", "Y"}));
}
