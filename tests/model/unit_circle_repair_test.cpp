// The repair of output factors with a root on or inside the unit circle,
// without estimation: the model the repair leaves is seen as it made it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/unit_root.h"
#include "engine/model/interventions.h"
#include "engine/model/unit_circle_repair.h"
#include "tests/model/loop_fixture.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

class UnitCircleRepair : public ::testing::Test {
protected:
    void SetUp() override { load(1); }
    void TearDown() override {
        OPT = saved_;
        IRETC = 0;
    }
    void load(int nper) {
        std::vector<double> y;
        for (int t = 1; t <= 40; ++t) y.push_back(10.0 + t);
        loadSeries(y, nper, "GROWING");
        OPT.OPTINT(opt::ESTIMATION) = 0;
        MODTAB.NDIF(1) = 0;
        MODTAB.ICONST = 1;
        MODTAB.CONST = 1.0;
        MODTAB.NFAC(1, 1) = MODTAB.NFAC(2, 1) = 0;
    }
    // Output factor `side` (1 AR, 2 MA) with the given lags and coefficients.
    void factor(int side, std::vector<int> lags, std::vector<double> coef) {
        const int o = SER.NSERIE;
        int pos = 1;
        for (int f = 1; f <= MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o); ++f) pos += MODTAB.NCOF(f, o);
        const int f = MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o) + 1;
        MODTAB.NFAC(side, o) += 1;
        MODTAB.NCOF(f, o) = static_cast<int>(lags.size());
        for (std::size_t k = 0; k < lags.size(); ++k) {
            MODTAB.LAGS(pos + static_cast<int>(k), o) = lags[k];
            MODTAB.COEF(pos + static_cast<int>(k), o) = coef[k];
        }
    }
    // nob values of a walk with drift 20 and shocks of 5 (twice: the drift
    // itself walks), from white noise of the given seed; the level shifts
    // by `shift` from the middle value on.
    void loadWalk(unsigned seed, int nob, bool twice, double shift = 0.0) {
        const std::vector<double> a = vxtest::simulatedAr1(seed, nob, 0.0, 0.0);
        std::vector<double> y;
        double level = 500.0, slope = 20.0;
        for (double e : a) {
            if (twice) slope += 5.0 * e;
            level += twice ? slope : slope + 5.0 * e;
            y.push_back(level + (static_cast<int>(y.size()) >= nob / 2 ? shift : 0.0));
        }
        loadSeries(y, 1, "WALK");
        MODTAB.NFAC(1, 1) = MODTAB.NFAC(2, 1) = 0;
    }
    // The differences of the output as read.
    static std::vector<double> differences() {
        const int n = SER.NOB, o = SER.NSERIE;
        std::vector<double> d;
        for (int t = 2; t <= n; ++t) d.push_back(SER.ZRAW((o - 1) * n + t) - SER.ZRAW((o - 1) * n + t - 1));
        return d;
    }
    // The output once differenced with its drift (when `drift`) and an
    // explosive AR(1), as the estimate of a short series leaves it.
    void explosiveDifferenced(bool drift) {
        const int o = SER.NSERIE;
        MODTAB.NDIF(o) = 1;
        MODTAB.LDIF(1, o) = 1;
        MODTAB.ICONST = drift ? 1 : 0;
        MODTAB.CONST = drift ? 20.0 : 0.0;
        factor(1, {1}, {1.06});
    }
    vxtest::RunFolder folder_;
    OptionStore saved_ = OPT;
};

}  // namespace

