// The form search: the forms it tries, the form it chooses, its fallbacks
// and extensions, its review file.
//
// Theoretical autocorrelations of known models come from R's ARMAacf
// (tests/fixtures/identify/make-identify-references.R); the remaining
// inputs are small hand-made cases of one rule each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/form_candidates.h"
#include "engine/identify/form_search.h"
#include "engine/identify/model_table.h"
#include "tests/identify/identification_fixture.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

std::vector<double> theoretical(const std::string& model) {
    return vxident::identifyColumn("theoretical-acf.csv", model);
}

// nser series of nob observations, the output last (its values as read not
// near 0), period nper, the output differenced by `dif`.
void loadTables(int nob, int nper, std::vector<int> dif = {}, int nser = 1) {
    std::vector<double> output(nob);
    for (int t = 0; t < nob; ++t) output[t] = 2.0 + 0.01 * t;
    vxident::loadTables(output, nper, dif, nser);
}

// One call and the form it leaves.
struct Search {
    int mode = FORM_NOISE;
    int period = 1;
    std::vector<double> v;
    int nobs = 100;
    std::vector<int> sig = std::vector<int>(24, 1);
    int origin = FORM_FIRST;
    int delay = 0;
    int caller = 4;

    int nfac[2] = {-1, -1};
    int ncoef[MAXFAC] = {-1, -1, -1, -1};
    int lags[MAXCOEF] = {};
    double coef[MAXCOEF] = {};

    void run() {
        std::vector<double> work1(FORM_VALUES), work2(FORM_VALUES);
        const int callers[4] = {caller, 0, 0, 0};
        IDFBNDX(mode, SER.XVAL.column(SER.NSERIE), period, v.data(), static_cast<int>(v.size()), nobs, 0.0, sig.data(),
                work1.data(), work2.data(), nfac, ncoef, lags, coef, origin, 0, delay, callers);
    }

    std::string form() const { return vxident::formText(nfac, ncoef, lags, mode == FORM_TRANSFER); }
};

// Form numbers of the candidates scored, from the review file kept while snooping.
std::set<int> scoredForms(const std::string& reviewFile) {
    std::set<int> forms;
    for (const std::string& line : vxtest::readLines(reviewFile)) {
        std::istringstream in(line);
        int number = 0;
        if (in >> number && number > 76000 && number < 77000) forms.insert(number);
    }
    return forms;
}


class FormSearch : public vxident::IdentifyTest {};

}  // namespace

// ---------------------------------------------------------------------------
// Chosen forms of known models.

// An MA(1) with theta 0.3 of a differenced series is found, and a lone
// moving-average coefficient of at most 0.4 is kept as an autoregressive one.
TEST_F(FormSearch, WeakMovingAverageBecomesAutoregression) {
    vxtest::RunFolder folder;
    loadTables(100, 1, {1});
    Search s;
    s.v = theoretical("ma1");
    s.run();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(s.form(), "AR(1)");
    EXPECT_NEAR(s.coef[0], 0.3, 1e-8);
}

// Quarterly data whose best form is an AR(3): lag 4 is added with 0.5. The
// autocorrelations wobble by 0.01 as a sample's would: an exact fit has no
// residual mean square and the F rule refuses it.
TEST_F(FormSearch, QuarterlyAutoregressionGainsLag4) {
    vxtest::RunFolder folder;
    loadTables(100, 4);
    Search s;
    s.period = 4;
    s.v = theoretical("ar3");
    for (std::size_t k = 1; k < s.v.size(); ++k) s.v[k] += k % 2 == 1 ? 0.01 : -0.01;
    s.run();
    EXPECT_EQ(s.form(), "AR(1,2,3,4)");
    EXPECT_NEAR(s.coef[0], 0.5, 0.05);
    EXPECT_NEAR(s.coef[1], -0.3, 0.05);
    EXPECT_NEAR(s.coef[2], 0.4, 0.05);
    EXPECT_EQ(s.coef[3], 0.5);
}

