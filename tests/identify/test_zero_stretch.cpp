// The first and last values that are not zero, found eight at a time, and
// a stretch's count and places of them, are those of a plain scan: -0
// counts as zero, a NaN or a subnormal does not; an infinity or a NaN is
// not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/identify/zero_stretch.h"

using namespace tamberly;

namespace {

int plainFirst(const std::vector<double>& x, int from, int n) {
    int t = from;
    while (t < n && x[t] == 0.0) ++t;
    return t;
}

int plainLast(const std::vector<double>& x, int from, int n) {
    int t = n - 1;
    while (t >= from && x[t] == 0.0) --t;
    return t;
}

}  // namespace

TEST(ZeroStretch, SameAsAPlainScanAroundEveryBlockEdge) {
    constexpr int n = 37;
    const double values[] = {1.0, -2.5, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min()};
    for (const double value : values)
        for (int at = -1; at < n; ++at)
            for (int from = 0; from <= n; ++from) {
                // Zeros of both signs, one value at `at` (none for -1), and one more at n - 3 - at.
                std::vector<double> x(n);
                for (int t = 0; t < n; ++t) x[t] = t % 3 == 0 ? -0.0 : 0.0;
                if (at >= 0) x[at] = value;
                if (at >= 0 && at % 2 == 0 && n - 3 - at >= 0) x[n - 3 - at] = value;
                EXPECT_EQ(firstNonZero(x.data(), from, n), plainFirst(x, from, n)) << value << " at " << at;
                EXPECT_EQ(lastNonZero(x.data(), from, n), plainLast(x, from, n)) << value << " at " << at;
            }
}

TEST(ZeroStretch, CountAndPlacesAreThoseOfAPlainScanAroundEveryBlockEdge) {
    constexpr int n = 21;
    const double values[] = {1.0, -2.5, std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const double value : values)
        for (int at = -1; at < n; ++at)
            for (int from = 0; from <= n; ++from)
                for (int end = from; end <= n; ++end) {
                    std::vector<double> x(n);
                    for (int t = 0; t < n; ++t) x[t] = t % 3 == 0 ? -0.0 : (t % 4 == 1 && t < 6) || t == 17 ? 7.0 : 0.0;
                    if (at >= 0) x[at] = value;
                    int nonZero = 0;
                    bool finite = true;
                    std::vector<int> places;
                    for (int t = from; t < end; ++t) {
                        nonZero += x[t] != 0.0;
                        finite = finite && std::isfinite(x[t]);
                        if (x[t] != 0.0) places.push_back(t);
                    }
                    std::vector<int> found = {-1};  // cleared first
                    nonZeroPlaces(x.data(), from, end, found);
                    EXPECT_EQ(found, places) << value << " at " << at << " in " << from << ".." << end;
                    const ValueCount c = countValues(x.data(), from, end);
                    EXPECT_EQ(c.nonZero, nonZero) << value << " at " << at << " in " << from << ".." << end;
                    EXPECT_EQ(c.finite, finite) << value << " at " << at << " in " << from << ".." << end;
                }
}
