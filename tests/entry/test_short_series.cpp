// Outputs that allow no model search: too short, without variance, zero
// throughout, or with leading zeros. Each run ends clean with forecasts and
// limits; a constant model's limits are its forecasts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/control/retcode.h"
#include "engine/core/light_model_files.h"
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
            // The count of argument 13's values, then forecasts, lower and upper limits.
            std::ostringstream out;
            out.precision(12);
            out << call->counts[7] << ' ';
            for (int h = 0; h < 3 * kForecasts; ++h) out << call->forecasts[static_cast<std::size_t>(h)] << ' ';
            return out.str();
        });
    ASSERT_EQ(run.status, RC_OK) << c.what << ": " << run.message;
    std::istringstream handed(run.after);
    int values = 0;
    handed >> values;
    EXPECT_EQ(values, 3 * kForecasts) << c.what << ": forecasts and both limits";
    std::vector<double> all;
    for (double v; handed >> v;) all.push_back(v);
    ASSERT_EQ(all.size(), 3u * kForecasts) << c.what;
    const std::vector<double> forecasts(all.begin(), all.begin() + kForecasts);
    const std::vector<double> lower(all.begin() + kForecasts, all.begin() + 2 * kForecasts);
    const std::vector<double> upper(all.begin() + 2 * kForecasts, all.end());
    const auto table = vxtest::readLines("VX50PRO.123");
    ASSERT_EQ(table.size(), kForecasts + 1u) << c.what;
    // The first forecast period follows the last observation handed in (from 2001/1).
    const int n = static_cast<int>(c.values.size());
    char date[16];
    std::snprintf(date, sizeof date, "%4d/%3d", 2001 + n / 12, n % 12 + 1);
    EXPECT_EQ(table[1].substr(1, 8), date) << c.what;

    if (c.code == 0) {
        EXPECT_FALSE(std::filesystem::exists("CONSTANT.ZZZ")) << c.what;
        for (int h = 0; h < kForecasts; ++h) {
            EXPECT_GT(forecasts[h], 50.0) << c.what;
            EXPECT_LT(lower[h], forecasts[h]) << c.what;
            EXPECT_GT(upper[h], forecasts[h]) << c.what;
        }
        return;
    }
    EXPECT_EQ(firstToken("CONSTANT.ZZZ"), std::to_string(c.code)) << c.what;
    // The constant model's limits are its forecasts, in the table and handed back.
    for (int h = 0; h < kForecasts; ++h) {
        EXPECT_NEAR(forecasts[h], c.forecast, 1e-9) << c.what;
        EXPECT_NEAR(lower[h], c.forecast, 1e-9) << c.what;
        EXPECT_NEAR(upper[h], c.forecast, 1e-9) << c.what;
        EXPECT_NEAR(std::stod(table[h + 1].substr(34, 25)), c.forecast, 1e-9) << c.what << ": lower limit column";
        EXPECT_NEAR(std::stod(table[h + 1].substr(59, 25)), c.forecast, 1e-9) << c.what << ": upper limit column";
    }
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

// SIMFORE.ZMT: after the run's hand-back the stored light model's lines
// replace the model lines and its forecast count stands in the properties.
TEST(StoredLightModel, ReplacesTheModelLinesAfterTheRun) {
    namespace lm = tamberly::lightmodel;
    vxtest::RunFolder folder;
    lm::Model m;
    m.NOB = 4;
    m.NF = 3;
    m.NPER = 12;
    m.IYEAR0 = 2020;
    m.IPER0 = 1;
    m.lastYear = 2020;
    m.lastPeriod = 4;
    m.output.name = "STORED";
    m.output.terms = {lm::Term{0, 0.0}};
    m.baseline = {1.0, 2.0, 3.0};
    std::string why;
    ASSERT_EQ(lm::writeFiles("WELXLITE", {61, 62, 63}, m, why), lm::Status::Ok) << why;
    vxtest::writeFile("SIMFORE.ZMT", "");
    vxtools::EngineCall* call = nullptr;
    const auto run = vxtest::runEntry(
        vxtest::monthlySeries(36, 12), 4, [&](vxtools::EngineCall& ec) { call = &ec; },
        [&] { return call->messageLine(2) + "|" + std::to_string(call->counts[0]); });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after.substr(0, 6), "STORED");
    EXPECT_EQ(run.after.substr(61), "3");
    EXPECT_TRUE(std::filesystem::exists("SIMFORE.TXT"));
}