// Monthly data of 40 observations with |r3| = 0.5 and |r1| = 0.1 and a
// one-factor winner: lag 3 times lag 12.
TEST_F(FormSearch, MonthlyQuarterlyPatternGivesLag3TimesLag12) {
    vxtest::RunFolder folder;
    loadTables(40, 12);
    Search s;
    s.period = 12;
    s.nobs = 40;
    s.v = {1, 0.1, 0.05, 0.5, 0.04, 0.03, 0.02, 0.02, 0.01, 0.01, 0.01, 0.01, 0.01};
    s.sig[11] = 0;
    s.run();
    EXPECT_EQ(s.form(), "AR(3)AR(12)");
    EXPECT_DOUBLE_EQ(s.coef[0], 0.5);
}

// An AR(1) with phi 0.5: the second and third coefficients of the richer
// autoregressions come out 0 and drop those candidates.
TEST_F(FormSearch, VanishingCoefficientDropsCandidate) {
    vxtest::RunFolder folder;
    loadTables(100, 1);
    TRG.ISNOOP = 1;
    Search s;
    for (int k = 0; k <= 12; ++k) s.v.push_back(std::pow(0.5, k));
    s.run();
    EXPECT_EQ(s.form(), "AR(1)");
    EXPECT_NEAR(s.coef[0], 0.5, 1e-12);
    EXPECT_EQ(scoredForms("Z_0_4_IA.001"), std::set<int>({76021}));
}

// ---------------------------------------------------------------------------
// The candidates the bounds allow (read from the kept review file).

