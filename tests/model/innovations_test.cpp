// Innovations through pi weights: the last m observations filtered, the
// sums cut at the series' start, and at the last non-zero weight only where
// nothing follows it. Hand-worked values: e = 3 1 4 1 5 9 2 6, m = 7.
#include <vector>

#include <gtest/gtest.h>

#include "engine/model/innovations.h"

using namespace tamberly;

namespace {

const std::vector<double> kSeries = {3, 1, 4, 1, 5, 9, 2, 6};

struct WeightCase {
    const char* name;
    std::vector<double> w;
    std::vector<double> expected;
};

}  // namespace

TEST(Innovations, FilterTheLastObservationsThroughTheWeights) {
    const WeightCase cases[] = {
        // a(t) = e(t) - 0.5 e(t-1); the trailing zeros add nothing
        {"1 - 0.5B", {1, -0.5, 0, 0, 0, 0, 0}, {-0.5, 3.5, -1, 4.5, 6.5, -2.5, 5}},
        // a(t) = e(t) - e(t-1) + 0.5 e(t-3): a zero weight inside is no end,
        // and the first innovations lack the terms before the series' start
        {"1 - B + 0.5B^3", {1, -1, 0, 0.5, 0, 0, 0}, {-2, 3, -1.5, 4.5, 6, -6.5, 6.5}},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> a(7);
        innovations(kSeries.data(), 8, c.w.data(), 7, a.data());
        for (int k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(a[k], c.expected[k]) << "innovation " << k + 1;
    }
    // About their mean 10/7, over 7: (156 - 100/7) / 7.
    const std::vector<double> w = cases[1].w;
    EXPECT_NEAR(innovationVariance(kSeries.data(), 8, w.data(), 7), (156.0 - 100.0 / 7.0) / 7.0, 1e-12);
}
