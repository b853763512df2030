#include "engine/forecast/level_spread.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace tamberly {

namespace {

// Half the 90 % point of chi-square(1): the power only ever adds spread
// where the level is high, so the test is one-sided, and a power is taken
// at 5 %. A charge of 1 (Akaike's) took a chance power on up to 8 % of
// homoscedastic walks of 16-40 values run through the engine, this one on
// at most 5 %.
constexpr double kPowerCharge = 1.3527717;

}  // namespace

double leadSpread(const std::vector<double>& spread, int h) {
    return static_cast<std::size_t>(h) <= spread.size() ? spread[static_cast<std::size_t>(h - 1)] : 1.0;
}

std::vector<double> levelSpreadFactors(const double* y, const double* res, int first, int last, const double* psi,
                                       const double* fc, int nf, double* power) {
    if (power) *power = 0.0;
    // The shocks' variance as fit^(2 p): constant, as the level's square
    // root (counts), or proportional to the level.
    constexpr std::array<double, 3> kPowers{0.0, 0.5, 1.0};
    std::array<double, 3> ss{};
    double logFit = 0;
    int m = 0;
    for (int t = first; t <= last; ++t, ++m) {
        const double e = res[t - 1], fit = y[t - 1] - e;
        if (fit <= 0.0) return {};
        for (std::size_t p = 0; p < kPowers.size(); ++p) ss[p] += e * e / std::pow(fit, 2.0 * kPowers[p]);
        logFit += std::log(fit);
    }
    if (m == 0 || ss[0] <= 0.0) return {};
    for (int h = 0; h < nf; ++h)
        if (fc[h] <= 0.0) return {};
    // Each power's normal log likelihood less the common terms:
    // -m/2 log s_p^2 - p sum log fit.
    std::size_t best = 0;
    double most = -0.5 * m * std::log(ss[0] / m);
    for (std::size_t p = 1; p < kPowers.size(); ++p) {
        const double likelihood = -0.5 * m * std::log(ss[p] / m) - kPowers[p] * logFit;
        if (likelihood > most) {
            most = likelihood;
            best = p;
        }
    }
    if (best == 0 || most + 0.5 * m * std::log(ss[0] / m) <= kPowerCharge) return {};
    if (power) *power = kPowers[best];
    std::vector<double> factor(static_cast<std::size_t>(nf), 1.0);
    for (int h = 1; h <= nf; ++h) {
        double scaled = 0, pooled = 0;
        for (int j = 0; j < h; ++j) {
            const double w = psi[j] * psi[j];
            scaled += w * std::pow(fc[h - 1 - j], 2.0 * kPowers[best]);
            pooled += w;
        }
        if (pooled > 0.0) factor[static_cast<std::size_t>(h - 1)] = scaled * ss[best] / (pooled * ss[0]);
    }
    return factor;
}

}  // namespace tamberly
