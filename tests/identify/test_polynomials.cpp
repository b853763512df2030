// Products, long division and the stationarity test of operator polynomials,
// seasonal factors included, against direct expansion.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/identify/polynomials.h"

using namespace tamberly;

namespace {

using Poly = std::vector<double>;

// 1 - c B^lag.
Poly factor(int lag, double c) {
    Poly p(static_cast<std::size_t>(lag) + 1, 0.0);
    p[0] = 1.0;
    p[static_cast<std::size_t>(lag)] = -c;
    return p;
}

Poly multiply(const Poly& a, const Poly& b) {
    Poly c(a.size() + b.size() - 1, -7.0);  // the routine must clear what it fills
    int nc = 0;
    RMPMLT(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), 10000, c.data(), nc);
    EXPECT_EQ(nc, static_cast<int>(a.size() + b.size() - 1));
    return c;
}

std::complex<double> evaluate(const Poly& p, std::complex<double> z) {
    std::complex<double> sum = 0.0, power = 1.0;
    for (double c : p) {
        sum += c * power;
        power *= z;
    }
    return sum;
}

Poly divide(const Poly& den, const Poly& num, int nw) {
    Poly w(static_cast<std::size_t>(nw) + 1, -7.0);  // one sentinel after the weights
    IRETC = 0;
    RMPDIV(den.data(), static_cast<int>(den.size()), num.data(), static_cast<int>(num.size()), nw, w.data());
    EXPECT_EQ(w.back(), -7.0) << "written beyond the weights";
    w.pop_back();
    return w;
}

}  // namespace

// ---- RMPMLT ----------------------------------------------------------------

TEST(Rmpmlt, SeasonalProductByHand) {
    // (1 - 0.5B)(1 - 0.3B^12) = 1 - 0.5B - 0.3B^12 + 0.15B^13
    const Poly p = multiply(factor(1, 0.5), factor(12, 0.3));
    Poly expected(14, 0.0);
    expected[0] = 1.0;
    expected[1] = -0.5;
    expected[12] = -0.3;
    expected[13] = 0.15;
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(p[k], expected[k]) << "B^" << k;

    // The airline model's left side (1 - B)(1 - B^12) = 1 - B - B^12 + B^13.
    const Poly d = multiply(factor(1, 1.0), factor(12, 1.0));
    EXPECT_EQ(d, (Poly{1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 1}));
}

TEST(Rmpmlt, ProductOfSeasonalFactorsEqualsProductOfTheirValues) {
    // (1-B)(1-B^12)(1-0.5B)(1-0.3B^12)(1-0.2B^4 - 0.1B^8) at points on and off the unit circle.
    const std::vector<Poly> factors = {factor(1, 1.0), factor(12, 1.0), factor(1, 0.5), factor(12, 0.3),
                                       Poly{1, 0, 0, 0, -0.2, 0, 0, 0, -0.1}};
    Poly product{1.0};
    for (const Poly& f : factors) product = multiply(product, f);
    ASSERT_EQ(product.size(), 1u + 1 + 12 + 1 + 12 + 8);
    for (std::complex<double> z : {std::complex<double>(0.3, 0.4), std::polar(1.0, 0.7), std::complex<double>(-0.9, 0.1),
                                   std::complex<double>(1.1, 0.0)}) {
        std::complex<double> expected = 1.0;
        for (const Poly& f : factors) expected *= evaluate(f, z);
        EXPECT_LT(std::abs(evaluate(product, z) - expected), 1e-12 * std::max(1.0, std::abs(expected))) << z;
    }
}

TEST(Rmpmlt, ShortMaximumKeepsTheFirstTermsOfTheProduct) {
    const Poly a{1.0, -0.5, 0.25}, b{1.0, 2.0, 3.0};
    const Poly full = multiply(a, b);
    Poly c(3, -7.0);
    int nc = 0;
    RMPMLT(a.data(), 3, b.data(), 3, 3, c.data(), nc);
    EXPECT_EQ(nc, 3);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(c[k], full[k]) << k;
}

// ---- RMPDIV ----------------------------------------------------------------

TEST(Rmpdiv, InverseOfFirstOrderFactorLeavesOutSmallProducts) {
    // 1/(1 - 0.5B) = sum 0.5^k B^k; the product 0.5^17 <= 1e-5 is not subtracted, so the weights
    // end after 0.5^16.
    const Poly w = divide(factor(1, 0.5), Poly{1.0}, 30);
    for (int k = 0; k < 30; ++k) EXPECT_DOUBLE_EQ(w[k], k <= 16 ? std::pow(0.5, k) : 0.0) << "weight " << k + 1;
}

TEST(Rmpdiv, SeasonalRatioEqualsDirectExpansion) {
    // (1 - 0.3B) / ((1 - 0.5B)(1 - 0.4B^12)): weight k is
    // sum over i + 12j = k of 0.5^i 0.4^j, minus 0.3 times the same sum for k - 1.
    const Poly den = multiply(factor(1, 0.5), factor(12, 0.4));
    const int nw = 60;
    const Poly w = divide(den, Poly{1.0, -0.3}, nw);
    const auto inverse = [](int k) {
        double s = 0.0;
        for (int j = 0; 12 * j <= k; ++j) s += std::pow(0.5, k - 12 * j) * std::pow(0.4, j);
        return k < 0 ? 0.0 : s;
    };
    for (int k = 0; k < nw; ++k) {
        const double expected = inverse(k) - 0.3 * inverse(k - 1);
        // Exact while every product is subtracted; afterwards within the left-out products.
        EXPECT_NEAR(w[k], expected, k < 12 ? 1e-15 : 1e-4) << "weight " << k + 1;
    }
    // Multiplying back gives the numerator over the weights computed.
    const Poly back = multiply(den, w);
    EXPECT_NEAR(back[0], 1.0, 1e-15);
    EXPECT_NEAR(back[1], -0.3, 1e-15);
    for (int k = 2; k < nw; ++k) EXPECT_NEAR(back[k], 0.0, 1e-4) << k;
}

