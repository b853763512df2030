#include "engine/forecast/parameter_error.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/forecast/intervention_readings.h"
#include "engine/forecast/persistence_bias.h"
#include "engine/forecast/search_degrees.h"
#include "engine/forecast/weighted_rows.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"
#include "engine/identify/polynomials.h"
#include "engine/identify/working_equation.h"

namespace tamberly {

namespace {

// Relative step of the central differences: the forecasts are linear in the
// constant and the inputs' numerators, smooth in the other coefficients.
constexpr double kStep = 1e-5;

// The output's forecasts of leads 1..nf from origin orig under the
// parameter vector par, its psi weights psi(0..nf-1) and the move of the
// other reading of an intervention at the origin: the equation built from
// par, run over copies of the series so the stage's own columns stay as
// they are.
class MovedForecasts {
public:
    MovedForecasts(int orig, int nf) : orig_(orig), nf_(nf), rows_(orig + nf) {
        const int n = SER.NSERIE;
        base_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(n), 0.0);
        for (int k = 1; k <= n; ++k) {
            const double* x = SER.XVAL.column(static_cast<std::size_t>(k));
            std::copy(x, x + rows_, base_.begin() + static_cast<std::ptrdiff_t>(k - 1) * rows_);
        }
        series_ = base_;
    }

