// The necessity stage on hand-set equations: the deletion candidate and its
// order of preference, the simplification of a two-lag numerator, and the
// stage's removals, verdicts and report lines.
#include <gtest/gtest.h>

#include <cmath>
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
#include "engine/identify/model_table.h"
#include "engine/model/acan.h"
#include "engine/model/bjdcn.h"
#include "engine/model/bjmain.h"
#include "engine/model/simplfy.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;

// One series' factors: counts, lags, values and t-ratios (the errors are value / t).
struct Factors {
    int left = 0, right = 0;
    std::vector<int> ncoef;
    std::vector<int> lags;
    std::vector<double> coef;
    std::vector<double> t;
    int ndif = 0;
};

void put(int i, const Factors& f) {
    const auto c = static_cast<std::size_t>(i);
    MODTAB.NFAC(1, c) = f.left;
    MODTAB.NFAC(2, c) = f.right;
    for (std::size_t k = 0; k < f.ncoef.size(); ++k) MODTAB.NCOF(k + 1, c) = f.ncoef[k];
    for (std::size_t k = 0; k < f.lags.size(); ++k) {
        MODTAB.LAGS(k + 1, c) = f.lags[k];
        MODTAB.COEF(k + 1, c) = f.coef[k];
        MODTAB.COEFSE(k + 1, c) = f.t[k] == 0.0 ? 0.0 : std::fabs(f.coef[k] / f.t[k]);
    }
    MODTAB.NDIF(c) = f.ndif;
    for (int k = 1; k <= f.ndif; ++k) MODTAB.LDIF(static_cast<std::size_t>(k), c) = 1;
}

// Lags of series i, factor after factor.
std::vector<int> lagsOf(int i) {
    const auto c = static_cast<std::size_t>(i);
    std::vector<int> lags;
    int n = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, c) + MODTAB.NFAC(2, c); ++f) n += MODTAB.NCOF(static_cast<std::size_t>(f), c);
    for (int k = 1; k <= n; ++k) lags.push_back(MODTAB.LAGS(static_cast<std::size_t>(k), c));
    return lags;
}

class Necessity : public ::testing::Test {
protected:
    // An input PRICE (series 1, read from the data) and the output SALES, 60 months.
    void SetUp() override {
        MAKEBJ1B();
        std::vector<double> y;
        for (int t = 1; t <= 60; ++t) y.push_back(10.0 + std::sin(0.3 * t));
        vxtest::loadOutputSeries(y, 12, "SALES", 2000);
        SER.NSERIE = 2;
        SER.NINP = 1;
        SER.NSERIN = 2;
        SER.SERNAM(1) = text::fixed("PRICE", NAME_LENGTH);
        SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
        SER.ISERNO(1) = 1;
        SER.ISERNO(2) = 2;
        for (int t = 1; t <= 60; ++t) {
            SER.ZRAW(static_cast<std::size_t>(60 + t)) = y[static_cast<std::size_t>(t - 1)];
            SER.XVAL(static_cast<std::size_t>(t), 2) = y[static_cast<std::size_t>(t - 1)];
            SER.XVAL(static_cast<std::size_t>(t), 1) = std::cos(0.2 * t);
            SER.ZRAW(static_cast<std::size_t>(t)) = std::cos(0.2 * t);
        }
        OPT.OPTINT(opt::NECESSITY) = 1;
        OPT.OPTINT(30) = 0;  // not a tournament trial: the stage reports
        resetModelLoop();
        MLP.RSQ = 0.8;
        MODTAB.ICONST = 1;
        MODTAB.CONST = 5.0;
        MODTAB.CONSTSE = 0.5;
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
        IRETC = 0;
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        TRG = TriggerArea{};
        IRETC = 0;
    }
    // The report lines written so far; the report is closed.
    std::vector<std::string> report() {
        io::close(kReportUnit);
        return vxtest::readLines("REPORT.TXT");
    }
    vxtest::RunFolder folder_;
};

