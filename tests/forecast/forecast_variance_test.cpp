// The psi-weight limits of one series' own model: an AR(1) with phi 0.5
// (psi 1, 0.5, 0.25) has lead variances 1, 1.25 and 1.3125 times its shocks'
// variance, and limits 1.96 of their square roots about the forecasts, in
// the units of the series at any size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/forecast/forecast_variance.h"
#include "tests/forecast/forecast_state.h"

namespace {

using namespace tamberly;

class InputLimits : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        dataSet({"PRICE", "SALES"}, 50, 12, 2000, 1);  // the input first, not the whole equation
    }
};

TEST_F(InputLimits, TheirWidthFollowsTheShocksVarianceAtAnyScale) {
    for (double shocks : {4.0, 4e-8}) {
        SCOPED_TRACE(shocks);
        std::vector<double> psi{1, 0.5, 0.25}, var{shocks}, fvar(3, 0.0), low(3, 0.0), upp(3, 0.0);
        const std::vector<double> fc{10, 11, 12};
        const int ityp[] = {0};
        SSFVAR(1, psi.data(), 3, 3, var.data(), ityp, 1.96, fc.data(), fvar.data(), low.data(), upp.data());
        ASSERT_EQ(IRETC, 0);
        const double leadVariance[] = {1, 1.25, 1.3125};
        for (int h = 0; h < 3; ++h) {
            const double half = 1.96 * std::sqrt(shocks * leadVariance[h]);
            EXPECT_NEAR(fvar[h], shocks * leadVariance[h], 1e-12 * shocks) << "lead " << h + 1;
            EXPECT_NEAR(upp[h] - fc[h], half, 1e-9 * half) << "lead " << h + 1;
            EXPECT_NEAR(fc[h] - low[h], half, 1e-9 * half) << "lead " << h + 1;
        }
    }
}

}  // namespace