// An explosive AR(1) at lag 1 and at lag 12 become the difference at that
// lag; an AR(2) with one root inside keeps the AR(1) of its other root;
// under no differencing, or with two differences already, the factor goes;
// of annual data an explosive factor at lag 2 goes for a difference at lag 1.
TEST_F(UnitCircleRepair, AutoregressiveRootsBecomeDifferences) {
    struct Case {
        std::vector<int> lags;
        std::vector<double> coef;
        int nper;
        bool mayDifference;
        int ndifBefore, ndif, ldif, ncof;
        double kept;  // the AR(1) coefficient left
    };
    const Case cases[] = {
        {{1}, {1.055}, 1, true, 0, 1, 1, 0, 0.0},
        {{12}, {1.02}, 12, true, 0, 1, 12, 0, 0.0},
        {{1}, {1.0}, 1, true, 0, 1, 1, 0, 0.0},
        {{1, 2}, {2.06, -1.03}, 1, true, 0, 1, 1, 1, 2.06 - 1.0 / ((2.06 - std::sqrt(2.06 * 2.06 - 4.12)) / 2.06)},
        {{1}, {1.055}, 1, false, 0, 0, 0, 0, 0.0},
        {{1}, {1.055}, 1, true, 2, 2, 1, 0, 0.0},
        {{1}, {-1.2}, 1, true, 0, 0, 0, 0, 0.0},
        {{2}, {1.1}, 1, true, 0, 1, 1, 0, 0.0},
    };
    for (const Case& c : cases) {
        load(c.nper);
        factor(1, c.lags, c.coef);
        MODTAB.NDIF(1) = c.ndifBefore;
        for (int d = 1; d <= c.ndifBefore; ++d) MODTAB.LDIF(d, 1) = 1;
        EXPECT_NE(factorOnOrInsideCircle(), 0);
        EXPECT_TRUE(rootsOutsideCircle(c.mayDifference, 1));
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(factorOnOrInsideCircle(), 0);
        EXPECT_EQ(MODTAB.NDIF(1), c.ndif) << c.coef[0];
        if (c.ndif > c.ndifBefore) {
            EXPECT_EQ(MODTAB.LDIF(c.ndif, 1), c.ldif) << c.coef[0];
            EXPECT_EQ(MODTAB.ICONST, 1);
        }
        ASSERT_EQ(MODTAB.NFAC(1, 1), c.ncof) << c.coef[0];
        if (c.ncof == 1) {
            EXPECT_EQ(MODTAB.NCOF(1, 1), 1);
            EXPECT_EQ(MODTAB.LAGS(1, 1), 1);
            EXPECT_NEAR(MODTAB.COEF(1, 1), c.kept, 1e-9);
        }
    }
}

// An MA factor's roots inside are inverted (theta 1.6 -> 1/1.6, the MA(2)
// (1 - 2B)(1 - 0.5B) -> (1 - 0.5B)(1 - 0.5B)); one on the circle goes. A
// factor at lags 1 and 3, (1 - 2B)(1 + 0.25B + 0.5B**2), takes lag 2 for
// (1 - 0.5B)(1 + 0.25B + 0.5B**2). A stationary AR factor beside it stays
// as it is.
TEST_F(UnitCircleRepair, MovingAverageRootsAreInverted) {
    struct Case {
        std::vector<int> lags;
        std::vector<double> coef;
        int factors;
        std::vector<double> after;
    };
    const Case cases[] = {
        {{1}, {1.6}, 2, {1.0 / 1.6}},
        {{12}, {-1.25}, 2, {-0.8}},
        {{1, 2}, {2.5, -1.0}, 2, {1.0, -0.25}},
        {{1, 3}, {1.75, 1.0}, 2, {0.25, -0.375, 0.25}},
        {{1}, {1.0}, 1, {}},
    };
    for (const Case& c : cases) {
        load(1);
        factor(1, {1}, {0.5});
        factor(2, c.lags, c.coef);
        EXPECT_EQ(factorOnOrInsideCircle(), 2);
        EXPECT_TRUE(rootsOutsideCircle(true, 1));
        EXPECT_EQ(factorOnOrInsideCircle(), 0);
        EXPECT_EQ(MODTAB.NDIF(1), 0);
        EXPECT_EQ(MODTAB.COEF(1, 1), 0.5);
        ASSERT_EQ(MODTAB.NFAC(1, 1) + MODTAB.NFAC(2, 1), c.factors) << c.coef[0];
        if (c.factors < 2) continue;
        ASSERT_EQ(MODTAB.NCOF(2, 1), static_cast<int>(c.after.size()));
        for (std::size_t k = 0; k < c.after.size(); ++k)
            EXPECT_NEAR(MODTAB.COEF(2 + static_cast<int>(k), 1), c.after[k], 1e-9) << c.coef[0];
    }
}

