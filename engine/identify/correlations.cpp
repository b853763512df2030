// SSCCOR, SSPCOR, negligibleDeviation, vanishingVariance.
#include "engine/identify/correlations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/control/trace.h"
#include "engine/identify/moments.h"

namespace tamberly {

namespace {

constexpr double kVanishingVariance = 1.0E-30;
constexpr double kTinyDeviation = 0.00001;
constexpr double kSmallestError = 0.000001;
constexpr double kVanishingDenominator = 0.00001;

double atLeastSmallest(double se) { return std::fabs(se) <= kSmallestError ? kSmallestError : se; }

// Bartlett's standard errors of autocorrelations r(1..k) of a series of n.
void bartlettErrors(const double* r, int n, int k, double* se) {
    se[0] = 1.0;
    for (int j = 2; j <= k; ++j) se[j - 1] = se[j - 2] + 2.0 * r[j - 2] * r[j - 2];
    for (int j = 1; j <= k; ++j) se[j - 1] = n > 0 ? std::sqrt(atLeastSmallest(se[j - 1]) / n) : kSmallestError;
}

// Bartlett's errors with every autocorrelation taken as 0.
void flatErrors(int n, int k, double* se) {
    for (int j = 1; j <= k; ++j) se[j - 1] = n > 0 ? std::sqrt(1.0 / n) : kSmallestError;
}

// The checks SSCCOR makes before any sum: false where nothing is to be
// computed (mode 1's errors written as for a constant series).
bool sumsWanted(int mode, int n, int k, double xmean, double xvar, double ymean, double yvar, double* se) {
    if (k <= 0) return false;
    if (vanishingVariance(xvar)) {
        if (mode == CORR_AUTO) flatErrors(n, k, se);
        return false;
    }
    if (mode == CORR_CROSS || mode == CORR_CROSSCOV)
        return !vanishingVariance(yvar) && !negligibleDeviation(xmean, xvar) && !negligibleDeviation(ymean, yvar);
    return mode == CORR_AUTO || mode == CORR_AUTOCOV;
}

int firstLagOf(int mode) { return mode == CORR_AUTO ? 1 : 0; }

// SSCCOR's divisions of the product sums, once sumsWanted has passed.
void fromSums(int mode, const double* sums, int n, int k, double xvar, double yvar, double* r, double* se) {
    const bool cross = mode == CORR_CROSS || mode == CORR_CROSSCOV;
    const double scale = cross ? 1.0 / (std::sqrt(xvar) * std::sqrt(yvar)) : 1.0 / xvar;
    const int firstLag = firstLagOf(mode);
    const bool correlations = mode == CORR_AUTO || mode == CORR_CROSS;
    for (int j = 1; j <= k; ++j) {
        const int lag = firstLag + j - 1;
        if (n - lag <= 0) continue;
        SSCVAR(sums[j - 1], n, r[j - 1]);
        // Only lags that were computed are scaled; the others stay as they were.
        if (correlations) r[j - 1] *= scale;
    }
    if (mode == CORR_CROSS) {
        for (int j = 1; j <= k; ++j) {
            const int pairs = n - j + 1;
            se[j - 1] = atLeastSmallest(pairs > 0 ? 1.0 / std::sqrt(static_cast<double>(pairs)) : 0.0);
        }
    } else if (mode == CORR_AUTO) {
        bartlettErrors(r, n, k, se);
    }
}

}  // namespace

bool vanishingVariance(double variance) { return std::fabs(variance) < kVanishingVariance || variance < 0.0; }

void SSCCOR(int mode, const double* x, const double* y, int n, int k, double xmean, double xvar, double ymean,
            double yvar, double* r, double* se) {
    Routine rt("SSCCOR");
    if (!sumsWanted(mode, n, k, xmean, xvar, ymean, yvar, se)) return;
    if (mode == CORR_AUTO || mode == CORR_AUTOCOV) {
        y = x;
        ymean = xmean;
    }
    std::vector<double> sums(static_cast<std::size_t>(k));
    laggedCrossSums(x, xmean, y, ymean, n, firstLagOf(mode), k, sums.data());
    fromSums(mode, sums.data(), n, k, xvar, yvar, r, se);
}

void SSCCOR(int mode, const double* sums, int n, int k, double xmean, double xvar, double ymean, double yvar,
            double* r, double* se) {
    Routine rt("SSCCOR");
    if (!sumsWanted(mode, n, k, xmean, xvar, ymean, yvar, se)) return;
    fromSums(mode, sums, n, k, xvar, yvar, r, se);
}

bool negligibleDeviation(double mean, double variance) {
    const double v = std::max(variance, 0.0);
    return std::sqrt(v) <= kTinyDeviation * std::sqrt(v + mean * mean);
}

void SSPCOR(int kmax, int& k, const double* r, double* pacf, double* work) {
    Routine rt("SSPCOR");
    if (k > kmax) k = kmax;
    if (k <= 0) return;
    double* phi = work;       // coefficients of the fitted order, phi(1..i-1)
    double* next = work + k;  // the coefficients of the next order
    pacf[0] = r[0];
    phi[0] = r[0];
    // The sums of order 2 over phi(1), then of each order as its
    // coefficients are made, so that no order reads them back; each sum
    // still adds in the order of j.
    double num = 0.0;
    double den = 1.0;
    num += phi[0] * r[0];
    den -= phi[0] * r[0];
    int i = 2;
    for (; i <= k; ++i) {
        if (std::fabs(den) <= kVanishingDenominator) {
            pacf[i - 1] = r[i - 1];
            break;
        }
        const double p = (r[i - 1] - num) / den;
        pacf[i - 1] = p;
        if (i == k) return;
        num = 0.0;
        den = 1.0;
        for (int j = 1; j <= i - 1; ++j) {
            const double c = phi[j - 1] - p * phi[i - j - 1];
            next[j - 1] = c;
            num += c * r[i - j];
            den -= c * r[j - 1];
        }
        next[i - 1] = p;
        num += p * r[0];
        den -= p * r[i - 1];
        std::swap(phi, next);
    }
    for (++i; i <= k; ++i) pacf[i - 1] = 0.0;
}

}  // namespace tamberly
