// A whole run from a starting model kept as given: an AR(2) about a mean for
// 14 monthly values, too short a series for the run to open its starting
// model to the final repairs, with the checks that would change the model
// switched off. The series, (0.5, 0.3) simulated, falls away in its last
// values and the AR(2) estimate (0.54, 0.64) is explosive; its psi weights
// overflowed the forecast stage (status 36, no forecasts). The run forecasts
// the model as estimated.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// STARTMOD.123: AR(2) with a constant, no transform.
const char* kStartingModel =
    "SALES                 1950    1   12    1\n"
    "     1\n"
    "  0.1000D+02\n"
    "  0.1000D+01  0.0000D+00\n"
    "     1     0     0\n"
    "     2\n"
    "     1     2\n"
    "  0.5000D+00 -0.2000D+00\n";

const std::vector<double> kSeries = {10.730558, 10.368579, 10.905826, 10.831443, 10.869822, 11.283701, 11.475754,
                                     11.236871, 10.243671, 10.816676, 9.366364,  10.316545, 9.619972,  8.637169};

}  // namespace

TEST(ExplosiveStartingModel, AFixedAr2WithAnExplosiveEstimateIsForecast) {
    vxtest::RunFolder folder;
    vxtest::writeFile("STARTMOD.123", kStartingModel);
    vxtest::writeRulesWithout({"NECESSITY TEST:", "SUFFICIENCY (STOCHASTIC", "SUFFICIENCY (DETERMINISTIC",
                               "DISCRETE CHANGE TEST", "CONSTANCY OF PARAMETERS:"});
    vxtools::ProblemSet set = vxtest::monthlySeries(static_cast<int>(kSeries.size()), 6);
    set.dataProperties[2] = 1950;
    set.historical = kSeries;
    constexpr int leads = 6;
    const auto run = vxtest::runForecasts(set, leads, [] {
        std::string equation;
        for (const std::string& line : vxtest::readLines("EQUATION.TXT"))
            if (line.find("Y(T)") != std::string::npos) equation += line;
        return equation;
    });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_NE(run.after.find("- 0.538B** 1- 0.635B** 2)]**-1"), std::string::npos) << run.after;
    ASSERT_EQ(run.forecasts.size(), static_cast<std::size_t>(leads));
    for (double f : run.forecasts) EXPECT_TRUE(std::isfinite(f) && f > 0.0) << f;
}
