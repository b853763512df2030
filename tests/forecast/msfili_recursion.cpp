// The fit-and-forecast recursion: forecasts, residuals and the partition of
// each value into its sources, on small equations worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/data/day_serial.h"
#include "engine/forecast/msfili.h"
#include "tests/forecast/fore_fixture.h"

namespace {

using namespace tamberly;

class Recursion : public vxtest::ForecastModel {
protected:
    // The working equation of the model table's current equation.
    void expand() {
        int np = 0;
        MSEXPM(0, 0, nullptr, nullptr, SER.NSERIE, SER.NSERIE, currentEquation(), np, WEQ, 1);
        ASSERT_EQ(IRETC, 0);
    }
    double* x() { return &SER.XVAL(1, 1); }
    double* res() { return &SER.XVAL(1, MAX_SERIES + 1); }
};

TEST_F(Recursion, PureNoiseForecastsAreTheConstantPlusTheLastShocks) {
    // y = 5 + (1 - 0.5B) a: residuals by hand, lead 1 = 5 - 0.5 a(n), lead 2 = 5.
    dataSet({"Y"}, 4, 1, 2000, 0);
    values(1, {6.0, 4.0, 5.5, 7.0});
    vxtest::setSeriesModel(1, {}, {{{1}, {0.5}}}, {});
    expand();
    MSFILI(1, 1, 1, 1, 4, 6, WEQ, 5.0, x(), XVAL_ROWS, res(), nullptr);
    ASSERT_EQ(IRETC, 0);
    std::vector<double> a;
    double prev = 0;
    for (double y : {6.0, 4.0, 5.5, 7.0}) a.push_back(prev = y - 5.0 + 0.5 * prev);
    for (int t = 1; t <= 4; ++t) EXPECT_NEAR(res()[t - 1], a[static_cast<std::size_t>(t - 1)], 1e-14);
    EXPECT_NEAR(forecast(1), 5.0 - 0.5 * a[3], 1e-14);
    EXPECT_NEAR(forecast(2), 5.0, 1e-14);
    // Without a left side the fitted value is the observation less its residual.
    EXPECT_NEAR(FPA.comp(3, 3), 5.5 - a[2], 1e-14);
    EXPECT_NEAR(FPA.comp(5, 2), -0.5 * a[3], 1e-14);
}

TEST_F(Recursion, ThePartitionAddsUpToEachValue) {
    // y = 1 + 0.8 x(t-1) + a/(1 - 0.5B): the input, lagged-output and error
    // parts with the constant make the fitted value and the forecast.
    dataSet({"X", "Y"}, 6, 1, 2000, 0);
    values(1, {1, 2, 3, 2, 1, 2, 4, 4});
    values(2, {2, 3, 4, 3, 2, 3});
    vxtest::setSeriesModel(1, {}, {{{1}, {0.8}}}, {});
    vxtest::setSeriesModel(2, {{{1}, {0.5}}}, {}, {});
    expand();
    MSFILI(2, 1, 2, 2, 6, 8, WEQ, 1.0, x(), XVAL_ROWS, res(), nullptr);
    ASSERT_EQ(IRETC, 0);
    for (int j = 2; j <= 8; ++j) {
        const double total = 1.0 + FPA.comp(j, 1) - FPA.comp(j, 2) + FPA.comp(j, 3);
        const double value = j <= 6 ? SER.XVAL(static_cast<std::size_t>(j), 2) - res()[j - 1] : forecast(j - 6);
        EXPECT_NEAR(total, value, 1e-12) << "period " << j;
        EXPECT_NEAR(FPA.comp(j, 4), value, 1e-12) << "period " << j;
    }
    EXPECT_NEAR(forecast(1), 1.0 + 0.5 * 3.0 + 0.8 * (2.0 - 0.5 * 1.0), 1e-12);
}

// Daily data from 1 December 2007, 14 observed days, forecasts to 31
// December: y = 10 + 5 M_XMAS + 5 M_PROMO + 3 FIXED_EFF_N10407. M_XMAS holds
// no ones and gets Christmas (row 25, a Tuesday) marked; the day dummy is
// one on rows 4, 11, ..., 25. A holiday forecast takes the place of its
// day's weekday effect; with NOHOLWEK.ZMT a promotion on Sunday 30 December
// contributes nothing; NORULE.ZMT keeps every term.
TEST_F(Recursion, HolidaysOfDailyForecastPeriods) {
    struct Case {
        bool norule, noholwek;
        double christmas, sunday;
    };
    const Case cases[] = {{false, false, 15, 15}, {true, false, 18, 15}, {false, true, 15, 10}};
    for (const Case& c : cases) {
        dataSet({"M_XMAS", "M_PROMO", "FIXED_EFF_N10407", "DAILY"}, 14, 7, 2007, 1);
        FINDSEQ(DSN.IDAY0, 12, 1, 2007);
        DSN.IDAY0 -= 1;
        std::vector<double> promo(31, 0.0);
        promo[29] = 1.0;
        values(1, std::vector<double>(31, 0.0));
        values(2, promo);
        values(3, std::vector<double>(31, 0.0));
        values(4, std::vector<double>(14, 13.0));
        for (int k = 1; k <= 3; ++k) vxtest::setSeriesModel(k, {}, {{{0}, {k == 3 ? 3.0 : 5.0}}}, {});
        vxtest::setSeriesModel(4, {}, {}, {});
        TRG.ITRIGGER(TRIG_NORULE) = c.norule ? 1 : 0;
        TRG.ITRIGGER(TRIG_NOHOLWEK) = c.noholwek ? 1 : 0;
        expand();
        MSFILI(2, 1, 4, 1, 14, 31, WEQ, 10.0, x(), XVAL_ROWS, res(), nullptr);
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(SER.XVAL(25, 1), 1.0);
        EXPECT_EQ(SER.XVAL(24, 1), 0.0);
        EXPECT_NEAR(forecast(18 - 14), 13.0, 1e-12);  // an ordinary Tuesday
        EXPECT_NEAR(forecast(24 - 14), 10.0, 1e-12);
        EXPECT_NEAR(forecast(25 - 14), c.christmas, 1e-12) << c.norule << c.noholwek;
        EXPECT_NEAR(forecast(30 - 14), c.sunday, 1e-12) << c.norule << c.noholwek;
    }
}

TEST_F(Recursion, AHugeInputWeightRestoresTheOutputAndFails) {
    dataSet({"X", "Y"}, 3, 1, 2000, 0);
    values(1, {1, 1, 1, 1});
    values(2, {2, 3, 4});
    vxtest::setSeriesModel(1, {}, {{{0}, {1.0}}}, {});
    expand();
    WEQ.EQPOLY(1, 1) = 1e101;
    SER.XVAL(4, 2) = 9.0;
    MSFILI(2, 1, 2, 1, 3, 4, WEQ, 0.0, x(), XVAL_ROWS, res(), nullptr);
    EXPECT_EQ(IRETC, RC_MSFILT_COEFFICIENT);
    EXPECT_EQ(SER.XVAL(4, 2), 9.0);
    IRETC = 0;
}

}  // namespace
