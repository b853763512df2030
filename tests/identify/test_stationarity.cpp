// Stationarity-region tests of low-order autoregressive operators.
#include <gtest/gtest.h>

#include "engine/identify/stationarity.h"

using namespace tamberly;

// A true result means the coefficient lies outside the stationarity region. The bound itself
// counts as inside: -1.0 gives false, 1.01 gives true.
TEST(Stationarity, FirstOrder) {
    EXPECT_FALSE(ARCHK1(0.99));
    EXPECT_FALSE(ARCHK1(-1.0));
    EXPECT_TRUE(ARCHK1(1.01));
    EXPECT_TRUE(ARCHK1(-1.5));
}

// A single coefficient above 1 does not decide the case. For 1.3 and -0.6 the sum is 0.7, the
// difference -1.9 and |phi2| 0.6, so the pair is inside.
TEST(Stationarity, SecondOrder) {
    struct Case {
        double phi1, phi2;
        bool outside;
    } cases[] = {
        {0.5, 0.3, false}, {0.8, 0.3, true},    // phi1 + phi2 > 1
        {-0.5, 0.6, true},                       // phi2 - phi1 > 1
        {0.0, -1.2, true},                       // |phi2| > 1
        {1.3, -0.6, false}, {-1.0, -0.5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ARCHK2(c.phi1, c.phi2), c.outside) << c.phi1 << ", " << c.phi2;
}

// The product condition needs its own row: 0.2, -1.1, 0.1 gives 0.1 x (0.1 - 0.2) + 1.1 = 1.09.
TEST(Stationarity, ThirdOrder) {
    struct Case {
        double phi1, phi2, phi3;
        bool outside;
    } cases[] = {
        {0.5, 0.2, 0.1, false},
        {0.9, 0.05, 0.1, true},   // phi1 + phi2 + phi3 > 1
        {-0.6, 0.5, 0.0, true},   // phi2 - phi3 - phi1 > 1
        {0.2, -1.1, 0.1, true},   // phi3 (phi3 - phi1) - phi2 > 1
        {0.0, 0.0, 1.2, true},    // |phi3| > 1
        {0.0, 0.0, -0.9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ARCHK3(c.phi1, c.phi2, c.phi3), c.outside) << c.phi1 << ", " << c.phi2 << ", " << c.phi3;
}
