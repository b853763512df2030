// The check that the residuals' spread grows with the level, which a power
// below 1 needs: the rank correlation of block spreads with block levels
// against R, and its degenerate cases.
//
// The reference values come from tests/fixtures/identify/make-level-spread-references.R.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/identify/level_spread.h"
#include "tests/identify/identification_fixture.h"
#include "tests/identify/stats_reference.h"

using namespace tamberly;

namespace {

// The columns of simulated-series.csv by the numbers of level-spread.csv.
const char* const kSeries[] = {"", "white", "ar1", "ma1", "walk", "airline"};

struct Pair {
    std::vector<double> e, y;
    int block = 0;
};

Pair pairOf(const vxstats::ReferenceTable& table, std::size_t i) {
    const auto n = static_cast<std::size_t>(table.column("n")[i]);
    Pair p{vxident::identifyColumn("simulated-series.csv", kSeries[static_cast<int>(table.column("spread")[i])]),
           vxident::identifyColumn("simulated-series.csv", kSeries[static_cast<int>(table.column("level")[i])]),
           static_cast<int>(table.column("block")[i])};
    p.e.resize(n);
    p.y.resize(n);
    const double low = *std::min_element(p.y.begin(), p.y.end());
    if (table.column("scaled")[i] == 1.0)
        for (std::size_t t = 0; t < n; ++t) p.e[t] *= p.y[t] - low + 1.0;
    return p;
}

}  // namespace

// Blocks of a year and shorter ones, whole and with values left out at the start.
TEST(LevelSpread, CorrelationEqualsR) {
    const vxstats::ReferenceTable table("../identify/level-spread.csv");
    for (std::size_t i = 0; i < table.rows(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i + 1));
        const Pair p = pairOf(table, i);
        const int n = static_cast<int>(p.e.size());
        const double expected = table.column("r")[i];
        EXPECT_NEAR(spreadLevelCorrelation(p.e.data(), p.y.data(), n, p.block), expected, 1e-12);
        EXPECT_EQ(spreadGrowsWithLevel(p.e.data(), p.y.data(), n, p.block), expected > 0.0);
    }
}

// Fewer than three blocks, blocks of one value, a level that never moves: 0,
// and no growth.
TEST(LevelSpread, DegenerateBlocksGiveNoGrowth) {
    const double e[] = {1, -2, 3, 0, 5, -1, 2, 4, -3}, rising[] = {1, 2, 3, 4, 5, 6, 7, 8, 9},
                 flat[] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
    struct Case { int n, block; const double* y; };
    const Case cases[] = {{5, 2, rising}, {9, 1, rising}, {9, 3, flat}};
    for (const Case& c : cases) {
        EXPECT_EQ(spreadLevelCorrelation(e, c.y, c.n, c.block), 0.0) << "n " << c.n << " block " << c.block;
        EXPECT_FALSE(spreadGrowsWithLevel(e, c.y, c.n, c.block)) << "n " << c.n << " block " << c.block;
    }
}
