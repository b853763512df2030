// Whole runs of the default rules on series that once ended wrong: a trend
// whose forecasts restarted after the trimmed observations, explosive final
// models, runs that ended without forecasts, and a short series carrying
// more parameters than its values support. Each ends clean with forecasts
// that hold the level and growth of the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/parameter_budget.h"
#include "engine/model/unit_circle_repair.h"
#include "tests/entry/entry_harness.h"
#include "tools/problem_set_file.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

struct SeriesRun {
    const char* file;   // tests/fixtures/runs
    int leads;
    double lastValue;   // the last observation
    double firstLow, firstHigh;  // the first forecast lies between these
    bool steady = true;          // a series without seasons: no step of the forecast grows
};

// The first forecast of the trimmed quarterly trend lies near its last value
// (2600; actuals 2520 .. 2820), not where a trend restarted 26 quarters back
// puts it; the explosive annual AR(1) of airmiles (1-B)(1 - 1.055B) and
// uspop's AR(2) with a root inside the circle grow no faster with the lead.
// The seasonal quarterly series in logs, differenced with a TIME trend and
// a constant (the same regressor once differenced), kept its first quarter
// near 4,600 (actual 4,665), not at 397 with limits to 1e23. The monthly series that fell from some 2,000 to 800 wanders in logs: kept
// stationary about its old mean there, its forecasts started at 1,100 (the
// last year's mean 776) and climbed towards 1,850.
const SeriesRun kRuns[] = {
    {"N0895.ASC", 8, 2600.0, 2300.0, 2900.0},
    {"N0865.ASC", 8, 3140.0, 4000.0, 5500.0, false},
    {"AIRMIL16.ASC", 8, 12528.0, 12528.0, 16500.0},
    {"USPOP11.ASC", 8, 62.9, 62.9, 85.0},
    {"SHORT116.ASC", 12, 0.0, 0.0, 0.0},
    {"AIRLOG15.ASC", 12, 0.0, 0.0, 0.0},
    {"N1789.ASC", 18, 890.0, 600.0, 1000.0},
};

void PrintTo(const SeriesRun& r, std::ostream* os) { *os << r.file; }

}  // namespace

class SeriesRuns : public ::testing::TestWithParam<SeriesRun> {};

TEST_P(SeriesRuns, EndCleanWithForecastsThatHoldTheLevel) {
    const SeriesRun c = GetParam();
    vxtest::RunFolder folder;
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture(std::string("runs/") + c.file), set, error)) << error;
    // In the child after the run: the final model's flagged factor (0: none)
    // and whether its parameters fit the budget of its observations.
    const auto run = vxtest::runForecasts(set, c.leads, [] {
        int np = 0;
        NPAZ(np, 1);
        return std::to_string(factorOnOrInsideCircle()) + (np <= parameterBudget() ? " fits" : " over");
    });
    ASSERT_EQ(run.status, RC_OK) << c.file << ": " << run.message;
    ASSERT_EQ(run.forecasts.size(), static_cast<std::size_t>(c.leads)) << c.file;
    EXPECT_EQ(run.after, "0 fits") << c.file << ": a root on or inside the unit circle, or too many parameters";
    for (double f : run.forecasts) EXPECT_TRUE(std::isfinite(f) && f > 0.0) << c.file;
    if (c.lastValue == 0.0) return;
    EXPECT_GT(run.forecasts[0], c.firstLow) << c.file;
    EXPECT_LT(run.forecasts[0], c.firstHigh) << c.file;
    if (!c.steady) return;
    // No step of the forecast is more than a tenth larger than the one before.
    for (int h = 2; h < c.leads; ++h) {
        const double step = run.forecasts[h] - run.forecasts[h - 1];
        const double before = run.forecasts[h - 1] - run.forecasts[h - 2];
        EXPECT_LE(std::fabs(step), 1.1 * std::fabs(before) + 1e-6 * c.lastValue) << c.file << " lead " << h + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SeriesRuns, ::testing::ValuesIn(kRuns), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

// The logarithms of N2453 show a unit root; differenced, its estimation
// went back to levels, where the difference stayed with a drift of 15.7 a
// month and a lower limit that stood still while the upper one rose. The
// difference stands only on the scale it was taken for: the model stays in
// logs, undifferenced, as the Box-Cox test left it.
TEST(DifferenceOnTheLogScale, GoesWhenTheLogarithmsDo) {
    vxtest::RunFolder folder;
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture("runs/N2453.ASC"), set, error)) << error;
    const auto run = vxtest::runForecasts(set, 18, [] {
        const auto o = static_cast<std::size_t>(SER.NSERIE);
        return "power " + std::to_string(static_cast<int>(std::lround(MODTAB.XLAM(o)))) + ", differences " +
               std::to_string(MODTAB.NDIF(o));
    });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after, "power 0, differences 0");
}

