// Whole runs of one series in other units: N0500 (an AR(2) about a mean)
// times 1e3 or 1e6 keeps its model, so its forecasts, limits and the total's
// band scale with it; times 1e-10 its values lie within 1e-6 of 0 and its
// forecasts must not be rounded to whole numbers; times 1e-7 its psi-weight
// limits keep their width.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kLeads = 6;

// N0500 times `scale`, with the trigger files `triggers` in the run folder;
// `after` holds the TOTAL row of the details report.
vxtest::ForecastRun runScaled(double scale, const std::vector<std::string>& triggers = {}) {
    vxtest::RunFolder folder;
    for (const std::string& f : triggers) vxtest::writeFile(f, "");
    return vxtest::runForecasts(vxtest::scaledFixture("runs/N0500.ASC", scale), kLeads, [] {
        for (const std::string& line : vxtest::readLines("DETAILS.HTM"))
            if (line.rfind("    TOTAL", 0) == 0) return line;
        return std::string();
    });
}

// The TOTAL row's lower limit, upper limit and total, read as blank-separated words.
std::vector<double> totalFields(const std::string& row) {
    std::istringstream in(row);
    std::string word;
    in >> word;
    std::vector<double> fields;
    while (in >> word) fields.push_back(std::stod(word));
    return fields;
}

}  // namespace

TEST(ScaledRuns, ForecastsLimitsAndTheTotalsBandScaleWithTheSeries) {
    const vxtest::ForecastRun unit = runScaled(1.0);
    ASSERT_EQ(unit.status, RC_OK);
    ASSERT_EQ(unit.forecasts.size(), static_cast<std::size_t>(kLeads));
    const std::vector<double> base = totalFields(unit.after);
    ASSERT_EQ(base.size(), 3u) << unit.after;
    for (double scale : {1e3, 1e6}) {
        SCOPED_TRACE(scale);
        const vxtest::ForecastRun run = runScaled(scale);
        ASSERT_EQ(run.status, RC_OK);
        ASSERT_EQ(run.forecasts.size(), static_cast<std::size_t>(kLeads));
        for (int h = 0; h < kLeads; ++h) {
            EXPECT_NEAR(run.forecasts[h] / scale, unit.forecasts[h], 1e-3 * unit.forecasts[h]) << "lead " << h + 1;
            EXPECT_NEAR(run.lower[h] / scale, unit.lower[h], 1e-3 * unit.forecasts[h]) << "lead " << h + 1;
            EXPECT_NEAR(run.upper[h] / scale, unit.upper[h], 1e-3 * unit.forecasts[h]) << "lead " << h + 1;
        }
        // Three fields apart, in proportion to those at scale 1.
        const std::vector<double> total = totalFields(run.after);
        ASSERT_EQ(total.size(), 3u) << run.after;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(total[i] / scale, base[i], 1e-3 * base[2]) << run.after;
    }
}

TEST(ScaledRuns, PsiWeightLimitsOfASeriesInSmallUnitsKeepTheirWidth) {
    // Without simulation the limits are the psi weights' alone; times 1e-7
    // the leads' variances are some 1e-9.
    constexpr double kScale = 1e-7;
    const vxtest::ForecastRun unit = runScaled(1.0, {"NOSIM.ZMT"});
    const vxtest::ForecastRun small = runScaled(kScale, {"NOSIM.ZMT"});
    ASSERT_EQ(unit.status, RC_OK);
    ASSERT_EQ(small.status, RC_OK);
    ASSERT_EQ(unit.forecasts.size(), static_cast<std::size_t>(kLeads));
    ASSERT_EQ(small.forecasts.size(), static_cast<std::size_t>(kLeads));
    for (int h = 0; h < kLeads; ++h) {
        const double width = unit.upper[h] - unit.lower[h];
        EXPECT_GT(width, 0.0) << "lead " << h + 1;
        // Within 5 %: the estimates themselves move a little at this scale.
        EXPECT_NEAR((small.upper[h] - small.lower[h]) / kScale, width, 0.05 * width) << "lead " << h + 1;
    }
}

TEST(ScaledRuns, ASeriesOfValuesNearZeroIsNotRoundedToWholeNumbers) {
    constexpr double kScale = 1e-10;  // values 3e-7 .. 8e-7
    const vxtest::ForecastRun tiny = runScaled(kScale);
    ASSERT_EQ(tiny.status, RC_OK);
    ASSERT_EQ(tiny.forecasts.size(), static_cast<std::size_t>(kLeads));
    // Its model is its own at this scale: its forecasts lie about its values.
    for (int h = 0; h < kLeads; ++h) {
        EXPECT_GT(tiny.forecasts[h] / kScale, 3000.0) << "lead " << h + 1;
        EXPECT_LT(tiny.forecasts[h] / kScale, 15000.0) << "lead " << h + 1;
        EXPECT_LT(tiny.lower[h], tiny.forecasts[h]) << "lead " << h + 1;
        EXPECT_GT(tiny.upper[h], tiny.forecasts[h]) << "lead " << h + 1;
    }
}
