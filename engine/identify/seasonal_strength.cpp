// seasonalStrength, stableSeasonality.
#include "engine/identify/seasonal_strength.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/identify/distributions.h"

namespace tamberly {

namespace {

// Centred sum of squares of v.
double centredSquares(const std::vector<double>& v) {
    double mean = 0.0;
    for (double x : v) mean += x;
    mean /= static_cast<double>(v.size());
    double ss = 0.0;
    for (double x : v) ss += (x - mean) * (x - mean);
    return ss;
}

}  // namespace

double seasonalStrength(const double* x, int n, int L) {
    // Three periods leave at least 2 L detrended values, so each position in the period is counted
    // at least twice and no division by its count meets zero.
    if (L < 2 || n < 3 * L) return 0.0;
    // The trend at t = h .. n-1-h (0-based): weights 1/L, halved at both ends for even L.
    const int h = L / 2;
    const bool even = L % 2 == 0;
    std::vector<double> detrended;
    std::vector<int> position;
    for (int t = h; t < n - h; ++t) {
        double trend = 0.0;
        // For L = 12 this sums 13 values, the two end ones at half weight, so the weights total 12
        // and both ends fall on the same position in the period.
        for (int j = -h; j <= h; ++j) trend += (even && (j == -h || j == h) ? 0.5 : 1.0) * x[t + j];
        detrended.push_back(x[t] - trend / L);
        position.push_back(t % L);
    }
    std::vector<double> figure(static_cast<std::size_t>(L), 0.0);
    std::vector<int> count(static_cast<std::size_t>(L), 0);
    for (std::size_t i = 0; i < detrended.size(); ++i) {
        figure[static_cast<std::size_t>(position[i])] += detrended[i];
        ++count[static_cast<std::size_t>(position[i])];
    }
    double level = 0.0;
    for (int j = 0; j < L; ++j) {
        figure[static_cast<std::size_t>(j)] /= count[static_cast<std::size_t>(j)];
        level += figure[static_cast<std::size_t>(j)];
    }
    // Counts can differ by one between positions, so this is the mean of the L position means, not
    // of the detrended values.
    level /= L;
    std::vector<double> remainder(detrended.size());
    for (std::size_t i = 0; i < detrended.size(); ++i)
        remainder[i] = detrended[i] - (figure[static_cast<std::size_t>(position[i])] - level);
    const double total = centredSquares(detrended);
    // Written as a negation so that a NaN total also returns 0.
    if (!(total > 0.0)) return 0.0;
    return std::max(0.0, 1.0 - centredSquares(remainder) / total);
}

bool stableSeasonality(const double* x, int n, int L) {
    constexpr double kLevel = 0.001;
    const double strength = seasonalStrength(x, n, L);
    // The trend loses L / 2 values at each end: n = 48 and L = 12 give 11 and 24 degrees of
    // freedom.
    const double figure = L - 1, remainder = n - 2 * (L / 2) - L;
    // A strength of 1 leaves no remainder to divide by and counts as stable.
    if (!(strength > 0.0) || strength >= 1.0 || remainder < 1.0) return strength >= 1.0;
    return FPROB((strength / figure) / ((1.0 - strength) / remainder), figure, remainder) < kLevel;
}

}  // namespace tamberly
