#include "engine/forecast/search_degrees.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr double kStep = 1e-3;   // of |z| in the integral of an order statistic
constexpr double kReach = 12.0;  // |z| beyond which nothing is left to integrate

// E of the r-th smallest of n chi-square(1) variables z^2: the integral of
// z^2 times the density of the r-th order statistic of |z|, whose
// distribution function is F(z) = 1 - erfc(z / sqrt 2).
double orderStatistic(int r, int n) {
    const double log_choose = std::lgamma(n + 1.0) - std::lgamma(static_cast<double>(r)) - std::lgamma(n - r + 1.0);
    double sum = 0;
    for (double z = 0.5 * kStep; z < kReach; z += kStep) {
        const double upper = std::erfc(z / std::numbers::sqrt2), lower = 1.0 - upper;
        if (lower <= 0.0 || upper <= 0.0) continue;
        const double density = 2.0 * std::exp(-0.5 * z * z) / std::sqrt(2.0 * std::numbers::pi);
        // For the largest (r = n) the upper tail's term is 0 * log(upper) = -0,
        // which adds nothing to any sum: its logarithm is not taken.
        double exponent = log_choose + (r - 1) * std::log(lower);
        if (r != n) exponent += (n - r) * std::log(upper);
        sum += z * z * density * std::exp(exponent);
    }
    return sum * kStep;
}

bool detectedIntervention(const std::string& name) {
    return name.rfind("I~", 0) == 0;
}

}  // namespace

double expectedLargestChiSquares(int k, int n) {
    // The limits of a run ask for the same count and length again and
    // again, and each order statistic is an integral of 12,000 points.
    thread_local int lastK = -1, lastN = -1;
    thread_local double last = 0;
    if (k == lastK && n == lastN) return last;
    double sum = 0;
    for (int j = 0; j < std::min(k, n); ++j) sum += orderStatistic(n - j, n);
    lastK = k;
    lastN = n;
    last = sum;
    return sum;
}

double chargedParameters(int n) {
    int found = 0;
    for (int i = 1; i < SER.NSERIE; ++i)
        if (detectedIntervention(SER.SERNAM(static_cast<std::size_t>(i)))) ++found;
    const double parameters = MODTAB.NPMOD;
    if (found == 0 || n < 1) return parameters;
    return parameters - found + expectedLargestChiSquares(found, n);
}

}  // namespace tamberly
