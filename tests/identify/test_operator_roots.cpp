// Roots of operator factors against roots worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "engine/identify/operator_roots.h"

using namespace tamberly;

namespace {

std::vector<double> sortedModuli(const FactorRoots& f) {
    std::vector<double> m;
    for (const auto& r : f.roots) m.push_back(std::abs(r));
    std::sort(m.begin(), m.end());
    return m;
}

}  // namespace

// 1 - 2.06B + 1.03B^2 has the roots (2.06 -+ sqrt(2.06^2 - 4.12)) / 2.06:
// 0.8293 and 1.1707; 1 - 1.055B the root 1/1.055; 1 - 0.9B^12 is
// 1 - 0.9u in u = B^12, root 1/0.9; 1 - B + 0.5B^2 a complex pair of
// modulus sqrt(2); 1 - 0.5B - 0.3B^12 one polynomial of degree 12 in B.
TEST(OperatorRoots, ModuliOfKnownFactors) {
    struct Case {
        std::vector<int> lags;
        std::vector<double> coef;
        int step;
        std::vector<double> moduli;
    };
    const double d = std::sqrt(2.06 * 2.06 - 4.0 * 1.03);
    const Case cases[] = {
        {{1, 2}, {2.06, -1.03}, 1, {(2.06 - d) / 2.06, (2.06 + d) / 2.06}},
        {{1}, {1.055}, 1, {1.0 / 1.055}},
        {{12}, {0.9}, 12, {1.0 / 0.9}},
        {{1, 2}, {1.0, -0.5}, 1, {std::sqrt(2.0), std::sqrt(2.0)}},
        {{4, 8}, {1.0, -0.5}, 4, {std::sqrt(2.0), std::sqrt(2.0)}},
    };
    for (const Case& c : cases) {
        const FactorRoots f = factorRoots(static_cast<int>(c.lags.size()), c.lags.data(), c.coef.data());
        EXPECT_EQ(f.step, c.step);
        const std::vector<double> m = sortedModuli(f);
        ASSERT_EQ(m.size(), c.moduli.size());
        for (std::size_t k = 0; k < m.size(); ++k) EXPECT_NEAR(m[k], c.moduli[k], 1e-10) << c.lags.size();
    }
    // Every root of the degree-12 factor satisfies it.
    const int lags[] = {1, 12};
    const double coef[] = {0.5, 0.3};
    const FactorRoots f = factorRoots(2, lags, coef);
    ASSERT_EQ(f.roots.size(), 12u);
    for (const auto& z : f.roots) EXPECT_LT(std::abs(1.0 - 0.5 * z - 0.3 * std::pow(z, 12)), 1e-10);
    // Its smallest root: 1 - 0.5u - 0.3u^12 = 0 has one real root in (1, 1.2).
    EXPECT_GT(smallestModulus(f), 1.0);
    EXPECT_LT(smallestModulus(f), 1.2);
}

TEST(OperatorRoots, PolynomialOfRootsIsTheInverse) {
    const int lags[] = {1, 2, 3};
    const double coef[] = {0.4, -0.3, 0.2};
    const FactorRoots f = factorRoots(3, lags, coef);
    const std::vector<double> p = polynomialOfRoots(f.roots);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[0], 1.0, 1e-12);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k + 1], -coef[k], 1e-10);
    EXPECT_EQ(smallestModulus(factorRoots(0, lags, coef)), INFINITY);
}

// The least real positive root within a bound: 1 + 0.1606B - 1.198B^2 has
// the roots 0.983 and -0.849; 1 + 0.99B only -1.0101; 1 - B + 0.5B^2 a
// complex pair; 1 - 1.07B^2 the root 1 / 1.07 in u = B^2.
TEST(OperatorRoots, LeastPositiveRootWithinABound) {
    struct Case {
        std::vector<int> lags;
        std::vector<double> coef;
        double bound;
        double root;  // 0: none
    };
    const Case cases[] = {
        {{1, 2}, {-0.1606, 1.198}, 1.02, 0.983},
        {{1, 2}, {-0.1606, 1.198}, 0.98, 0.0},
        {{1}, {-0.99}, 1.02, 0.0},
        {{1, 2}, {1.0, -0.5}, 2.0, 0.0},
        {{2}, {1.07}, 1.0, 1.0 / 1.07},
        {{1, 2}, {2.06, -1.03}, 2.0, (2.06 - std::sqrt(2.06 * 2.06 - 4.12)) / 2.06},
    };
    for (const Case& c : cases) {
        const FactorRoots f = factorRoots(static_cast<int>(c.lags.size()), c.lags.data(), c.coef.data());
        const std::size_t k = leastPositiveRoot(f, c.bound);
        if (c.root == 0.0) {
            EXPECT_EQ(k, f.roots.size()) << c.coef[0] << " within " << c.bound;
        } else {
            ASSERT_LT(k, f.roots.size()) << c.coef[0] << " within " << c.bound;
            EXPECT_NEAR(f.roots[k].real(), c.root, 1e-3) << c.coef[0];
        }
    }
}