// Under five trial powers N1436 takes the square root; its interventions
// then explain nothing and the run falls back to the output alone with a
// constant. That model starts in levels, but it was given the square roots
// as the data: the run forecast 61 for a series of some 3,900.
TEST(OutputAlone, KeepsTheValuesAsRead) {
    vxtest::RunFolder folder;
    vxtest::writeFile(folder.file("BOX-COX.ZMT"), "5\r\n");
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture("runs/N1436.ASC"), set, error)) << error;
    const auto run = vxtest::runForecasts(set, 18);
    ASSERT_EQ(run.status, RC_OK) << run.message;
    ASSERT_EQ(run.forecasts.size(), 18u);
    // The history's mean is 3,872.5; its last twelve values lie in 1,300 .. 3,900.
    for (double f : run.forecasts) {
        EXPECT_GT(f, 1000.0);
        EXPECT_LT(f, 6000.0);
    }
}

// Series that take the log, once differenced.
// Quarterly series whose first quarter falls further below the rest as the
// level grows (N1079: near 0.63 of the fourth quarter every year): in levels
// a seasonal pulse held the first quarter's gap at its size of 1986 and the
// first forecast of N1079 came out at 4,553 (actual 4,025); N0752 (36
// quarters, too few for the variance test that carried the power test)
// forecast 4,429 against 4,040. Series growing at a steady rate, twice
// differenced in levels and once in logs: kept twice differenced in logs,
// N0333's last year's growth of a third compounded into every forecast
// (19,131 to 100,868 in six years); kept in levels, the last slope carried
// it to 46,911 (actual 24,875) with a band that missed all six years, and
// N1378 to a first forecast of 6,632 (actual 7,340).
struct LoggedRun {
    const char* file;
    int leads;
    double firstLow, firstHigh;  // the first forecast lies between these
    double lastHigh;             // and the last below this
};

void PrintTo(const LoggedRun& r, std::ostream* os) { *os << r.file; }

namespace {

// In the child after the run: the output's power and its regular differences.
std::string powerAndDifferences() {
    return "power " + std::to_string(MODTAB.XLAM(static_cast<std::size_t>(SER.NSERIE))) + " differences " +
           std::to_string(regularDifferences());
}

std::string logOnceDifferenced() { return "power " + std::to_string(0.0) + " differences 1"; }

}  // namespace

class LoggedRuns : public ::testing::TestWithParam<LoggedRun> {};

TEST_P(LoggedRuns, TakeTheLogOnceDifferenced) {
    const LoggedRun c = GetParam();
    vxtest::RunFolder folder;
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture(std::string("runs/") + c.file), set, error)) << error;
    const auto run = vxtest::runForecasts(set, c.leads, powerAndDifferences);
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after, logOnceDifferenced());
    ASSERT_EQ(run.forecasts.size(), static_cast<std::size_t>(c.leads));
    EXPECT_GT(run.forecasts.front(), c.firstLow);
    EXPECT_LT(run.forecasts.front(), c.firstHigh);
    EXPECT_LT(run.forecasts.back(), c.lastHigh);
}

INSTANTIATE_TEST_SUITE_P(Runs, LoggedRuns,
                         ::testing::Values(LoggedRun{"N1079.ASC", 8, 3800.0, 4300.0, 1e9},
                                           LoggedRun{"N0752.ASC", 8, 3800.0, 4300.0, 1e9},
                                           LoggedRun{"N0333.ASC", 6, 19131.3, 25000.0, 45000.0},
                                           LoggedRun{"N1378.ASC", 8, 6900.0, 8000.0, 1e9}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// Known truth: the logarithm a random walk with a drift of 0.08 and shocks
// of 0.05 over 60 years, growth at a steady rate with noise in proportion,
// which takes two differences in levels: kept there, none of these 10 runs
// took the log.
TEST(SteadyGrowth, TakesTheLogOnceDifferenced) {
    vxtest::RunFolder folder;
    std::mt19937 gen(2026);
    std::normal_distribution<double> shock(0.0, 0.05);
    constexpr int kNob = 60, kRuns = 10;
    int logged = 0;
    for (int k = 0; k < kRuns; ++k) {
        vxtools::ProblemSet set;
        const std::int16_t props[8] = {1, 1, 1950, 1, kNob, 0, 0, 6};
        std::copy(std::begin(props), std::end(props), set.dataProperties);
        set.names = {"GROWTH"};
        set.types = {0};
        double logLevel = std::log(100.0);
        for (int t = 0; t < kNob; ++t) {
            logLevel += 0.08 + shock(gen);
            set.historical.push_back(std::exp(logLevel));
        }
        const auto run = vxtest::runForecasts(set, 6, powerAndDifferences);
        ASSERT_EQ(run.status, RC_OK) << run.message;
        logged += run.after == logOnceDifferenced();
    }
    EXPECT_GE(logged, 8) << logged << " of " << kRuns;
}
