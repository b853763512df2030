// SSCCOR, SSPCOR, negligibleDeviation.
#include "engine/identify/correlations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/control/trace.h"
#include "engine/identify/moments.h"

namespace tamberly {

namespace {

constexpr double kVanishingVariance = 1.0E-30;
constexpr double kTinyDeviation = 0.00001;
constexpr double kSmallestError = 0.000001;
constexpr double kVanishingDenominator = 0.00001;

bool vanishing(double variance) { return std::fabs(variance) < kVanishingVariance || variance < 0.0; }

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

}  // namespace

void SSCCOR(int mode, const double* x, const double* y, int n, int k, double xmean, double xvar, double ymean,
            double yvar, double* r, double* se) {
    Routine rt("SSCCOR");
    if (k <= 0) return;
    if (vanishing(xvar)) {
        if (mode == CORR_AUTO) flatErrors(n, k, se);
        return;
    }
    const bool cross = mode == CORR_CROSS || mode == CORR_CROSSCOV;
    if (!cross && mode != CORR_AUTO && mode != CORR_AUTOCOV) return;
    double scale = 1.0 / xvar;
    if (cross) {
        if (vanishing(yvar) || negligibleDeviation(xmean, xvar) || negligibleDeviation(ymean, yvar)) return;
        scale = 1.0 / (std::sqrt(xvar) * std::sqrt(yvar));
    } else {
        y = x;
        ymean = xmean;
    }

    const int firstLag = mode == CORR_AUTO ? 1 : 0;
    const bool correlations = mode == CORR_AUTO || mode == CORR_CROSS;
    std::vector<double> sums(static_cast<std::size_t>(k));
    laggedCrossSums(x, xmean, y, ymean, n, firstLag, k, sums.data());
    for (int j = 1; j <= k; ++j) {
        const int lag = firstLag + j - 1;
        if (n - lag <= 0) continue;
        SSCVAR(sums[static_cast<std::size_t>(j) - 1], n, r[j - 1]);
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

bool negligibleDeviation(double mean, double variance) {
    const double v = std::max(variance, 0.0);
    return std::sqrt(v) <= kTinyDeviation * std::sqrt(v + mean * mean);
}

void SSPCOR(int kmax, int& k, const double* r, double* pacf, double* work) {
    Routine rt("SSPCOR");
    if (k > kmax) k = kmax;
    if (k <= 0) return;
    double* phi = work;          // coefficients of the fitted order, phi(1..i-1)
    double* next = work + k;     // the coefficients of the next order
    pacf[0] = r[0];
    phi[0] = r[0];
    bool stopped = false;
    for (int i = 2; i <= k; ++i) {
        if (stopped) {
            pacf[i - 1] = 0.0;
            continue;
        }
        double num = 0.0;
        double den = 1.0;
        for (int j = 1; j <= i - 1; ++j) {
            num += phi[j - 1] * r[i - j - 1];
            den -= phi[j - 1] * r[j - 1];
        }
        if (std::fabs(den) <= kVanishingDenominator) {
            pacf[i - 1] = r[i - 1];
            stopped = true;
            continue;
        }
        pacf[i - 1] = (r[i - 1] - num) / den;
        for (int j = 1; j <= i - 1; ++j) next[j - 1] = phi[j - 1] - pacf[i - 1] * phi[i - j - 1];
        for (int j = 1; j <= i - 1; ++j) phi[j - 1] = next[j - 1];
        phi[i - 1] = pacf[i - 1];
    }
}

}  // namespace tamberly
