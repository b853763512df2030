// The check that the residuals' spread grows with the level, which a power
// below 1 needs: the rank correlation of block spreads with block levels
// against R, its degenerate cases, and the bound of a clear growth.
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

// The series' own spread (e = y) in blocks of 4 whose spreads rank against
// their levels as given: clear growth needs r sqrt(blocks - 1) beyond the
// one-sided 1 % point, 2.326. Perfect order over 6 blocks (2.24) falls
// short and over 7 (2.45) passes; over 9 blocks three swapped pairs of
// ranks, r = 1 - 6 x 24 / 720 = 0.8 (2.26), fall short, and r = 0.9 (2.55)
// passes.
TEST(LevelSpread, ClearGrowthNeedsTheOnePercentPoint) {
    struct Case {
        std::vector<int> spreadRanks;  // rank of each block's spread, blocks in rising level
        bool clear;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, false},
        {{1, 2, 3, 4, 5, 6, 7}, true},
        {{3, 2, 1, 6, 5, 4, 9, 8, 7}, false},
        {{2, 1, 5, 4, 3, 7, 6, 8, 9}, true},
    };
    const double swing[] = {-1.0, 1.0, -1.0, 1.0};
    for (const Case& c : cases) {
        std::vector<double> y;
        for (std::size_t b = 0; b < c.spreadRanks.size(); ++b)
            for (const double s : swing) y.push_back(100.0 * static_cast<double>(b + 1) + s * c.spreadRanks[b]);
        const int n = static_cast<int>(y.size());
        EXPECT_EQ(spreadClearlyGrowsWithLevel(y.data(), y.data(), n, 4), c.clear) << "blocks " << n / 4;
        EXPECT_TRUE(spreadGrowsWithLevel(y.data(), y.data(), n, 4)) << "blocks " << n / 4;
    }
}
