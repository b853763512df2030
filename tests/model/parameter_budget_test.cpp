// The parameter budget of a short series, without estimation: the terms a
// model over its budget loses are seen as the rule removes them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/parameter_budget.h"
#include "tests/model/loop_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

class ParameterBudget : public ::testing::Test {
protected:
    void TearDown() override {
        OPT = saved_;
        IRETC = 0;
    }
    // A growing annual series of n values, differenced once, with a drift,
    // an AR(2) (t 6 and 0.5) and an MA(1) (t 1.5): four parameters.
    void load(int n) {
        std::vector<double> y;
        for (int t = 1; t <= n; ++t) y.push_back(3.9 * (1.0 + 0.3 * t + 0.02 * t * t));
        loadSeries(y, 1, "GROWING");
        OPT.OPTINT(opt::ESTIMATION) = 0;
        MODTAB.NDIF(1) = 1;
        MODTAB.LDIF(1, 1) = 1;
        MODTAB.ICONST = 1;
        MODTAB.CONST = 2.0;
        MODTAB.CONSTSE = 0.5;
        MODTAB.NFAC(1, 1) = MODTAB.NFAC(2, 1) = 1;
        MODTAB.NCOF(1, 1) = 2;
        MODTAB.NCOF(2, 1) = 1;
        const int lags[] = {1, 2, 1};
        const double coef[] = {0.6, 0.05, -0.3}, se[] = {0.1, 0.1, 0.2};
        for (int p = 1; p <= 3; ++p) {
            MODTAB.LAGS(p, 1) = lags[p - 1];
            MODTAB.COEF(p, 1) = coef[p - 1];
            MODTAB.COEFSE(p, 1) = se[p - 1];
        }
    }
    vxtest::RunFolder folder_;
    OptionStore saved_ = OPT;
};

}  // namespace

// One parameter for every four observations after the differencing: 11
// values keep two (the drift and the AR(1) of t 6), 9 keep the drift and
// 17 keep all four. The least significant go first: the AR(2)'s second
// coefficient, then the MA(1), then the AR(1).
TEST_F(ParameterBudget, ShortGrowingSeriesKeepsItsStrongestTerms) {
    struct Case {
        int n, budget;
        bool changed;
        int ar, ma;  // coefficients left on each side
    };
    const Case cases[] = {
        {11, 2, true, 1, 0},
        {9, 2, true, 1, 0},
        {8, 1, true, 0, 0},
        {17, 4, false, 2, 1},
    };
    for (const Case& c : cases) {
        load(c.n);
        EXPECT_EQ(parameterBudget(), c.budget) << c.n;
        EXPECT_EQ(keepParameterBudget(1), c.changed) << c.n;
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(MODTAB.ICONST, 1) << c.n;
        EXPECT_EQ(MODTAB.NDIF(1), 1) << c.n;
        const int ar = MODTAB.NFAC(1, 1) > 0 ? MODTAB.NCOF(1, 1) : 0;
        const int ma = MODTAB.NFAC(2, 1) > 0 ? MODTAB.NCOF(MODTAB.NFAC(1, 1) + 1, 1) : 0;
        EXPECT_EQ(ar, c.ar) << c.n;
        EXPECT_EQ(ma, c.ma) << c.n;
        if (c.ar >= 1) {
            EXPECT_EQ(MODTAB.LAGS(1, 1), 1) << c.n;
            EXPECT_DOUBLE_EQ(MODTAB.COEF(1, 1), 0.6) << c.n;
        }
    }
}
