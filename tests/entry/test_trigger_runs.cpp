// Whole runs on the special paths of the model-stage set-up: the DELPHI
// simulation-only run, the periodicity search of UCM.ZMT and the classical
// average of CLASSIC.ZMT.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kForecasts = 6;

// 84 values with a weekly pattern and a little noise.
std::vector<double> weeklyPattern() {
    const double week[] = {50, 62, 58, 71, 90, 120, 35};
    std::vector<double> y;
    for (int t = 0; t < 84; ++t) y.push_back(week[t % 7] + ((t * 37) % 11) * 0.3);
    return y;
}

bool hasLine(const std::string& file, const std::string& text) {
    for (const std::string& line : vxtest::readLines(file))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

// DELPHI.ZMT (one segment, uniform over 0 to 10): in mode 1 the run makes
// its simulation file DELPHI.FUM and ends with 9800, its report holding only
// the closing line; in mode 2 the file is not honoured and the run models
// the series.
TEST(DelphiRun, EndsAfterTheSimulationExceptInMode2) {
    struct Case {
        int mode, status;
    };
    for (const Case c : {Case{1, RC_EARLY_RETURN}, Case{2, RC_OK}}) {
        SCOPED_TRACE(c.mode);
        vxtest::RunFolder folder;
        vxtest::writeFile("DELPHI.ZMT", "1\n1.0 0 10\n");
        const auto run = vxtest::runEntry(vxtest::monthlySeries(48, kForecasts), c.mode);
        EXPECT_EQ(run.status, c.status) << run.message;
        if (c.status != RC_EARLY_RETURN) continue;
        // The early return's failure path rewrites DETAILS.HTM and keeps
        // the report as the run left it (trailing blanks removed).
        EXPECT_EQ(vxtest::readLines("DETAILS.BAD"), std::vector<std::string>{" FINISHED MAKING DELPHI.FUM"});
        EXPECT_TRUE(std::filesystem::exists("DELPHI.FUM"));
        EXPECT_FALSE(std::filesystem::exists("SIMDATA.ASC"));
        EXPECT_FALSE(std::filesystem::exists("SIMDATA.TXT"));
    }
}

// UCM.ZMT "5 8" on a monthly set whose pattern repeats every 7 periods: the
// search finds 7 and the run goes on to its forecasts.
TEST(SeasonalitySearchRun, FindsTheWeeklyPattern) {
    vxtest::RunFolder folder;
    vxtools::ProblemSet set = vxtest::monthlySeries(84, kForecasts);
    set.historical = weeklyPattern();
    vxtest::writeFile("UCM.ZMT", "5 8\n");
    const auto run = vxtest::runEntry(set, 4);
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_TRUE(hasLine("FINDSEAS.HTM", " THE DATA APPEARS TO HAVE A SEASONALITY OF    7"));
}

// CLASSIC.ZMT with a window of 3: the first forecast is the average of the
// last three values, the second the average of the last two and the first,
// each weight 1/3 as the starting-model file holds it (four digits).
TEST(ClassicalAverageRun, ForecastsTheAverageOfTheLastValues) {
    vxtest::RunFolder folder;
    vxtools::ProblemSet set = vxtest::monthlySeries(36, kForecasts);
    const std::vector<double> y = set.historical;
    vxtest::writeFile("CLASSIC.ZMT", "3\n");
    vxtools::EngineCall* call = nullptr;
    const auto run = vxtest::runEntry(
        set, 4, [&](vxtools::EngineCall& ec) { call = &ec; },
        [&] {
            std::ostringstream out;
            out.precision(12);
            for (int h = 0; h < 2; ++h) out << call->forecasts[static_cast<std::size_t>(h)] << ' ';
            return out.str();
        });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    std::istringstream in(run.after);
    double f1 = 0, f2 = 0;
    in >> f1 >> f2;
    const std::size_t n = y.size();
    const double weight = 0.3333;
    const double expected1 = (y[n - 1] + y[n - 2] + y[n - 3]) * weight;
    EXPECT_NEAR(f1, expected1, 1e-6 * std::fabs(expected1));
    const double expected2 = (y[n - 1] + y[n - 2] + expected1) * weight;
    EXPECT_NEAR(f2, expected2, 1e-6 * std::fabs(expected2));
}