// An AR factor at lags 1 and 3 with a unit root, (1 - B)(1 + 0.5B + 0.5B**2),
// keeps its other roots at lags 1 and 2 beside the difference.
TEST_F(UnitCircleRepair, RebuiltAutoregressionTakesTheLagsItsRootsNeed) {
    factor(1, {1, 3}, {0.5, 0.5});
    EXPECT_TRUE(rootsOutsideCircle(true, 1));
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(MODTAB.NDIF(1), 1);
    ASSERT_EQ(MODTAB.NFAC(1, 1), 1);
    ASSERT_EQ(MODTAB.NCOF(1, 1), 2);
    EXPECT_EQ(MODTAB.LAGS(1, 1), 1);
    EXPECT_EQ(MODTAB.LAGS(2, 1), 2);
    EXPECT_NEAR(MODTAB.COEF(1, 1), -0.5, 1e-9);
    EXPECT_NEAR(MODTAB.COEF(2, 1), -0.5, 1e-9);
}

// A short once-differenced output without its drift, with an explosive
// AR(1): the drift comes back, and estimated beside it the factor of a walk
// with drift falls inside the circle. Beside its drift the factor of a
// short walk with drift goes. The second difference comes only for a
// series of more than 40 values, or for differences that keep a unit root
// (a walk of the drift).
TEST_F(UnitCircleRepair, ShortSeriesTakeTheirDriftBeforeASecondDifference) {
    struct Case {
        const char* what;
        int nob;
        bool twice;
        bool drift;       // the constant in the model before the repair
        bool estimation;  // the repair's refits estimate
        bool keeps;       // the differences keep a unit root
        int ndif;
    };
    const Case cases[] = {
        {"walk with drift n14", 14, false, false, true, false, 1},
        {"walk with drift n14, drift present", 14, false, true, false, false, 1},
        {"walk with drift n60", 60, false, false, false, false, 2},
        {"walk of the drift n14", 14, true, false, false, true, 2},
        {"walk of the drift n14, drift present", 14, true, true, false, true, 2},
    };
    for (const Case& c : cases) {
        loadWalk(7, c.nob, c.twice);
        const std::vector<double> d = differences();
        EXPECT_EQ(differencesKeepUnitRoot(d.data(), c.nob - 1), c.keeps) << c.what;
        OPT.OPTINT(opt::ESTIMATION) = c.estimation ? 1 : 0;
        explosiveDifferenced(c.drift);
        EXPECT_TRUE(rootsOutsideCircle(true, 1)) << c.what;
        ASSERT_EQ(IRETC, RC_OK) << c.what;
        EXPECT_EQ(factorOnOrInsideCircle(), 0) << c.what;
        EXPECT_EQ(MODTAB.NDIF(1), c.ndif) << c.what;
        if (c.ndif == 1) {
            EXPECT_EQ(MODTAB.ICONST, 1) << c.what;
        }
    }
}

// A short walk of the drift whose level shifts by 600 in the middle, the
// shift detected: its one outsized difference makes the differences look
// stationary, and the tests judge them without it. The explosive AR(1)
// beside the drift still becomes the second difference.
TEST_F(UnitCircleRepair, DetectedShiftLeavesTheDifferencesBeforeTheirTest) {
    loadWalk(7, 14, true, 600.0);
    const std::vector<double> d = differences();
    EXPECT_FALSE(differencesKeepUnitRoot(d.data(), 13));
    BDDDET(1, 8, 600.0, INT_LEVEL);
    ASSERT_EQ(SER.NSERIE, 2);
    explosiveDifferenced(true);
    EXPECT_TRUE(rootsOutsideCircle(true, 1));
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(MODTAB.NDIF(2), 2);
}
