// The forecasting stage with a stochastic input: the input is forecast
// from its own model first, and the output's forecasts follow from them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/units.h"
#include "engine/forecast/bjmainf.h"
#include "tests/forecast/fore_fixture.h"

namespace {

using namespace tamberly;

// Runs the forecasting driver on small models whose forecasts can be worked out by hand.
// StochasticInput gives series 1 a model of its own and lets the output, series 2, follow from its
// forecasts; Conversions uses a constant-only equation to check rounding. Both set the shared
// engine state first, then call BJMAINF and read IRETC and the forecasts.
class StochasticInput : public vxtest::ForecastModel {
protected:
    // x(t) = 1 + 0.5 x(t-1) + e(t) as the input's own model; y = 0.8 x + a.
    void run(double inputPower) {
        dataSet({"DEMAND", "SALES"}, 8, 1, 2000, 0);
        const std::vector<double> x{2, 2.5, 1.5, 2, 3, 2.5, 2, 1};
        std::vector<double> y;
        // The 0.1 is in the data but not in the output's equation, so the expected forecasts are
        // 0.8 x without it.
        for (double v : x) y.push_back(0.8 * v + 0.1);
        values(1, x);
        values(2, y);
        INPMOD.NPWFAC(1, 1) = 1;
        INPMOD.NPWCOF(1, 1) = 1;
        INPMOD.LPWLAG(1, 1) = 1;
        INPMOD.PWCOEF(1, 1) = 0.5;
        INPMOD.IPWCON(1) = 1;
        INPMOD.PWCON(1) = 1.0;
        INPMOD.PWLAM(1) = 1.0;
        // inputPower is the input's transform in the output's equation; it has to agree with the
        // 1.0 in PWLAM.
        vxtest::setSeriesModel(1, {}, {{{0}, {0.8}}}, {}, inputPower);
        vxtest::setSeriesModel(2, {}, {}, {});
        setForecastCount(3);
        ASSERT_TRUE(io::open(81, "VX50PRO.123"));
        BJMAINF(0, 81);
    }
};

TEST_F(StochasticInput, TheOutputFollowsTheInputsOwnForecasts) {
    run(1.0);
    ASSERT_EQ(IRETC, 0);
    // Starts from the last observed input, 1. The recursion gives 1.5, 1.75 and 1.875, and so
    // outputs of 1.2, 1.4 and 1.5.
    double x = 1.0;
    for (int h = 1; h <= 3; ++h) {
        x = 1.0 + 0.5 * x;
        EXPECT_NEAR(SER.XVAL(static_cast<std::size_t>(8 + h), 1), x, 1e-12) << "lead " << h;
        EXPECT_NEAR(forecast(h), 0.8 * x, 1e-12) << "lead " << h;
    }
}

TEST_F(StochasticInput, ATransformThatDiffersFromTheInputsOwnModelFails) {
    // run() leaves IRETC unchecked so that this test can look for the error code.
    run(0.5);
    EXPECT_EQ(IRETC, RC_INPUT_TRANSFORM);
}

}  // namespace

namespace {

class Conversions : public vxtest::ForecastModel {};

TEST_F(Conversions, IntegerForecastsRoundHalvesAwayFromZero) {
    // A constant-only equation forecasts its constant.
    const struct {
        double constant;
        double expected;
    } cases[] = {{-2.7, -3.0}, {2.5, 3.0}, {-2.5, -3.0}, {2.49, 2.0}};
    // The two halves rule out other roundings: half to even would give 2 and -2, and half up would
    // turn -2.5 into -2.
    for (const auto& c : cases) {
        dataSet({"SALES"}, 6, 1, 2000, 0);
        values(1, {1, 2, 3, 4, 5, 6});
        vxtest::setSeriesModel(1, {}, {}, {});
        MODTAB.ICONST = 1;
        MODTAB.CONST = c.constant;
        OPT.OPTINT(opt::INTEGER_FORECASTS) = 1;
        setForecastCount(2);
        ASSERT_TRUE(io::open(81, "VX50PRO.123"));
        BJMAINF(0, 81);
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(forecast(1), c.expected) << c.constant;
        EXPECT_EQ(forecast(2), c.expected) << c.constant;
    }
}

}  // namespace
