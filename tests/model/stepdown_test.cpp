// The stepdown on one series' factor tables: partial and total deletions
// keep the factor counts, coefficient counts, lags, values and standard
// errors aligned, also with two moving-average factors (the airline model),
// and two lag-1 AR factors of the output become one AR(2) factor; on the
// current equation the parameter count falls with them. The differencing
// edits of the checking stages never pass three differences. A moving
// average that cannot take an AR factor's place leaves the output as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"

using namespace tamberly;

namespace {

struct Tables {
    int kfac[2];
    std::vector<int> ncof;
    std::vector<int> lags;
    std::vector<double> coef;
};

struct Case {
    const char* what;
    Tables before;
    bool output;  // the series is the output series (else an input)
    int itype, ipoly, ipar;
    Tables after;
};

// The standard error of a coefficient tells its lag, so a misaligned shift shows.
double seOf(int lag) { return 100.0 + lag; }

Tables stepdown(const Case& c, std::vector<double>& se) {
    Tables t = c.before;
    t.ncof.resize(MAXFAC);
    t.lags.resize(MAXCOEF);
    t.coef.resize(MAXCOEF);
    se.assign(MAXCOEF, 0.0);
    for (std::size_t k = 0; k < c.before.lags.size(); ++k) se[k] = seOf(c.before.lags[k]);
    SER.NSERIE = 2;
    MSDELM(c.itype, c.ipoly, c.ipar, t.kfac, 1, se.data(), t.ncof.data(), t.lags.data(), t.coef.data(),
           c.output ? 2 : 1, 0);
    const int factors = t.kfac[0] + t.kfac[1];
    int n = 0;
    for (int f = 0; f < factors; ++f) n += t.ncof[static_cast<std::size_t>(f)];
    t.ncof.resize(static_cast<std::size_t>(factors));
    t.lags.resize(static_cast<std::size_t>(n));
    t.coef.resize(static_cast<std::size_t>(n));
    return t;
}

// The same deletion through stepdownSeries on the current equation.
Tables stepdownCurrent(const Case& c, int& npmod) {
    MODTAB = ModelTable{};
    SER.NSERIE = 2;
    const int i = c.output ? 2 : 1;
    const auto col = static_cast<std::size_t>(i);
    MODTAB.NFAC(1, col) = c.before.kfac[0];
    MODTAB.NFAC(2, col) = c.before.kfac[1];
    for (std::size_t f = 0; f < c.before.ncof.size(); ++f) MODTAB.NCOF(f + 1, col) = c.before.ncof[f];
    for (std::size_t k = 0; k < c.before.lags.size(); ++k) {
        MODTAB.LAGS(k + 1, col) = c.before.lags[k];
        MODTAB.COEF(k + 1, col) = c.before.coef[k];
        MODTAB.COEFSE(k + 1, col) = seOf(c.before.lags[k]);
    }
    MODTAB.NPMOD = 10;
    stepdownSeries(c.itype, i, c.ipoly, c.ipar, 1);
    npmod = MODTAB.NPMOD;
    Tables t{{MODTAB.NFAC(1, col), MODTAB.NFAC(2, col)}, {}, {}, {}};
    for (int f = 1; f <= factorsOf(i); ++f) t.ncof.push_back(MODTAB.NCOF(static_cast<std::size_t>(f), col));
    for (int k = 1; k <= coefficientsOf(i); ++k) {
        t.lags.push_back(MODTAB.LAGS(static_cast<std::size_t>(k), col));
        t.coef.push_back(MODTAB.COEF(static_cast<std::size_t>(k), col));
    }
    return t;
}

}  // namespace

