#include "engine/forecast/persistence_bias.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"

namespace tamberly {

namespace {

// The output's lag-1 autoregressive coefficient: a left-side factor of
// that one coefficient.
std::optional<double> lagOneAutoregression() {
    const auto col = static_cast<std::size_t>(SER.NSERIE);
    int k = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, col) + MODTAB.NFAC(2, col); ++f) {
        const int count = MODTAB.NCOF(static_cast<std::size_t>(f), col);
        if (f <= MODTAB.NFAC(1, col) && count == 1 && MODTAB.LAGS(static_cast<std::size_t>(k + 1), col) == 1)
            return MODTAB.COEF(static_cast<std::size_t>(k + 1), col);
        k += count;
    }
    return std::nullopt;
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

PersistenceInLimits::PersistenceInLimits(double* psi, int nf, int n) : psi_(psi) {
    // A coefficient given rather than estimated has no bias.
    if (nf < 1 || modelCovariance().empty()) return;
    const std::optional<double> phi = lagOneAutoregression();
    if (!phi || !(*phi > 0.0) || !(*phi < 1.0)) return;
    // Behind a difference the coefficient is estimated from the differences,
    // about their mean where the model has a drift; a time trend becomes
    // that mean.
    const bool differenced = MODTAB.NDIF(static_cast<std::size_t>(SER.NSERIE)) != 0, trend = trendInput();
    const double corrected =
        unbiasedPersistence(*phi, n, MODTAB.ICONST == 1 || (differenced && trend), !differenced && trend);
    kept_.assign(psi, psi + nf);
    replacePersistence(psi, nf, *phi, corrected);
}

PersistenceInLimits::~PersistenceInLimits() {
    std::copy(kept_.begin(), kept_.end(), psi_);
}

}  // namespace tamberly
