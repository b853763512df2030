/*
 * Keeps one covariance in the global COV and hands it out only after rebuilding the parameter
 * vector from the model table and matching it with the kept estimates. The match goes place by
 * place, so keepCovariance must be given its estimates in the order modelParameters builds: the
 * constant if there is one, then each series' coefficients.
 */
#include "engine/identify/parameter_covariance.h"

#include <cmath>
#include <cstddef>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

ParameterCovariance COV;

namespace {

// Estimates written back into the table and read again agree to rounding.
constexpr double kSameEstimate = 1e-10;

}  // namespace

void keepCovariance(const double* b, const double* cov, int np, int nres) {
    const auto n = static_cast<std::size_t>(np > 0 ? np : 0);
    COV.estimates.assign(b, b + n);
    COV.matrix.assign(cov, cov + n * n);
    COV.residuals = nres;
}

std::vector<double> modelParameters() {
    std::vector<double> par;
    if (MODTAB.ICONST == 1) par.push_back(MODTAB.CONST);
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const auto col = static_cast<std::size_t>(i);
        int count = 0;
        // The coefficients of both kinds of factor lie one after another in COEF, so their total
        // count is enough.
        for (int f = 1; f <= MODTAB.NFAC(1, col) + MODTAB.NFAC(2, col); ++f)
            count += MODTAB.NCOF(static_cast<std::size_t>(f), col);
        for (int k = 1; k <= count; ++k) par.push_back(MODTAB.COEF(static_cast<std::size_t>(k), col));
    }
    return par;
}

std::vector<double> modelCovariance() {
    const std::vector<double> par = modelParameters();
    const std::size_t np = par.size();
    if (np == 0 || COV.estimates.size() != np) return {};
    // Written as a negated <= so that a NaN on either side counts as a mismatch.
    for (std::size_t k = 0; k < np; ++k)
        if (!(std::fabs(par[k] - COV.estimates[k]) <= kSameEstimate * (1.0 + std::fabs(par[k])))) return {};
    return COV.matrix;
}

}  // namespace tamberly