TEST(Stepdown, DeletionsKeepTheTablesAligned) {
    constexpr int P = STEPDOWN_PARTIAL, T = STEPDOWN_TOTAL;
    const std::vector<Case> cases = {
        {"middle of three coefficients", {{0, 1}, {3}, {0, 1, 2}, {.5, .4, .3}}, false, P, 1, 2,
         {{0, 1}, {2}, {0, 2}, {.5, .3}}},
        {"last coefficient of the list", {{1, 1}, {1, 2}, {1, 0, 3}, {.7, .5, .2}}, false, P, 2, 3,
         {{1, 1}, {1, 1}, {1, 0}, {.7, .5}}},
        {"only factor of an input", {{0, 1}, {1}, {0}, {.5}}, false, T, 1, 1, {{0, 0}, {}, {}, {}}},
        {"MA factor of an ARMA(1,1) output", {{1, 1}, {1, 1}, {1, 1}, {.6, .3}}, true, T, 2, 2,
         {{1, 0}, {1}, {1}, {.6}}},
        {"AR factor of an ARMA(1,1) output", {{1, 1}, {1, 1}, {1, 1}, {.6, .3}}, true, T, 1, 1,
         {{0, 1}, {1}, {1}, {.3}}},
        {"airline: the lag-1 MA factor", {{0, 2}, {1, 1}, {1, 12}, {.4, .6}}, true, T, 1, 1,
         {{0, 1}, {1}, {12}, {.6}}},
        {"airline: the lag-12 MA factor", {{0, 2}, {1, 1}, {1, 12}, {.4, .6}}, true, T, 2, 2,
         {{0, 1}, {1}, {1}, {.4}}},
        {"airline with AR(1): the first MA factor", {{1, 2}, {1, 1, 1}, {1, 1, 12}, {.2, .4, .6}}, true, T, 2, 2,
         {{1, 1}, {1, 1}, {1, 12}, {.2, .6}}},
        {"lag 2 of the first of two MA factors", {{0, 2}, {2, 1}, {1, 2, 12}, {.4, .1, .6}}, true, P, 1, 2,
         {{0, 2}, {1, 1}, {1, 12}, {.4, .6}}},
        {"partial deletion of a factor's last coefficient removes the factor",
         {{0, 2}, {1, 1}, {2, 12}, {.1, .6}}, true, P, 1, 1, {{0, 1}, {1}, {12}, {.6}}},
        {"first coefficient of an AR(2) before an MA factor", {{1, 1}, {2, 1}, {1, 2, 1}, {.1, .2, .3}}, true, P, 1, 1,
         {{1, 1}, {1, 1}, {2, 1}, {.2, .3}}},
        {"a whole factor of two coefficients", {{1, 1}, {2, 1}, {1, 2, 1}, {.5, .2, .3}}, true, T, 1, 1,
         {{0, 1}, {1}, {1}, {.3}}},
        {"AR(1) AR(1) left: one AR(2) factor", {{2, 1}, {1, 1, 1}, {1, 1, 12}, {.5, .2, .6}}, true, T, 3, 3,
         {{1, 0}, {2}, {1, 2}, {.3, .4}}},
        {"two lag-1 AR factors of an input stay", {{2, 1}, {1, 1, 1}, {1, 1, 0}, {.5, .2, .6}}, false, T, 3, 3,
         {{2, 0}, {1, 1}, {1, 1}, {.5, .2}}},
        {"a factor the series does not have", {{1, 1}, {1, 1}, {1, 1}, {.6, .3}}, true, T, 3, 2,
         {{1, 1}, {1, 1}, {1, 1}, {.6, .3}}},
        {"a position outside the factor", {{1, 1}, {1, 2}, {1, 1, 2}, {.6, .3, .1}}, true, P, 1, 3,
         {{1, 1}, {1, 2}, {1, 1, 2}, {.6, .3, .1}}},
    };
    for (const Case& c : cases) {
        std::vector<double> se;
        const Tables t = stepdown(c, se);
        EXPECT_EQ(t.kfac[0], c.after.kfac[0]) << c.what;
        EXPECT_EQ(t.kfac[1], c.after.kfac[1]) << c.what;
        EXPECT_EQ(t.ncof, c.after.ncof) << c.what;
        EXPECT_EQ(t.lags, c.after.lags) << c.what;
        EXPECT_EQ(t.coef, c.after.coef) << c.what;
        // The standard errors moved with their coefficients (the merged AR(2) starts afresh).
        if (std::string(c.what).find("AR(2)") != std::string::npos) continue;
        for (std::size_t k = 0; k < t.lags.size(); ++k) EXPECT_EQ(se[k], seOf(t.lags[k])) << c.what << " " << k;

        int npmod = 0;
        const Tables m = stepdownCurrent(c, npmod);
        EXPECT_EQ(m.kfac[0], c.after.kfac[0]) << c.what << " (current equation)";
        EXPECT_EQ(m.kfac[1], c.after.kfac[1]) << c.what << " (current equation)";
        EXPECT_EQ(m.ncof, c.after.ncof) << c.what << " (current equation)";
        EXPECT_EQ(m.lags, c.after.lags) << c.what << " (current equation)";
        EXPECT_EQ(m.coef, c.after.coef) << c.what << " (current equation)";
        EXPECT_EQ(npmod, 10 - static_cast<int>(c.before.coef.size() - c.after.coef.size())) << c.what;
    }
}

