// The stepdown on one series' factor tables: partial and total deletions
// keep the factor counts, coefficient counts, lags, values and standard
// errors aligned, also with two moving-average factors (the airline model),
// and two lag-1 AR factors of the output become one AR(2) factor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/msdelm.h"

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
    }
}
