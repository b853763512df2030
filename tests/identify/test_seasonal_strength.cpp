// The seasonal strength by which identification takes a seasonal
// difference: against R's classical decomposition on the simulated series,
// and its degenerate cases.
//
// The reference values come from tests/fixtures/identify/make-seasonal-strength-references.R.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/identify/seasonal_strength.h"
#include "tests/identify/identification_fixture.h"
#include "tests/identify/stats_reference.h"

using namespace tamberly;

namespace {

// The columns of simulated-series.csv by the numbers of seasonal-strength.csv.
const char* const kSeries[] = {"", "white", "ar1", "ma1", "walk", "airline"};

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