TEST(Stepdown, FactorHoldingAPosition) {
    MODTAB = ModelTable{};
    SER.NSERIE = 1;
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NFAC(2, 1) = 2;
    MODTAB.NCOF(1, 1) = 2;
    MODTAB.NCOF(2, 1) = 1;
    MODTAB.NCOF(3, 1) = 1;
    const int expected[] = {0, 1, 1, 2, 3, 0};  // positions 0..5
    for (int pos = 0; pos <= 5; ++pos) EXPECT_EQ(factorHolding(1, pos), expected[pos]) << pos;
    EXPECT_EQ(firstPositionOf(1, 3), 4);
    EXPECT_EQ(coefficientsOf(1), 4);
}

TEST(Stepdown, DifferencingStopsAtThree) {
    MODTAB = ModelTable{};
    SER.NSERIE = 2;
    MODTAB.NDIF(2) = 2;
    MODTAB.LDIF(1, 2) = 1;
    MODTAB.LDIF(2, 2) = 12;
    differenceAll(1);
    differenceAll(4);
    EXPECT_EQ(MODTAB.NDIF(1), 2);
    EXPECT_EQ(MODTAB.LDIF(1, 1), 1);
    EXPECT_EQ(MODTAB.LDIF(2, 1), 4);
    EXPECT_EQ(MODTAB.NDIF(2), 3);
    EXPECT_EQ(MODTAB.LDIF(3, 2), 1);
}

namespace {

// The output's whole entry in the current equation, to compare before and after.
struct OutputEntry {
    std::vector<int> nfac, ncof, lags;
    std::vector<double> coef, se;
    int npmod;
    bool operator==(const OutputEntry&) const = default;
};

OutputEntry outputEntry() {
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    OutputEntry e{{MODTAB.NFAC(1, o), MODTAB.NFAC(2, o)}, {}, {}, {}, {}, MODTAB.NPMOD};
    for (std::size_t f = 1; f <= MAXFAC; ++f) e.ncof.push_back(MODTAB.NCOF(f, o));
    for (std::size_t k = 1; k <= MAXCOEF; ++k) {
        e.lags.push_back(MODTAB.LAGS(k, o));
        e.coef.push_back(MODTAB.COEF(k, o));
        e.se.push_back(MODTAB.COEFSE(k, o));
    }
    return e;
}

// The output with the given factors (counts, lags, values), errors 100 + lag.
void setOutput(int ar, int ma, const std::vector<int>& ncof, const std::vector<int>& lags,
               const std::vector<double>& coef, int npmod) {
    MODTAB = ModelTable{};
    SER.NSERIE = 2;
    MODTAB.NFAC(1, 2) = ar;
    MODTAB.NFAC(2, 2) = ma;
    for (std::size_t f = 0; f < ncof.size(); ++f) MODTAB.NCOF(f + 1, 2) = ncof[f];
    for (std::size_t k = 0; k < lags.size(); ++k) {
        MODTAB.LAGS(k + 1, 2) = lags[k];
        MODTAB.COEF(k + 1, 2) = coef[k];
        MODTAB.COEFSE(k + 1, 2) = seOf(lags[k]);
    }
    MODTAB.NPMOD = npmod;
}

}  // namespace

// A moving-average factor that cannot be added leaves the output's entry as
// it was, also when the AR factor it was to replace had already gone.
TEST(Stepdown, RefusedMovingAverageLeavesTheOutputAsItWas) {
    struct Refusal {
        const char* what;
        int ar, ma;
        std::vector<int> ncof, lags;
        std::vector<double> coef;
        int npmod, f;
    };
    const std::vector<Refusal> cases = {
        {"seasonal AR in place of which no parameter is left", 1, 1, {1, 1}, {12, 1}, {-0.5, 0.4}, MAXTNP + 1, 1},
        {"a fifth factor", 2, 2, {1, 2, 1, 1}, {1, 1, 2, 1, 12}, {0.3, 0.2, 0.1, 0.4, 0.6}, 6, 0},
    };
    for (const Refusal& c : cases) {
        setOutput(c.ar, c.ma, c.ncof, c.lags, c.coef, c.npmod);
        const OutputEntry before = outputEntry();
        EXPECT_FALSE(movingAverageInPlaceOf(c.f, 12, 0.3, 1)) << c.what;
        EXPECT_EQ(outputEntry(), before) << c.what;
    }

    // With room for it the seasonal AR becomes the MA factor, starting at minus its coefficient.
    setOutput(1, 1, {1, 1}, {12, 1}, {-0.5, 0.4}, 3);
    EXPECT_TRUE(movingAverageInPlaceOf(1, 12, 0.3, 1));
    const OutputEntry after = outputEntry();
    EXPECT_EQ(after.nfac, (std::vector<int>{0, 2}));
    EXPECT_EQ(after.lags[0], 1);
    EXPECT_EQ(after.lags[1], 12);
    EXPECT_EQ(after.coef[1], 0.5);
    EXPECT_EQ(after.npmod, 3);
}
