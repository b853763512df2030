// The origins of a rolling-horizon review.
#include <gtest/gtest.h>

#include "engine/control/rolling.h"

using namespace tamberly;

TEST(RollingOrigins, RequestIsBoundByTheData) {
    struct Case { int requested, step, nob, nf, origins; };
    const Case cases[] = {
        {5, 1, 100, 12, 5},
        {5, 4, 100, 12, 5},
        {200, 1, 100, 12, 86},  // nob - nf - 2
        {30, 4, 100, 12, 22},   // 88 / 4
        {30, 5, 100, 12, 18},   // 88 / 5 rounded up
        {1, 1, 100, 12, 1},
        {3, 1, 36, 12, 3},
        {10, 1, 14, 12, 0},     // no room: rolling goes off
    };
    for (const Case& c : cases)
        EXPECT_EQ(rollingOrigins(c.requested, c.step, c.nob, c.nf), c.origins)
            << c.requested << " " << c.step << " " << c.nob << " " << c.nf;
}