    // false when the equation cannot be built or run.
    bool at(std::vector<double>& par, std::vector<double>& out, std::vector<double>& psi, double& other) {
        static WorkingEquation eq;
        const int n = SER.NSERIE;
        int np = 0;
        MSEXPM(0, 1, par.data(), nullptr, n, n, currentEquation(), np, eq, 502);
        if (IRETC != 0) return false;
        other = otherReading(eq, n, orig_);
        psi.assign(static_cast<std::size_t>(nf_), 0.0);
        RMPDIV(&eq.EQLEFT(1), std::max(eq.NEQLFT, 1), &eq.EQPOLY(1, static_cast<std::size_t>(n)),
               std::max(eq.NEQPOL(static_cast<std::size_t>(n)), 1), nf_, psi.data());
        if (IRETC != 0) return false;
        // The filter writes the output's column alone: the inputs' copies
        // stay as the first run found them.
        const auto output = static_cast<std::ptrdiff_t>(n - 1) * rows_;
        std::copy(base_.begin() + output, base_.end(), series_.begin() + output);
        resid_.assign(static_cast<std::size_t>(rows_), 0.0);
        const double c = MODTAB.ICONST == 1 ? par[0] : 0.0;
        MSFILT(1, n, std::min(eq.NSTART + 1, orig_), rows_, orig_, eq, c, series_.data(), rows_, resid_.data());
        if (IRETC != 0) return false;
        const double* y = series_.data() + static_cast<std::ptrdiff_t>(n - 1) * rows_ + orig_;
        out.assign(y, y + nf_);
        const auto finite = [](double v) { return std::isfinite(v); };
        return std::all_of(out.begin(), out.end(), finite) && std::all_of(psi.begin(), psi.end(), finite);
    }

private:
    int orig_, nf_, rows_;
    std::vector<double> base_, series_, resid_;
};

// L with cov = L L' (np x np, column-major); a direction without variance
// of its own (a pivot not above 0) gets a zero column.
std::vector<double> choleskyFactor(const std::vector<double>& cov, std::size_t np) {
    std::vector<double> l(np * np, 0.0);
    for (std::size_t j = 0; j < np; ++j) {
        double d = cov[j * np + j];
        for (std::size_t k = 0; k < j; ++k) d -= l[k * np + j] * l[k * np + j];
        if (!(d > 0.0) || !std::isfinite(d)) continue;
        const double root = std::sqrt(d);
        l[j * np + j] = root;
        for (std::size_t i = j + 1; i < np; ++i) {
            double v = cov[j * np + i];
            for (std::size_t k = 0; k < j; ++k) v -= l[k * np + i] * l[k * np + j];
            l[j * np + i] = v / root;
        }
    }
    return l;
}

// psi(0) + .. + psi(h-1) of 1 / (1 - phi1 B - ..): 1 + phi + .. +
// phi^(h-1) for an AR(1)
double partialSum(const std::vector<double>& phi, int h) {
    std::vector<double> psi(static_cast<std::size_t>(std::max(h, 0)), 0.0);
    if (h > 0) psi[0] = 1.0;
    replacePersistence(psi.data(), h, {}, phi);
    double s = 0;
    for (double v : psi) s += v;
    return s;
}

// The forecast of lead h of an AR(1) about a mean mu moves by
// (1 - phi^h) dmu with an error dmu of the mean, whose variance
// s^2 / (n (1 - phi)^2) makes that s^2 S(h)^2 / n, S(h) = 1 + phi + ..
// + phi^(h-1), the psi weights' partial sum. At the estimate of phi, biased
// toward 0, S(h) falls short: the mean's part is taken at the persistence
// the limits take, scaled by r(h) = S(h) at the corrected phi over S(h) at
// phi (1 at lead 1, at most h as the corrected phi nears 1). The estimates
// hold the intercept c = mu (1 - phi): dmu scaled by r is dc scaled by r
// and (r - 1) mu dphi added, so in the derivatives of lead h, g(c) becomes
// r g(c) and g(phi) gains (r - 1) mu g(c). An AR(2) alike, with
// c = mu (1 - phi1 - phi2): each of phi1 and phi2 gains (r - 1) mu g(c).
// Only an output without inputs: beside a level shift the mean's error is
// offset by the shift's, which stays as it is.
void meanAtCorrectedPersistence(std::vector<std::vector<double>>& g, const std::vector<double>& par,
                                const std::optional<Persistence>& p) {
    const auto col = static_cast<std::size_t>(SER.NSERIE);
    if (SER.NSERIE != 1 || MODTAB.ICONST != 1 || MODTAB.NDIF(col) != 0 || MODTAB.NFAC(1, col) != 1) return;
    if (!p) return;
    double persistence = 0;
    for (double v : p->phi) persistence += v;
    const double mu = par[0] / (1.0 - persistence);
    for (std::size_t h = 0; h < g[0].size(); ++h) {
        const int lead = static_cast<int>(h) + 1;
        const double r = partialSum(p->corrected, lead) / partialSum(p->phi, lead);
        for (std::size_t i = 0; i < p->phi.size(); ++i) g[p->at + i][h] += (r - 1.0) * mu * g[0][h];
        g[0][h] *= r;
    }
}

// The psi weights the limits take carry the corrected persistence, and
// their error is taken there too: psi(j) of the parameters with parameter k
// moved by `step`, and where k is one of the factor's coefficients, its
// corrected coefficient moved alike, so the derivative in phi is that at
// the corrected coefficients (j c^(j-1) for an AR(1)) rather than at the
// estimates biased toward 0. Only for an undifferenced output, whose late
// width is the persistence itself: behind a difference the corrected
// coefficient already sets how fast the width grows, 1 / (1 - c), and the
// error taken at c widened bands that covered as they were.
void atCorrectedPersistence(std::vector<double>& psi, const Persistence& p, std::size_t k, double step) {
    std::vector<double> phi = p.phi, corrected = p.corrected;
    if (k >= p.at && k - p.at < phi.size()) {
        phi[k - p.at] += step;
        corrected[k - p.at] += step;
    }
    replacePersistence(psi.data(), static_cast<int>(psi.size()), phi, corrected);
}

// The variance of lead h from the factors' loadings there, each moved by
// its entry of moves (none when moves is empty).
double loadedVariance(const std::vector<std::vector<double>>& loadings, const std::vector<double>& moves, int h) {
    double v = 0;
    const auto at = static_cast<std::size_t>(h - 1);
    for (std::size_t j = 0; j < loadings.size(); ++j) {
        if (h < 1 || at >= loadings[j].size()) continue;
        const double l = loadings[j][at] + (moves.empty() ? 0.0 : moves[j]);
        v += l * l;
    }
    return v;
}

}  // namespace

ParameterError::ParameterError(const ConstantError& constant) {
    if (constant.effect.empty()) return;
    std::vector<double> loading;
    for (double e : constant.effect) loading.push_back(constant.se * e);
    loadings.push_back(loading);
}

double ParameterError::variance(int h) const {
    return loadedVariance(loadings, {}, h);
}

double ParameterError::otherVariance(int h) const {
    return loadedVariance(loadings, otherMoves, h);
}

