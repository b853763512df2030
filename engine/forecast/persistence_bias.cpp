#include "engine/forecast/persistence_bias.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"

namespace tamberly {

namespace {

// The output's lag-1 autoregressive coefficient, a left-side factor of
// that one coefficient, and its place in the parameter vector, whose last
// values are the output's coefficients.
struct LagOne {
    double phi;
    std::size_t at;
};
std::optional<LagOne> lagOneAutoregression() {
    const auto col = static_cast<std::size_t>(SER.NSERIE);
    std::optional<LagOne> found;
    int k = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, col) + MODTAB.NFAC(2, col); ++f) {
        const int count = MODTAB.NCOF(static_cast<std::size_t>(f), col);
        if (!found && f <= MODTAB.NFAC(1, col) && count == 1 && MODTAB.LAGS(static_cast<std::size_t>(k + 1), col) == 1)
            found = LagOne{MODTAB.COEF(static_cast<std::size_t>(k + 1), col), static_cast<std::size_t>(k)};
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

void replacePersistence(double* psi, int nf, double phi, double corrected) {
    double before = 0.0, after = 0.0;  // psi(j - 1) as it was and as it becomes
    for (int j = 0; j < nf; ++j) {
        const double own = psi[j];
        psi[j] = own - phi * before + corrected * after;
        before = own;
        after = psi[j];
    }
}

std::optional<Persistence> persistenceInLimits(int n) {
    // A coefficient given rather than estimated has no bias.
    if (modelCovariance().empty()) return std::nullopt;
    const std::optional<LagOne> lag = lagOneAutoregression();
    if (!lag || !(lag->phi > 0.0) || !(lag->phi < 1.0)) return std::nullopt;
    // Behind a difference the coefficient is estimated from the differences,
    // about their mean where the model has a drift; a time trend becomes
    // that mean.
    const bool differenced = MODTAB.NDIF(static_cast<std::size_t>(SER.NSERIE)) != 0, trend = trendInput();
    const double corrected =
        unbiasedPersistence(lag->phi, n, MODTAB.ICONST == 1 || (differenced && trend), !differenced && trend);
    return Persistence{lag->phi, corrected, lag->at};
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