TEST_F(FormSearch, CandidatesTheBoundsAllow) {
    std::vector<double> seasonal = theoretical("arma11");
    seasonal.resize(25);
    std::vector<double> weakSeasonal = seasonal;
    seasonal[12] = 0.5;
    weakSeasonal[12] = 0.1;
    struct Case {
        const char* name;
        int nob, nper, period;
        std::vector<int> dif;
        std::vector<double> v;
        bool anyMovingAverage, anySeasonal, anyBeyondAr2;
    };
    const Case cases[] = {
        {"undifferenced: autoregressions only", 100, 1, 1, {}, theoretical("arma11"), false, false, true},
        {"differenced: moving averages too", 100, 1, 1, {1}, theoretical("arma11"), true, false, true},
        {"fewer than 21 observations", 20, 1, 1, {1}, theoretical("arma11"), false, false, false},
        {"monthly with r12 0.5", 100, 12, 12, {1}, seasonal, true, true, true},
        {"monthly with r12 below 0.2", 100, 12, 12, {1}, weakSeasonal, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxtest::RunFolder folder;
        loadTables(c.nob, c.nper, c.dif);
        TRG.ISNOOP = 1;
        Search s;
        s.period = c.period;
        s.nobs = c.nob;
        s.v = c.v;
        s.run();
        const std::set<int> forms = scoredForms("Z_0_4_IA.001");
        ASSERT_FALSE(forms.empty());
        bool ma = false, seas = false, beyond = false;
        for (int number : forms) {
            const int i = (number - 76000) / 10, j = number % 10;
            ma = ma || j > 1;
            seas = seas || i >= 5 || j >= 5;
            beyond = beyond || i > 3;
            EXPECT_NE(j, 3) << number;  // never tried
            EXPECT_LT(j, 6) << number;  // beyond the bounds' reach
        }
        EXPECT_EQ(ma, c.anyMovingAverage);
        EXPECT_EQ(seas, c.anySeasonal);
        EXPECT_EQ(beyond, c.anyBeyondAr2);
    }
}

// ---------------------------------------------------------------------------
// Fallbacks when no form wins.

TEST_F(FormSearch, FallbacksWithoutWinner) {
    struct Case {
        const char* name;
        int mode, origin, delay;
        const char* form;
        double coef;
    };
    const Case cases[] = {
        {"first noise model", FORM_NOISE, FORM_FIRST, 0, "AR(1)", static_cast<double>(0.1f)},
        {"first transfer function, at its delay", FORM_TRANSFER, FORM_FIRST, 2, "N(2)", 0.8},
        {"modification", FORM_NOISE, FORM_MODIFY, 0, "none", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxtest::RunFolder folder;
        loadTables(4, 1, {}, c.mode == FORM_TRANSFER ? 2 : 1);
        // The output's row holds a model, so a modification stays one.
        MODTAB.NFAC(1, SER.NSERIE) = 1;
        MODTAB.NCOF(1, SER.NSERIE) = 1;
        Search s;
        s.mode = c.mode;
        s.origin = c.origin;
        s.delay = c.delay;
        s.nobs = 4;
        s.v = {0.8, 0.5, 0.3, 0.2};
        s.run();
        EXPECT_EQ(IRETC, 0);
        EXPECT_EQ(s.form(), c.form);
        if (c.coef != 0.0) {
            EXPECT_EQ(s.coef[0], c.coef);
        }
        EXPECT_EQ(s.ncoef[0] + s.ncoef[1], c.coef != 0.0 ? 1 : 0);
    }
}

// A first identification whose output row holds nothing: origin becomes 1.
TEST_F(FormSearch, EmptyRowMakesFirstIdentification) {
    vxtest::RunFolder folder;
    loadTables(4, 1);
    Search s;
    s.origin = FORM_MODIFY;
    s.nobs = 4;
    s.v = {1, 0.5};
    s.run();
    EXPECT_EQ(s.origin, FORM_FIRST);
    EXPECT_EQ(s.form(), "AR(1)");
}

// ---------------------------------------------------------------------------
// Transfer functions.

TEST_F(FormSearch, TransferFunctionDenominator) {
    struct Case {
        const char* name;
        std::vector<double> v;
        bool denominator;
    };
    const Case cases[] = {
        {"smooth decay", {2.0, 1.3, 0.72, 0.43, 0.26, 0.16}, true},
        {"sign change after the delay", {2.0, -0.8, 0.3, -0.1, 0.05, -0.02}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxtest::RunFolder folder;
        loadTables(100, 1, {}, 2);
        Search s;
        s.mode = FORM_TRANSFER;
        s.caller = 3;
        s.delay = 3;
        s.v = c.v;
        s.run();
        EXPECT_EQ(IRETC, 0);
        EXPECT_EQ(s.nfac[0] == 1, c.denominator) << s.form();
        ASSERT_EQ(s.nfac[1], 1) << s.form();
        // The numerator starts at the delay.
        EXPECT_EQ(s.lags[s.nfac[0] == 1 ? 1 : 0], 3) << s.form();
    }
}

// ---------------------------------------------------------------------------
// The winner rules, on given scores: a richer form must fit significantly
// better (F test at 0.2); a simpler one that fits worse wins only when its
// loss is small against the best form's residual mean square.

TEST_F(FormSearch, WinnerRules) {
    struct Case {
        const char* name;
        double best;
        int nb;
        double score;
        int n, m, s, nobs;
        bool wins;
    };
    const Case cases[] = {
        {"first candidate", 1e30, 1000, 0.5, 2, 25, 1, 100, true},
        {"better and no richer", 0.5, 2, 0.4, 2, 25, 1, 100, true},
        {"worse and no simpler", 0.4, 2, 0.5, 2, 25, 1, 100, false},
        {"richer, significantly better", 0.3, 1, 0.15, 2, 25, 1, 100, true},
        {"richer, hardly better", 0.3, 1, 0.29, 2, 25, 1, 100, false},
        {"richer, as many coefficients as values", 0.3, 1, 0.29, 25, 25, 1, 100, true},
        {"richer, perfect fit", 0.3, 1, 0.0, 2, 25, 1, 100, false},
        {"simpler, as good", 0.15, 3, 0.15, 1, 25, 1, 100, true},
        {"simpler, hardly worse", 0.15, 3, 0.151, 1, 25, 1, 100, true},
        {"simpler, somewhat worse", 0.15, 3, 0.16, 1, 25, 1, 100, false},
        {"simpler, somewhat worse, short seasonal series", 0.15, 3, 0.16, 1, 25, 12, 20, true},
        {"simpler, much worse", 0.149, 3, 0.333, 1, 25, 1, 100, false},
        {"simpler, much worse, short seasonal series", 0.149, 3, 0.333, 1, 25, 12, 20, false},
        {"simpler, against a perfect fit", 1e-7, 3, 0.05, 2, 25, 1, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SER.NOB = c.nobs;
        FSR.bestScore = c.best;
        FSR.bestCount = c.nb;
        formsearch::SearchContext ctx;
        ctx.m = c.m;
        ctx.s = c.s;
        ctx.nobs = c.nobs;
        formsearch::Candidate cand;
        cand.n = c.n;
        EXPECT_EQ(formsearch::wins(ctx, c.score, cand), c.wins);
    }
}

// ---------------------------------------------------------------------------
// The review file: named by trial, caller, origin, mode and call count,
// deleted unless snooping, announced on the report unit when kept.

TEST_F(FormSearch, ReviewFile) {
    vxtest::RunFolder folder;
    loadTables(100, 1, {1});
    Search s;
    s.v = theoretical("ma1");
    s.run();
    EXPECT_EQ(FSR.NCALLS, 1);
    EXPECT_FALSE(fileExists("Z_0_4_IA.001"));

    TRG.ISNOOP = 1;
    FSR.NTRIAL = 3;
    FSR.NCALLS = 998;
    ASSERT_TRUE(io::open(14, "REPORT.TXT"));
    s.caller = 2;
    s.run();
    EXPECT_TRUE(fileExists("Z_3_2_IA.999"));
    s.mode = FORM_SEASONAL;
    s.origin = FORM_MODIFY;
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;
    s.run();
    EXPECT_EQ(FSR.NCALLS, 0);
    EXPECT_TRUE(fileExists("Z_3_2_RS.000"));
    io::close(14);
    EXPECT_EQ(vxtest::readLines("REPORT.TXT"),
              std::vector<std::string>({" REVIEW  Z_3_2_IA.999", " REVIEW  Z_3_2_RS.000"}));
    const std::vector<std::string> review = vxtest::readLines("Z_3_2_IA.999");
    ASSERT_GE(review.size(), 3u);
    EXPECT_EQ(review[1], " DENOMINATOR MIN=  1 MAX=  4;NUMERATOR MIN=  1 MAX=  2");
    EXPECT_EQ(review[review.size() - 2], " LVNG IDFBNDX ");
    EXPECT_EQ(FSV.LUOUT, 14);
}

// NOARIMA.ZMT: a noise-model search changes nothing and writes nothing.
TEST_F(FormSearch, NoArimaLeavesEverything) {
    vxtest::RunFolder folder;
    loadTables(100, 1, {1});
    TRG.ITRIGGER(TRIG_NOARIMA) = 1;
    Search s;
    s.v = theoretical("ma1");
    s.run();
    EXPECT_EQ(s.nfac[0], -1);
    EXPECT_EQ(s.ncoef[0], -1);
    EXPECT_EQ(FSR.NCALLS, 0);
    EXPECT_FALSE(fileExists("Z_0_4_IA.001"));
}

// A stop request ends the search with its code for the caller.
TEST_F(FormSearch, StopRequestEndsSearch) {
    vxtest::RunFolder folder;
    loadTables(100, 1, {1});
    vxtest::requestStop("KILLFREE.ZMT", "");
    Search s;
    s.v = theoretical("ma1");
    s.run();
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    EXPECT_EQ(FSV.LUOUT, 14);
    EXPECT_FALSE(fileExists("Z_0_4_IA.001"));
}