double ParameterError::weightVariance(int h) const {
    return h >= 1 && static_cast<std::size_t>(h) <= weights.size() ? weights[static_cast<std::size_t>(h - 1)] : 0.0;
}

void ParameterError::shifts(int h, const double* draws, int nsim, double* out) const {
    std::vector<double> w;
    std::vector<const double*> rows;
    const auto at = static_cast<std::size_t>(h - 1);
    for (std::size_t j = 0; j < loadings.size(); ++j)
        if (h >= 1 && at < loadings[j].size()) {
            w.push_back(loadings[j][at]);
            rows.push_back(draws + j * static_cast<std::size_t>(nsim));
        }
    weightedRows(w.data(), rows.data(), static_cast<int>(w.size()), nsim, out);
}

ParameterError parameterError(int orig, int nf, const ConstantError& constant,
                              const std::optional<Persistence>& persistence) {
    std::vector<double> cov = modelCovariance();
    std::vector<double> par = modelParameters();
    const std::size_t np = par.size();
    const int residuals = COV.residuals;
    // the residual variance over its degrees of freedom, as the limits take it
    const double left = residuals - (static_cast<double>(np) + chargedParameters(residuals) - MODTAB.NPMOD);
    if (cov.empty() || nf < 1 || orig < 1 || left < 1) return constant;
    for (double& v : cov) v *= static_cast<double>(residuals) / left;
    const int iretc = IRETC;
    const auto leads = static_cast<std::size_t>(nf);
    MovedForecasts moved(orig, nf);
    // g(k)(h): the derivative of lead h + 1 in parameter k; p(k)(j) that of
    // psi(j); m(k) that of the other reading's move
    std::vector<std::vector<double>> g(np, std::vector<double>(leads)), p(g);
    std::vector<double> m(np, 0.0);
    std::vector<double> up, down, psiUp, psiDown;
    const bool levels = MODTAB.NDIF(static_cast<std::size_t>(SER.NSERIE)) == 0;
    double otherUp = 0, otherDown = 0;
    for (std::size_t k = 0; k < np; ++k) {
        const double at = par[k], step = kStep * std::max(std::fabs(at), 1.0);
        par[k] = at + step;
        const bool a = moved.at(par, up, psiUp, otherUp);
        par[k] = at - step;
        const bool b = a && moved.at(par, down, psiDown, otherDown);
        par[k] = at;
        if (!b) {
            IRETC = iretc;
            return constant;
        }
        if (persistence && levels) {
            atCorrectedPersistence(psiUp, *persistence, k, step);
            atCorrectedPersistence(psiDown, *persistence, k, -step);
        }
        for (std::size_t h = 0; h < leads; ++h) {
            g[k][h] = (up[h] - down[h]) / (2 * step);
            p[k][h] = (psiUp[h] - psiDown[h]) / (2 * step);
        }
        m[k] = (otherUp - otherDown) / (2 * step);
    }
    const bool twoReadings = std::any_of(m.begin(), m.end(), [](double v) { return v != 0.0; });
    meanAtCorrectedPersistence(g, par, persistence);
    const std::vector<double> l = choleskyFactor(cov, np);
    ParameterError e;
    std::vector<double> weightError(leads, 0.0);  // p(j)' V p(j)
    const auto finite = [](double v) { return std::isfinite(v); };
    for (std::size_t j = 0; j < np; ++j) {
        if (l[j * np + j] == 0.0) continue;
        std::vector<double> loading(leads, 0.0), weight(leads, 0.0);
        double otherMove = 0;
        for (std::size_t k = j; k < np; ++k) otherMove += m[k] * l[j * np + k];
        for (std::size_t h = 0; h < leads; ++h)
            for (std::size_t k = j; k < np; ++k) {
                loading[h] += g[k][h] * l[j * np + k];
                weight[h] += p[k][h] * l[j * np + k];
            }
        if (!std::all_of(loading.begin(), loading.end(), finite) || !std::all_of(weight.begin(), weight.end(), finite))
            return constant;
        e.loadings.push_back(loading);
        if (twoReadings) e.otherMoves.push_back(otherMove);
        for (std::size_t h = 0; h < leads; ++h) weightError[h] += weight[h] * weight[h];
    }
    double sum = 0;
    for (double v : weightError) {
        sum += v;
        e.weights.push_back(sum);
    }
    return e;
}

}  // namespace tamberly