// The order of preference: a differenced output's weak constant, an input's
// near-unit denominator, the noise model's weakest coefficient, then the
// inputs' weakest; "INTERVAL" series, constrained inputs and local trends
// are never chosen.
TEST_F(Necessity, CandidateByItsOrderOfPreference) {
    struct Case {
        const char* what;
        Factors input, output;
        double constT;        // |t| of the constant; its output is differenced when > 0
        std::string inputName;
        int constrain;
        int iser, ifac, ipar;  // expected candidate (iser -1: none)
        int icdel;
    };
    const std::vector<Case> cases = {
        {"weak constant of a differenced output goes first", {0, 1, {1}, {0}, {.5}, {0.2}},
         {1, 0, {1}, {1}, {.5}, {1.0}, 1}, 1.9, "PRICE", 0, -1, 0, 0, 1},
        {"near-unit denominator before a weak coefficient", {1, 1, {1, 1}, {1, 0}, {-.97, .5}, {30, 0.2}},
         {1, 0, {1}, {1}, {.5}, {1.0}}, 0, "PRICE", 0, 1, 1, 1, 0},
        {"noise model before a weaker input", {0, 1, {1}, {0}, {.5}, {0.2}},
         {1, 1, {1, 1}, {1, 12}, {.5, .3}, {6.0, 1.5}}, 0, "PRICE", 0, 2, 2, 1, 0},
        {"input when the noise model is significant", {0, 1, {2}, {0, 1}, {.5, .1}, {8.0, 0.7}},
         {1, 0, {1}, {1}, {.5}, {6.0}}, 0, "PRICE", 0, 1, 1, 2, 0},
        {"nothing below the critical value", {0, 1, {1}, {0}, {.5}, {3.0}},
         {1, 0, {1}, {1}, {.5}, {6.0}}, 3.0, "PRICE", 0, -1, 0, 0, 0},
        {"an INTERVAL series is kept", {0, 1, {1}, {0}, {.5}, {0.2}}, {1, 0, {1}, {1}, {.5}, {6.0}}, 0,
         "INTERVAL", 0, -1, 0, 0, 0},
        {"a constrained input is kept", {0, 1, {1}, {0}, {.5}, {0.2}}, {1, 0, {1}, {1}, {.5}, {6.0}}, 0,
         "PRICE", 1, -1, 0, 0, 0},
        {"a constrained noise model still loses its weak term", {0, 1, {1}, {0}, {.5}, {0.2}},
         {1, 0, {1}, {1}, {.5}, {1.2}}, 0, "PRICE", 1, 2, 1, 1, 0},
        // Interventions were the largest of a search over every position:
        // they count against the search's critical value (3.43 over 100
        // residuals at 94 per cent); a local trend is never a candidate.
        {"a weak local trend is kept", {0, 1, {1}, {0}, {.5}, {0.2}}, {1, 0, {1}, {1}, {.5}, {6.0}}, 0,
         "I~T00010SALES", 0, -1, 0, 0, 0},
        {"a pulse of t 3 is a candidate", {0, 1, {1}, {0}, {.5}, {3.0}}, {1, 0, {1}, {1}, {.5}, {6.0}}, 0,
         "I~P00010SALES", 0, 1, 1, 1, 0},
        {"a level shift of t 3.6 is kept", {0, 1, {1}, {0}, {.5}, {3.6}}, {1, 0, {1}, {1}, {.5}, {6.0}}, 0,
         "I~L00010SALES", 0, -1, 0, 0, 0},
        {"a coefficient without an error is kept", {0, 1, {1}, {0}, {.5}, {0.0}},
         {1, 0, {1}, {1}, {.5}, {6.0}}, 0, "PRICE", 0, -1, 0, 0, 0},
    };
    MLP.NRES = 100;
    OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 94.0;
    for (const Case& c : cases) {
        put(1, c.input);
        put(2, c.output);
        SER.SERNAM(1) = text::fixed(c.inputName, NAME_LENGTH);
        MODTAB.ICONST = 1;
        MODTAB.CONST = 1.0;
        MODTAB.CONSTSE = c.constT > 0 ? 1.0 / c.constT : 0.5;
        if (c.constT > 0) MODTAB.NDIF(2) = 1;
        int ichk = 5;
        DeletionCandidate cand;
        ACAN(1, 1.96, ichk, c.constrain, cand);
        EXPECT_EQ(cand.iser, c.iser) << c.what;
        EXPECT_EQ(cand.icdel, c.icdel) << c.what;
        EXPECT_EQ(MODTAB.ICONST, c.icdel == 1 ? 0 : 1) << c.what;
        if (c.iser == -1) continue;
        EXPECT_EQ(cand.ifac, c.ifac) << c.what;
        EXPECT_EQ(cand.ipar, c.ipar) << c.what;
    }
}

