// Outputs that allow no model search: too short, without variance, zero
// throughout, or with leading zeros. Each run ends clean with forecasts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kForecasts = 6;

struct ShortCase {
    const char* what;
    std::vector<double> values;
    int code;          // CONSTANT.ZZZ's code; 0: the series is modelled
    double forecast;   // every forecast (constant model only)
    const char* line;  // the details-report line of the constant model
    bool stepsOff = false;  // NODROP.ZMT and USEMOD.ZMT: no leading-zero or variance step ahead
};

std::vector<double> seasonalAfterZeros() {
    std::vector<double> y(4, 0.0);
    for (int t = 0; t < 60; ++t) y.push_back(100 + 20 * std::sin(2 * M_PI * t / 12.0) + 0.5 * t + (t * 7 % 5));
    return y;
}

std::string firstToken(const std::string& file) {
    std::istringstream in(vxtest::readFile(file));
    std::string token;
    in >> token;
    return token;
}

}  // namespace

class ShortSeries : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortSeries, EndsCleanWithForecasts) {
    const ShortCase c = GetParam();
    vxtest::RunFolder folder;
    vxtools::ProblemSet set = vxtest::monthlySeries(static_cast<int>(c.values.size()), kForecasts);
    set.historical = c.values;
    if (c.stepsOff)
        for (const char* f : {"NODROP.ZMT", "USEMOD.ZMT"}) vxtest::writeFile(f, "");
    vxtools::EngineCall* call = nullptr;
    const auto run = vxtest::runEntry(
        set, 4, [&](vxtools::EngineCall& ec) { call = &ec; },
        [&] {
            std::ostringstream out;
            out.precision(12);
            for (int h = 0; h < kForecasts; ++h) out << call->forecasts[static_cast<std::size_t>(h)] << ' ';
            return out.str();
        });
    ASSERT_EQ(run.status, RC_OK) << c.what << ": " << run.message;
    std::istringstream handed(run.after);
    std::vector<double> forecasts;
    for (double v; handed >> v;) forecasts.push_back(v);
    ASSERT_EQ(forecasts.size(), static_cast<std::size_t>(kForecasts)) << c.what;
    EXPECT_EQ(vxtest::readLines("VX50PRO.123").size(), kForecasts + 1u) << c.what;

    if (c.code == 0) {
        EXPECT_FALSE(std::filesystem::exists("CONSTANT.ZZZ")) << c.what;
        for (double f : forecasts) EXPECT_GT(f, 50.0) << c.what;
        return;
    }
    EXPECT_EQ(firstToken("CONSTANT.ZZZ"), std::to_string(c.code)) << c.what;
    for (double f : forecasts) EXPECT_NEAR(f, c.forecast, 1e-9) << c.what;
    EXPECT_NE(vxtest::readFile("DETAILS.HTM").find(c.line), std::string::npos) << c.what;
    // The light model carries the same constant.
    const auto light = vxtest::readLines("VELXLITE.VXL");
    ASSERT_EQ(light.size(), 5u + kForecasts) << c.what;
    EXPECT_NEAR(std::stod(light[5].substr(0, 25)), c.forecast, 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Outputs, ShortSeries, ::testing::Values(
    // The leading-zero and variance steps come first: one observation is code 3 but without them.
    ShortCase{"one observation", {7}, 3, 7, " SERIES IS NOT STOCHASTIC (B)"},
    ShortCase{"one observation, those steps off", {7}, 4, 7, " SERIES IS NOT STOCHASTIC (B)", true},
    ShortCase{"three observations", {2, 4, 9}, 3, 5, " SERIES IS NOT STOCHASTIC (B)"},
    ShortCase{"five observations", {1, 2, 3, 4, 10}, 3, 4, " SERIES IS NOT STOCHASTIC (B)"},
    ShortCase{"five left after leading zeros", {0, 0, 0, 3, 5, 7, 9, 11}, 3, 7, " SERIES IS NOT STOCHASTIC (B)"},
    ShortCase{"a constant series", std::vector<double>(24, 5.5), 3, 5.5, " SERIES IS NOT STOCHASTIC (B)"},
    ShortCase{"all zeros", std::vector<double>(24, 0.0), 3, 0, " SERIES IS NOT STOCHASTIC (Z)"},
    ShortCase{"leading zeros, then a seasonal series", seasonalAfterZeros(), 0, 0, ""}));
