// The seasonal strength by which identification takes a seasonal
// difference: against R's classical decomposition on the simulated series,
// and its degenerate cases; its F test of a stable pattern on seeded
// simulations.
//
// The reference values come from tests/fixtures/identify/make-seasonal-strength-references.R.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/identify/seasonal_strength.h"
#include "tests/identify/identification_fixture.h"
#include "tests/identify/stats_reference.h"

using namespace tamberly;

namespace {

// The columns of simulated-series.csv by the numbers of seasonal-strength.csv.
const char* const kSeries[] = {"", "white", "ar1", "ma1", "walk", "airline"};

// n monthly values: a random walk (walk) or white noise, of unit shocks,
// plus a fixed pattern of the given amplitude.
std::vector<double> monthly(std::mt19937& rng, int n, bool walk, double amplitude) {
    constexpr double kPi = 3.14159265358979323846;
    std::normal_distribution<double> shock;
    std::vector<double> x;
    double level = 0.0;
    for (int t = 0; t < n; ++t) {
        level = walk ? level + shock(rng) : shock(rng);
        x.push_back(level + amplitude * std::sin(2.0 * kPi * (t % 12) / 12.0));
    }
    return x;
}

// How many of `runs` simulated series the F test finds a stable pattern in.
int stableCount(std::mt19937& rng, int runs, int n, bool walk, double amplitude) {
    int found = 0;
    for (int r = 0; r < runs; ++r) {
        const std::vector<double> x = monthly(rng, n, walk, amplitude);
        found += stableSeasonality(x.data(), n, 12) ? 1 : 0;
    }
    return found;
}

}  // namespace

// Even periods (the 2 x L moving average) and an odd one (L values).
TEST(SeasonalStrength, EqualsR) {
    const vxstats::ReferenceTable table("../identify/seasonal-strength.csv");
    for (std::size_t i = 0; i < table.rows(); ++i) {
        const std::string name = kSeries[static_cast<int>(table.column("series")[i])];
        const int n = static_cast<int>(table.column("n")[i]);
        const int period = static_cast<int>(table.column("period")[i]);
        SCOPED_TRACE(name + " n " + std::to_string(n) + " period " + std::to_string(period));
        const std::vector<double> x = vxident::identifyColumn("simulated-series.csv", name);
        const double expected = table.column("strength")[i];
        const double actual = seasonalStrength(x.data(), n, period);
        EXPECT_GE(vxstats::significantDigits(actual, expected), 11.0) << vxstats::agreement(actual, expected, 11);
    }
}

// No period, fewer than three periods of values, no variation: 0. A pure
// seasonal pattern: 1.
TEST(SeasonalStrength, DegenerateAndPureCases) {
    const std::vector<double> airline = vxident::identifyColumn("simulated-series.csv", "airline");
    EXPECT_EQ(seasonalStrength(airline.data(), 240, 1), 0.0);
    EXPECT_EQ(seasonalStrength(airline.data(), 35, 12), 0.0);
    const std::vector<double> constant(48, 3.0);
    EXPECT_EQ(seasonalStrength(constant.data(), 48, 12), 0.0);
    std::vector<double> pattern;
    const double figure[4] = {2.0, -1.0, 0.5, -1.5};
    for (int t = 0; t < 40; ++t) pattern.push_back(10.0 + figure[t % 4]);
    EXPECT_NEAR(seasonalStrength(pattern.data(), 40, 4), 1.0, 1e-12);
}

// Without a pattern the test seldom finds one: the moving average leaves
// the detrended values a little correlated, so white noise passes about
// 0.4 % of the time against the 0.1 % level (at most 10 of 1000 series),
// and a random walk's more correlated remainder about 2 % (at most 30).
TEST(StableSeasonality, FalseAlarmsNearItsLevel) {
    struct Case { int n; bool walk; int most; };
    for (const Case c : {Case{51, false, 10}, Case{108, false, 10}, Case{144, false, 10}, Case{108, true, 30}}) {
        SCOPED_TRACE(std::to_string(c.n) + (c.walk ? " walk" : " white"));
        std::mt19937 rng(70);
        EXPECT_LE(stableCount(rng, 1000, c.n, c.walk, 0.0), c.most);
    }
}

// A pattern of amplitude 1 in white noise of unit variance holds a
// strength of about 0.3: nine years show it almost every time, four years
// seldom; a pattern of amplitude 2 shows in four years too.
TEST(StableSeasonality, WeighsTheYears) {
    struct Case { int n; double amplitude; int least, most; };
    for (const Case c : {Case{108, 1.0, 190, 200}, Case{48, 1.0, 0, 80}, Case{48, 2.0, 185, 200}}) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " amplitude " + std::to_string(c.amplitude));
        std::mt19937 rng(71);
        const int found = stableCount(rng, 200, c.n, false, c.amplitude);
        EXPECT_GE(found, c.least);
        EXPECT_LE(found, c.most);
    }
}