// A time trend beside a detected level shift that moves the same way shares
// the shift's movement, and the shift's date was searched for it: the trend
// counts against the search's critical value too (3.43 over 100 residuals),
// so a trend of t 2.8 goes where a shift the other way leaves it at 1.96.
TEST_F(Necessity, TrendBesideASameWayShiftMeasuredAsSearched) {
    struct Case {
        const char* what;
        double shift;  // the level shift's coefficient
        int ndif;      // differences of the output
        int iser;      // expected candidate (-1: none)
    };
    const std::vector<Case> cases = {
        {"a falling trend beside a fall", -1300.0, 0, 1},
        {"a rising trend beside a fall", 1300.0, 0, -1},
        {"a differenced output's trend", -1300.0, 1, -1},
    };
    SER.NSERIE = 3;
    SER.SERNAM(1) = text::fixed("TIME", NAME_LENGTH);
    SER.SERNAM(2) = text::fixed("I~L00019SALES", NAME_LENGTH);
    SER.SERNAM(3) = text::fixed("SALES", NAME_LENGTH);
    MLP.NRES = 100;
    OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 94.0;
    for (const Case& c : cases) {
        put(1, {0, 1, {1}, {0}, {-48.0}, {2.8}});
        put(2, {0, 1, {1}, {0}, {c.shift}, {6.0}});
        put(3, {1, 0, {1}, {1}, {.5}, {6.0}, c.ndif});
        MODTAB.ICONST = 1;
        MODTAB.CONST = 1.0;
        MODTAB.CONSTSE = 0.1;
        int ichk = 5;
        DeletionCandidate cand;
        ACAN(1, 1.96, ichk, 0, cand);
        EXPECT_EQ(cand.iser, c.iser) << c.what;
    }
}

