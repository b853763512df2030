#include "engine/forecast/persistence_bias.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"

namespace tamberly {

namespace {

// The output's autoregressive factor of lags 1..p, p <= 2, a left-side
// factor of those coefficients, and phi1's place in the parameter vector,
// whose last values are the output's coefficients. A factor of lag 1 alone
// is taken before one of lags 1 and 2.
struct LowLags {
    std::vector<double> phi;
    std::size_t at;
};
std::optional<LowLags> lowLagAutoregression() {
    const auto col = static_cast<std::size_t>(SER.NSERIE);
    std::optional<LowLags> found;
    int k = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, col) + MODTAB.NFAC(2, col); ++f) {
        const int count = MODTAB.NCOF(static_cast<std::size_t>(f), col);
        bool lowLags = f <= MODTAB.NFAC(1, col) && count <= 2 && (!found || (count == 1 && found->phi.size() == 2));
        for (int i = 1; i <= count && lowLags; ++i) lowLags = MODTAB.LAGS(static_cast<std::size_t>(k + i), col) == i;
        if (lowLags) {
            found = LowLags{{}, static_cast<std::size_t>(k)};
            for (int i = 1; i <= count; ++i) found->phi.push_back(MODTAB.COEF(static_cast<std::size_t>(k + i), col));
        }
        k += count;
    }
    if (found) found->at += modelParameters().size() - static_cast<std::size_t>(k);
    return found;
}

bool trendInput() {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.SERNAM(static_cast<std::size_t>(i)).starts_with("TIME")) return true;
    return false;
}

}  // namespace

double unbiasedPersistence(double phi, int n, bool mean, bool line) {
    if (n < 1) return phi;
    const double bias = line ? 2.0 + 4.0 * phi : mean ? 1.0 + 3.0 * phi : 2.0 * phi;
    return std::min(phi + bias / n, std::max(phi, kMostPersistence));
}

double largestRoot(const std::vector<double>& phi) {
    if (phi.size() == 1) return std::fabs(phi[0]);
    const double disc = phi[0] * phi[0] + 4.0 * phi[1];
    if (disc < 0.0) return std::sqrt(-phi[1]);
    return (std::fabs(phi[0]) + std::sqrt(disc)) / 2.0;
}

std::vector<double> unbiasedCycle(double phi1, double phi2, int n) {
    if (n < 1) return {phi1, phi2};
    const std::vector<double> bias = {(1.0 + phi1 + phi2) / n, (2.0 + 4.0 * phi2) / n};
    const auto along = [&](double t) { return std::vector<double>{phi1 + t * bias[0], phi2 + t * bias[1]}; };
    const double most = std::max(largestRoot({phi1, phi2}), kMostPersistence);
    if (largestRoot(along(1.0)) <= most) return along(1.0);
    // the share of the correction that takes the largest root to its bound
    double inside = 0.0, beyond = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double t = (inside + beyond) / 2.0;
        (largestRoot(along(t)) <= most ? inside : beyond) = t;
    }
    return along(inside);
}

void replacePersistence(double* psi, int nf, const std::vector<double>& phi, const std::vector<double>& corrected) {
    const std::vector<double> own(psi, psi + std::max(nf, 0));
    for (std::size_t j = 0; j < own.size(); ++j) {
        for (std::size_t i = 1; i <= phi.size() && i <= j; ++i) psi[j] -= phi[i - 1] * own[j - i];
        for (std::size_t i = 1; i <= corrected.size() && i <= j; ++i) psi[j] += corrected[i - 1] * psi[j - i];
    }
}

std::optional<Persistence> persistenceInLimits(int n) {
    // A coefficient given rather than estimated has no bias.
    if (modelCovariance().empty()) return std::nullopt;
    const std::optional<LowLags> lag = lowLagAutoregression();
    if (!lag) return std::nullopt;
    // Behind a difference the coefficient is estimated from the differences,
    // about their mean where the model has a drift; a time trend becomes
    // that mean.
    const bool differenced = MODTAB.NDIF(static_cast<std::size_t>(SER.NSERIE)) != 0, trend = trendInput();
    const bool mean = MODTAB.ICONST == 1 || (differenced && trend), line = !differenced && trend;
    if (lag->phi.size() == 1) {
        const double phi = lag->phi[0];
        if (!(phi > 0.0) || !(phi < 1.0)) return std::nullopt;
        return Persistence{lag->phi, {unbiasedPersistence(phi, n, mean, line)}, lag->at};
    }
    // An AR(2) only about a mean, of the output or of its differences (no
    // line, no known mean), and only where it is a stationary persistence.
    const double phi1 = lag->phi[0], phi2 = lag->phi[1];
    if (!mean || line || !(phi1 + phi2 > 0.0) || !(largestRoot(lag->phi) < 1.0))
        return std::nullopt;
    return Persistence{lag->phi, unbiasedCycle(phi1, phi2, n), lag->at};
}

PersistenceInLimits::PersistenceInLimits(double* psi, int nf, const std::optional<Persistence>& persistence)
    : psi_(psi) {
    if (nf < 1 || !persistence) return;
    kept_.assign(psi, psi + nf);
    replacePersistence(psi, nf, persistence->phi, persistence->corrected);
}

PersistenceInLimits::~PersistenceInLimits() {
    std::copy(kept_.begin(), kept_.end(), psi_);
}

}  // namespace tamberly
