// The fixed-form text of a double: the same characters as std::to_chars,
// over the values where the integer shortcut and the general conversion
// part, rounding ties and values of every magnitude.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/core/fixed_text.h"

using tamberly::fmt::edit::fixedText;

namespace {

std::string ours(double m, int precision) {
    char buf[600];
    return std::string(buf, fixedText(buf, buf + sizeof buf, m, precision));
}

std::string library(double m, int precision) {
    char buf[600];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, m, std::chars_format::fixed, precision).ptr);
}

// Counts the values whose text differs, reporting the first few.
class Mismatches {
public:
    void check(double m, int precision) {
        const std::string want = library(m, precision);
        const std::string got = ours(m, precision);
        if (got != want && ++count_ <= 10)
            ADD_FAILURE() << std::hexfloat << m << " with " << precision << " decimals: " << got << " not " << want;
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace

TEST(FixedText, EdgeValuesAtEveryPrecision) {
    const double max = std::numeric_limits<double>::max();
    const double values[] = {
        0.0, 5e-324, 2.2250738585072014e-308, 1e-300,          // zero, subnormal, smallest normal, tiny
        0.5, 1.5, 2.5, 0.125, 0.375, 0.005, 0.015, 0.025,       // ties in binary, and decimals that are not
        99999999.995, 999999999.995, 0.9999999999, 9.5, 10.5,   // rounding carries into a new digit
        1844674407370955.0, 18446744073709551615.0,             // around 2^64 once scaled
        9007199254740992.0, 4503599627370495.5, 1e15, 1e22,     // 2^53, the last half-integers, beyond
        123456789.123456789, 1.0 / 3.0, max,
    };
    Mismatches bad;
    for (double v : values)
        for (int precision = 0; precision <= 24; ++precision) {
            bad.check(v, precision);
            bad.check(std::nextafter(v, 0.0), precision);
            bad.check(std::nextafter(v, max), precision);
        }
    EXPECT_EQ(bad.count(), 0);
}

// Millions of values of three kinds: any bit pattern, magnitudes spread
// evenly over 1e-25..1e25, and halves and quarters that round on a tie.
TEST(FixedText, RandomValuesMatchTheLibrary) {
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> exponent(-25.0, 25.0);
    std::uniform_int_distribution<int> precision(0, 20);
    Mismatches bad;
    for (int i = 0; i < 600000; ++i) {
        double any = std::bit_cast<double>(rng() & 0x7fffffffffffffffULL);
        if (!std::isfinite(any)) any = 1.0;
        bad.check(any, precision(rng));
        bad.check(std::pow(10.0, exponent(rng)), precision(rng));
        bad.check(static_cast<double>(rng() % 100000000) / static_cast<double>(1 << (rng() % 20)), precision(rng));
    }
    EXPECT_EQ(bad.count(), 0);
}