// A two-lag numerator whose coefficients agree within ten per cent becomes a
// difference of the input, when the noise model has two MA factors.
TEST_F(Necessity, SimplificationOfATwoLagNumerator) {
    struct Case {
        const char* what;
        Factors input;
        int outputMa;
        int necessity;
        int ichg, ipar;
    };
    const std::vector<Case> cases = {
        {"(0.50, 0.48) at lags 2 and 3", {0, 1, {2}, {2, 3}, {.50, .48}, {3, 3}}, 2, 1, 1, 1},
        {"one MA factor in the noise model", {0, 1, {2}, {2, 3}, {.50, .48}, {3, 3}}, 1, 1, 0, 1},
        {"(0.50, 0.44) differ by more", {0, 1, {2}, {2, 3}, {.50, .44}, {3, 3}}, 2, 1, 0, 1},
        {"a negative first coefficient", {0, 1, {2}, {2, 3}, {-.50, -.50}, {3, 3}}, 2, 1, 0, 1},
        {"lags not consecutive", {0, 1, {2}, {2, 4}, {.50, .48}, {3, 3}}, 2, 1, 0, 1},
        {"after a denominator", {1, 1, {1, 2}, {1, 0, 1}, {.3, .5, .5}, {3, 3, 3}}, 2, 1, 1, 2},
        {"necessity off", {0, 1, {2}, {2, 3}, {.50, .48}, {3, 3}}, 2, 0, 0, 1},
    };
    for (const Case& c : cases) {
        put(1, c.input);
        put(2, Factors{0, c.outputMa, {1, 1}, {1, 12}, {.4, .6}, {5, 5}});
        OPT.OPTINT(opt::NECESSITY) = c.necessity;
        int ipoly = 0, ipar = 0, ichg = -1, itag = 0;
        SIMPLFY(SIMPLIFY_NUMERATOR, 1, MODTAB.NFAC(2, 1), ipoly, ipar, ichg, itag);
        EXPECT_EQ(ichg, c.ichg) << c.what;
        EXPECT_EQ(MODTAB.NDIF(1), c.ichg) << c.what;
        if (c.ichg == 0) {
            EXPECT_EQ(lagsOf(1), c.input.lags) << c.what;
            continue;
        }
        EXPECT_EQ(ipar, c.ipar) << c.what;
        EXPECT_EQ(itag, 55) << c.what;
        EXPECT_EQ(MODTAB.LDIF(1, 1), 1) << c.what;
        EXPECT_EQ(MODTAB.NCOF(static_cast<std::size_t>(ipoly), 1), 1) << c.what;
        EXPECT_DOUBLE_EQ(MODTAB.COEF(static_cast<std::size_t>(ipar), 1), c.input.coef[static_cast<std::size_t>(ipar - 1)])
            << c.what;
        EXPECT_EQ(MODTAB.LAGS(static_cast<std::size_t>(ipar), 1), c.input.lags[static_cast<std::size_t>(ipar - 1)])
            << c.what;
    }
    // Mode 3 (the sufficiency stage's) changes nothing.
    put(1, Factors{0, 1, {2}, {2, 3}, {.50, .48}, {3, 3}});
    OPT.OPTINT(opt::NECESSITY) = 1;
    int ipoly = 0, ipar = 0, ichg = -1, itag = 0;
    SIMPLFY(3, 1, 0, ipoly, ipar, ichg, itag);
    EXPECT_EQ(ichg, 0);
    EXPECT_EQ(MODTAB.NDIF(1), 0);
}

// One call removes one term and asks for re-estimation; the report names it.
TEST_F(Necessity, OneRemovalPerCallNamedOnTheReport) {
    put(1, Factors{0, 1, {1}, {0}, {.5}, {8.0}});
    put(2, Factors{1, 1, {2, 1}, {1, 2, 12}, {.5, .1, .3}, {6.0, 0.4, 3.0}});
    int ichk = -1;
    BJDCN(1.96, ichk, 1, 22);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(ichk, 2);
    EXPECT_EQ(lagsOf(2), (std::vector<int>{1, 12}));
    EXPECT_DOUBLE_EQ(MODTAB.COEF(2, 2), .3);
    EXPECT_NEAR(MODTAB.COEFSE(2, 2), .1, 1e-12);
    EXPECT_EQ(MODTAB.NPMOD, 4);
    const auto lines = report();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("NECESSITY TEST DELETES THE AR COEFFICIENT AT LAG   2 OF SALES"), std::string::npos)
        << lines.back();
    // Nothing weak is left: the next call changes nothing and switches the stage off.
    ichk = -1;
    BJDCN(1.96, ichk, 1, 22);
    EXPECT_EQ(ichk, 0);
    EXPECT_EQ(OPT.OPTINT(opt::NECESSITY), 0);
    EXPECT_EQ(lagsOf(2), (std::vector<int>{1, 12}));
}

