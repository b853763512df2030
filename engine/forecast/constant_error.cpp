/*
 * Turns the output's psi weights into the effect of a constant's error on each lead. Running sums
 * of the weights give the numerators, and the same sums combined with the differencing polynomial
 * give the common divisor. A result with an empty effect means no constant error applies.
 */
#include "engine/forecast/constant_error.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

// Below this stationary gain the constant's effect is not told apart from
// an over-differenced noise.
constexpr double kLeastGain = 0.05;

// The output's differencing polynomial D(B), lag 0 first.
std::vector<double> differencing() {
    const auto ns = static_cast<std::size_t>(SER.NSERIE);
    std::vector<double> d{1.0};
    for (int k = 1; k <= MODTAB.NDIF(ns); ++k) {
        const auto lag = static_cast<std::size_t>(MODTAB.LDIF(static_cast<std::size_t>(k), ns));
        std::vector<double> next(d.size() + lag, 0.0);
        for (std::size_t i = 0; i < d.size(); ++i) {
            // Multiplies by (1 - B^lag): lags 1 and 12 give 1 - B - B^12 + B^13.
            next[i] += d[i];
            next[i + lag] -= d[i];
        }
        d = next;
    }
    return d;
}

}  // namespace

ConstantError constantError(const double* psi, int npsi, int nf, double sd) {
    ConstantError c;
    // The negated comparisons also turn away a NaN standard error.
    if (MODTAB.ICONST != 1 || !(MODTAB.CONSTSE > 0.0) || !(MODTAB.CONSTSE <= sd) || npsi < 1 || nf < 1) return c;
    // sums(m) = psi(0) + .. + psi(m-1)
    std::vector<double> sums(static_cast<std::size_t>(npsi) + 1, 0.0);
    for (int i = 0; i < npsi; ++i) sums[static_cast<std::size_t>(i) + 1] = sums[static_cast<std::size_t>(i)] + psi[i];
    const std::vector<double> d = differencing();
    double gain = 0;
    for (std::size_t k = 0; k < d.size() && k <= static_cast<std::size_t>(npsi); ++k)
        gain += d[k] * sums[static_cast<std::size_t>(npsi) - k];
    if (!std::isfinite(gain) || std::fabs(gain) < kLeastGain) return c;
    c.se = MODTAB.CONSTSE;
    // For psi 1, 1, 1 and one difference, gain is 3 - 2 = 1 and the effects are 1, 2, 3; leads
    // beyond npsi repeat the last.
    for (int h = 1; h <= nf; ++h) c.effect.push_back(sums[static_cast<std::size_t>(std::min(h, npsi))] / gain);
    return c;
}

}  // namespace tamberly
