// Whole runs of weekly series from one year to ten. The short-series
// customer set-up once took every weekly series of 57 to 104 values off the
// seasonal road to a form it never prepared: the model search started from
// an empty equation, its fit explained nothing, and the run ended with 2364
// and no forecast. A weekly fit that still explains nothing is run again
// without the weekly level, and the report says so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/normal_deviates.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

using namespace tamberly;

namespace {

constexpr int kWeekly = 52;
constexpr int kLeads = 13;
constexpr const char* kRemedyNote = "THE WEEKLY FIT EXPLAINED NOTHING (2364): THIS IS THE RUN WITHOUT THE WEEKLY LEVEL,";

// The engine's forecasts of the set: a clean status, 13 forecasts, each
// inside limits that are apart.
void expectForecastsWithLimits(const vxtest::ForecastRun& run, const std::string& what) {
    ASSERT_EQ(run.status, RC_OK) << what << ": " << run.message;
    ASSERT_EQ(run.forecasts.size(), static_cast<std::size_t>(kLeads)) << what;
    ASSERT_EQ(run.lower.size(), static_cast<std::size_t>(kLeads)) << what;
    ASSERT_EQ(run.upper.size(), static_cast<std::size_t>(kLeads)) << what;
    for (int h = 0; h < kLeads; ++h) {
        const auto k = static_cast<std::size_t>(h);
        EXPECT_TRUE(std::isfinite(run.forecasts[k])) << what << " lead " << h + 1;
        EXPECT_LT(run.lower[k], run.forecasts[k]) << what << " lead " << h + 1;
        EXPECT_GT(run.upper[k], run.forecasts[k]) << what << " lead " << h + 1;
    }
}

struct WeeklyCase {
    int n;
    double swing;  // amplitude of the yearly sine; 0: a plain random walk
};

void PrintTo(const WeeklyCase& c, std::ostream* os) { *os << c.n << (c.swing > 0 ? " weeks with a swing" : " weeks"); }

// A random walk from 500 with shocks of 5 and a yearly sine, seeded by the
// length: the same series on every library.
std::vector<double> weeklyWalk(const WeeklyCase& c) {
    vxtest::NormalDeviates shocks(static_cast<std::uint32_t>(c.n + (c.swing > 0 ? 1000 : 0)));
    std::vector<double> y;
    double level = 500.0;
    for (int t = 0; t < c.n; ++t) {
        level += 5.0 * shocks.next();
        y.push_back(level + c.swing * std::sin(2.0 * std::numbers::pi * (t % kWeekly) / kWeekly));
    }
    return y;
}

}  // namespace

class WeeklyRuns : public ::testing::TestWithParam<WeeklyCase> {};

// 57 to 104 weeks ended with 2364 before; 106 and more ran.
TEST_P(WeeklyRuns, EndCleanWithForecastsAndLimits) {
    const WeeklyCase c = GetParam();
    vxtest::RunFolder folder;
    const std::vector<double> y = weeklyWalk(c);
    const auto run = vxtest::runForecasts(vxtools::callArrays(vxtest::outputAlone(y, kWeekly, 2015, kLeads, "WEEKLY")),
                                          kLeads);
    const std::string what = std::to_string(c.n) + (c.swing > 0 ? " weeks with a swing" : " weeks");
    expectForecastsWithLimits(run, what);
    if (run.forecasts.empty()) return;
    // The first forecast stays about the last year's range.
    double low = y.back(), high = y.back();
    for (std::size_t t = y.size() > kWeekly ? y.size() - kWeekly : 0; t < y.size(); ++t) {
        low = std::min(low, y[t]);
        high = std::max(high, y[t]);
    }
    const double margin = 0.5 * (high - low) + 20.0;
    EXPECT_GT(run.forecasts[0], low - margin) << what;
    EXPECT_LT(run.forecasts[0], high + margin) << what;
}

INSTANTIATE_TEST_SUITE_P(Lengths, WeeklyRuns,
                         ::testing::Values(WeeklyCase{57, 0}, WeeklyCase{60, 0}, WeeklyCase{80, 0},
                                           WeeklyCase{100, 0}, WeeklyCase{104, 0}, WeeklyCase{106, 0},
                                           WeeklyCase{156, 0}, WeeklyCase{520, 0}, WeeklyCase{57, 20},
                                           WeeklyCase{60, 20}, WeeklyCase{80, 20}, WeeklyCase{100, 20},
                                           WeeklyCase{104, 20}, WeeklyCase{106, 20}, WeeklyCase{156, 20},
                                           WeeklyCase{520, 20}));

// WEEKLY80.ASC, a weekly random walk of 80 values, ended with 2364 and no
// forecast: the customer set-up's empty equation. It now takes the seasonal
// road as any weekly series of its length does, and needs no second run.
// WEEKLY85.ASC's trend-and-week fit (a trend and 51 week dummies on 85 weeks)
// explains nothing once its noise is modelled: the call runs again without
// the weekly level, and both reports open with the note.
TEST(WeeklyFixtureRuns, EndCleanAndSayWhenTheWeeklyLevelWasDropped) {
    struct Case {
        const char* file;
        bool remedy;
    };
    for (const Case c : {Case{"WEEKLY80.ASC", false}, Case{"WEEKLY85.ASC", true}}) {
        vxtest::RunFolder folder;
        vxtools::ProblemSet set;
        std::string error;
        ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture(std::string("runs/") + c.file), set, error)) << error;
        const auto run = vxtest::runForecasts(set, kLeads, [] {
            const bool details = vxtest::readFile("DETAILS.HTM").find(kRemedyNote) != std::string::npos;
            const bool summary = vxtest::readFile("STAT.HTM").find(kRemedyNote) != std::string::npos;
            return std::string(details ? "1" : "0") + (summary ? "1" : "0");
        });
        expectForecastsWithLimits(run, c.file);
        EXPECT_EQ(run.after, c.remedy ? "11" : "00") << c.file << ": the note of the run without the weekly level";
    }
}