// The stage's special removals and verdicts.
TEST_F(Necessity, RemovalsAndVerdicts) {
    // A constant-only model without differencing: nothing changes.
    SER.NSERIE = 1;
    SER.NINP = 0;
    put(1, Factors{});
    int ichk = -1;
    BJDCN(1.96, ichk, 1, 1);
    EXPECT_EQ(ichk, 0);
    EXPECT_EQ(MODTAB.ICONST, 1);

    // A differenced output's constant with |t| 1.5 goes without asking for a candidate.
    put(1, Factors{1, 0, {1}, {1}, {.5}, {0.3}, 1});
    MODTAB.CONSTSE = MODTAB.CONST / 1.5;
    BJDCN(1.96, ichk, 1, 1);
    EXPECT_EQ(ichk, 2);
    EXPECT_EQ(MODTAB.ICONST, 0);
    EXPECT_EQ(lagsOf(1), (std::vector<int>{1}));

    // An input differenced once whose weak transfer function has the
    // denominator 0.95: the difference and the denominator go together.
    SER.NSERIE = 2;
    SER.NINP = 1;
    put(1, Factors{1, 1, {1, 1}, {1, 0}, {.95, .4}, {40, 0.5}, 1});
    put(2, Factors{1, 0, {1}, {1}, {.5}, {6.0}});
    MODTAB.ICONST = 1;
    MODTAB.CONSTSE = MODTAB.CONST / 5.0;
    BJDCN(1.96, ichk, 1, 1);
    EXPECT_EQ(ichk, 2);
    EXPECT_EQ(MODTAB.NDIF(1), 0);
    EXPECT_EQ(MODTAB.NFAC(1, 1), 0);
    EXPECT_EQ(lagsOf(1), (std::vector<int>{0}));
    EXPECT_DOUBLE_EQ(MODTAB.COEF(1, 1), .4);

    // An input whose only coefficient is weak leaves the data set.
    put(1, Factors{0, 1, {1}, {0}, {.4}, {0.5}});
    BJDCN(1.96, ichk, 1, 1);
    EXPECT_EQ(ichk, 2);
    EXPECT_EQ(SER.NSERIE, 1);
    EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "SALES");
    EXPECT_EQ(lagsOf(1), (std::vector<int>{1}));

    // Each removal has its line on the report.
    std::vector<std::string> named;
    for (const std::string& line : report())
        if (line.rfind(" NECESSITY TEST DELETES ", 0) == 0) named.push_back(line.substr(24));
    EXPECT_EQ(named, (std::vector<std::string>{"THE CONSTANT (T-RATIO    1.500)",
                                               "THE DENOMINATOR COEFFICIENT AT LAG   1 OF PRICE WITH ITS DIFFERENCING",
                                               "THE NUMERATOR COEFFICIENT AT LAG   0 OF PRICE (T-RATIO    0.500)",
                                               "THE INPUT SERIES PRICE"}));
}

// CONSTRAN.ZMT naming the candidate keeps it and switches the stage off; a
// perfect fit switches it off as well.
TEST_F(Necessity, ProtectedCandidatesAndPerfectFits) {
    put(1, Factors{0, 1, {2}, {0, 1}, {.5, .1}, {8.0, 0.3}});
    put(2, Factors{1, 0, {1}, {1}, {.5}, {6.0}});
    vxtest::writeFile("CONSTRAN.ZMT", "PRICE\n");
    TRG.ITRIGGER(TRIG_CONSTRAN) = 1;
    int ichk = -1;
    BJDCN(1.96, ichk, 1, 1);
    EXPECT_EQ(OPT.OPTINT(opt::NECESSITY), 0);
    EXPECT_EQ(OPT.OPTINT(opt::SUFF_STOCHASTIC), 0);
    EXPECT_EQ(lagsOf(1), (std::vector<int>{0, 1}));
    bool bypassed = false;
    for (const std::string& line : report()) bypassed = bypassed || line.rfind(" BYPASSING THE DELETION OF PRICE", 0) == 0;
    EXPECT_TRUE(bypassed);

    TRG.ITRIGGER(TRIG_CONSTRAN) = 0;
    OPT.OPTINT(opt::NECESSITY) = 1;
    MLP.RSQ = 0.9999995;
    BJDCN(1.96, ichk, 1, 1);
    EXPECT_EQ(OPT.OPTINT(opt::NECESSITY), 0);
    EXPECT_EQ(lagsOf(1), (std::vector<int>{0, 1}));
}

}  // namespace