TEST(Rmpdiv, DivisorIsTheFirstCoefficientThatIsNotNegligible) {
    // den (0, 2, -1) divides as 2 - B: 1/(2 - B) = sum 0.5^(k+1) B^k.
    const Poly w = divide(Poly{0.0, 2.0, -1.0}, Poly{1.0}, 8);
    for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(w[k], std::pow(0.5, k + 1)) << k;
    // Negligible numerator terms become 0.
    EXPECT_EQ(divide(factor(1, 0.5), Poly{1e-42}, 3), (Poly{0.0, 0.0, 0.0}));
}

TEST(Rmpdiv, WeightCountAtOrBelowTheDenominatorLength) {
    EXPECT_EQ(divide(factor(1, 0.5), Poly{1.0}, 2), (Poly{1.0, 0.5}));
    EXPECT_EQ(divide(Poly{1.0, -0.5, -0.2, -0.1}, Poly{1.0}, 2), (Poly{1.0, 0.5}));
    const Poly w = divide(Poly{1.0, -0.5, -0.2, -0.1}, Poly{1.0}, 4);
    EXPECT_DOUBLE_EQ(w[2], 0.5 * 0.5 + 0.2);
    EXPECT_DOUBLE_EQ(w[3], 0.5 * w[2] + 0.2 * 0.5 + 0.1);
}

TEST(Rmpdiv, HugeValuesStopTheDivision) {
    struct Case {
        Poly den, num;
        int code;
    } cases[] = {
        {{1.0, -0.5}, {1.0, 1e301}, RC_RMPDIV_WEIGHT},   // the weight being updated
        {{1.0, -0.5}, {1e301}, RC_RMPDIV_LEADING},       // the dividing weight
        {{1.0, -1e301}, {1.0}, RC_RMPDIV_DIVISOR},       // a denominator coefficient
        {{0.0, 1e-42}, {1.0}, RC_RMPDIV_DIVISOR},        // no usable divisor
    };
    for (const Case& c : cases) {
        divide(c.den, c.num, 4);
        EXPECT_EQ(IRETC, c.code) << c.den[1];
    }
    IRETC = 0;
}

// ---- MSCINV ----------------------------------------------------------------

TEST(Mscinv, StationarityTableByLags) {
    struct Case {
        std::vector<int> lags;
        std::vector<double> coefs;
        double bound;
        int flag;
    } cases[] = {
        {{1}, {0.99}, 0.98, 1},            {{1}, {0.97}, 0.98, 0},
        {{12}, {-0.99}, 0.98, 1},          {{1}, {0.99}, 999999.0, 0},
        {{1, 2}, {0.6, 0.39}, 0.98, 1},    {{1, 2}, {1.3, -0.6}, 0.98, 0},
        {{1, 2}, {-0.5, 0.5}, 0.98, 1},    {{1, 3}, {0.5, 0.49}, 0.98, 1},
        {{1, 3}, {0.5, 0.3}, 0.98, 0},     {{2, 3}, {0.99, 0.0}, 0.98, 1},
        {{2, 3}, {0.0, 0.99}, 0.98, 1},    {{2, 3}, {0.3, 0.2}, 0.98, 0},
        {{1, 2, 3}, {0.5, 0.3, 0.2}, 0.98, 1}, {{1, 2, 3}, {0.5, 0.2, 0.1}, 0.98, 0},
        {{1, 2, 3}, {0.2, -1.1, 0.1}, 0.98, 1},
        {{1, 12}, {0.9, 0.9}, 0.98, 0},    {{1, 2, 3, 4}, {0.9, 0.9, 0.9, 0.9}, 0.98, 0},
    };
    for (const Case& c : cases) {
        const int ncoef[1] = {static_cast<int>(c.lags.size())};
        int flags[4] = {7, 7, 7, 7};
        double poly[4] = {};
        MSCINV(1, ncoef, c.lags.data(), c.coefs.data(), flags, poly, 4, c.bound, 1);
        EXPECT_EQ(flags[0], c.flag) << "lags " << c.lags.front() << ".." << c.lags.back() << " first " << c.coefs[0];
        EXPECT_EQ(flags[1] + flags[2] + flags[3], 0);
    }
}

TEST(Mscinv, SeveralFactorsAndTheirPolynomial) {
    const int ncoef[3] = {1, 2, 1};
    const int lags[4] = {1, 2, 3, 12};
    const double coefs[4] = {0.3, 0.5, 0.49, 0.99};
    int flags[4];
    double poly[5] = {-7, -7, -7, -7, -7};
    MSCINV(3, ncoef, lags, coefs, flags, poly, 5, 0.98, 1);
    EXPECT_EQ((std::vector<int>(flags, flags + 4)), (std::vector<int>{0, 1, 1, 0}));
    // The two-coefficient factor at lags 2 and 3, coefficients as stored.
    EXPECT_EQ((std::vector<double>(poly, poly + 5)), (std::vector<double>{1.0, 0.0, 0.5, 0.49, 0.0}));

    // More than four factors: nothing is tested.
    const int five[5] = {1, 1, 1, 1, 1};
    const int lag5[5] = {1, 1, 1, 1, 1};
    const double big[5] = {2, 2, 2, 2, 2};
    MSCINV(5, five, lag5, big, flags, poly, 5, 0.98, 1);
    EXPECT_EQ((std::vector<int>(flags, flags + 4)), (std::vector<int>{0, 0, 0, 0}));
}
