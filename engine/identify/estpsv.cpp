// ESTPSV, MSBJS1, MSBJS2.
#include "engine/identify/estpsv.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/identify/model_table.h"
#include "engine/identify/small_matrix.h"

namespace tamberly {

namespace {

const double kFallback = static_cast<double>(0.1f);
constexpr int kMaxOrder = MAXCOEF;            // coefficients a solve may have on either side
constexpr int kMaxValues = kMaxOrder + 1;     // unknowns of the Newton iteration, and gathered values
constexpr double kPositiveVariance = 1.0E-31;
constexpr double kConverged = 1.0E-16;
constexpr int kMaxNewtonSteps = 10;
constexpr double kVanishingDeterminant = 1.0E-225;
constexpr double kHugeDeterminant = 1.0E160;

using Square = std::array<double, kMaxValues * kMaxValues>;
using Values = std::array<double, kMaxValues + 1>;

// v at lag L: autocovariances are even in the lag, weights vanish before lag 0.
double atLag(int kind, const double* v, int lag) {
    if (lag < 0) return kind == MOMENTS_TRANSFER ? 0.0 : v[-lag];
    return v[lag];
}

bool inverted(double* a, int n, double* rhs) {
    double det = 0.0;
    RMMATI(n, a, n, rhs, rhs ? 1 : 0, det);
    const double size = std::fabs(det);
    return IRETC == 0 && size >= kVanishingDeterminant && size <= kHugeDeterminant;
}

// Moving-average coefficients from the autocovariances c'(0..q) of the
// series filtered by the left side: tau(B) tau(F) = c'(B, F) solved by
// Newton's method from tau = (sqrt(c'(0)), 0, ..., 0); theta(j) = -tau(j)/tau(0).
bool movingAverage(int q, const double* cf, double* theta) {
    Values tau{}, f{};
    tau[0] = cf[0] > kPositiveVariance ? std::sqrt(cf[0]) : kFallback;
    const int m = q + 1;
    // the system is m x m: only those entries are cleared, not the largest square's
    Square T;
    std::fill_n(T.begin(), m * m, 0.0);
    for (int step = 1; step <= kMaxNewtonSteps; ++step) {
        bool small = true;
        for (int j = 0; j <= q; ++j) {
            double sum = 0.0;
            for (int i = 0; i + j <= q; ++i) sum += tau[i] * tau[i + j];
            f[j] = sum - cf[j];
            if (std::fabs(f[j]) > kConverged) small = false;
        }
        if (small) break;
        auto tauAt = [&](int i) { return i >= 0 && i <= q ? tau[i] : 0.0; };
        for (int j = 0; j <= q; ++j)
            for (int k = 0; k <= q; ++k) T[k * m + j] = tauAt(j + k) + tauAt(k - j);
        if (!inverted(T.data(), m, nullptr)) {
            if (step == 1) return false;
            break;
        }
        Values next = tau;
        for (int j = 0; j <= q; ++j)
            for (int k = 0; k <= q; ++k) next[j] -= T[k * m + j] * f[k];
        tau = next;
    }
    // Covariances that no real moving average has (lag-one beyond half the
    // variance for one coefficient) send the iteration off to infinity: no estimate.
    for (int j = 0; j <= q; ++j)
        if (!std::isfinite(tau[j])) return false;
    if (tau[0] == 0.0) return false;
    for (int j = 0; j <= q; ++j) theta[j] = -tau[j] / tau[0];
    return true;
}

// The moment equations of ARMA(p, q); shift 1 starts the left-side system
// one lag later (MSBJS2 outside kind 2).
void solve(int kind, int p, int q, const double* v, int nv, double* phi, double* theta, int& fail, int shift) {
    fail = 0;
    const int m = std::max(p, q);
    // The farthest lag the coefficients need: a numerator's last placed one
    // and the left-side system for weights, the filtered covariances else.
    const int reach = kind == MOMENTS_TRANSFER ? std::max(q + p - 1, q - 1) : q + p;
    if (p > kMaxOrder || q > kMaxOrder || reach >= nv) {
        fail = 1;
        return;
    }
    std::fill(phi, phi + p, kFallback);
    std::fill(theta, theta + m + 1, kFallback);

    if (p > 0) {
        Square a;  // p x p, every entry set below
        std::fill_n(a.begin(), p * p, 0.0);
        Values rhs{};
        const int base = q - 1 + shift;
        for (int i = 1; i <= p; ++i) {
            for (int j = 1; j <= p; ++j) a[(j - 1) * p + (i - 1)] = atLag(kind, v, base + i - j);
            rhs[i - 1] = atLag(kind, v, base + i);
        }
        if (!inverted(a.data(), p, rhs.data())) return;
        std::copy(rhs.begin(), rhs.begin() + p, phi);
    }

    if (kind == MOMENTS_TRANSFER) {
        theta[0] = v[0];
        for (int j = 1; j <= std::min(m, nv - 1); ++j) {
            double sum = -v[j];
            for (int k = 1; k <= std::min(j, p); ++k) sum += phi[k - 1] * v[j - k];
            theta[j] = sum;
        }
        return;
    }
    // Autocovariances of the series filtered by 1 - phi(1)B - ... - phi(p)B^p.
    Values filtered{};
    auto weight = [&](int i) { return i == 0 ? -1.0 : phi[i - 1]; };
    for (int j = 0; j <= q; ++j) {
        double sum = 0.0;
        for (int i = 0; i <= p; ++i)
            for (int k = 0; k <= p; ++k) sum += weight(i) * weight(k) * v[std::abs(j + i - k)];
        filtered[j] = sum;
    }
    if (q > 0 && !movingAverage(q, filtered.data(), theta)) fail = 1;
}

// Where each factor's coefficients start in COEF order.
struct Layout {
    std::array<int, MAXFAC + 1> start{};  // start(f), 0-based
    int factors = 0;
    int total = 0;
};

Layout layoutOf(const int* nfac, const int* ncoef) {
    Layout l;
    l.factors = std::min(nfac[0] + nfac[1], MAXFAC);
    for (int f = 1; f <= l.factors; ++f) {
        l.start[f] = l.total;
        l.total += ncoef[f - 1];
    }
    return l;
}

// A solution placed at a factor's positions: phi(1..n), or the right-side
// coefficients (theta(0..n-1) for a numerator, theta(1..n) otherwise).
void place(int kind, bool left, const double* phi, const double* theta, int n, double* est) {
    for (int j = 0; j < n; ++j) est[j] = left ? phi[j] : kind == MOMENTS_TRANSFER ? theta[j] : theta[j + 1];
}

}  // namespace

void MSBJS1(int kind, int p, int q, const double* v, int nv, double* phi, double* theta, int& fail) {
    Routine r("MSBJS1");
    solve(kind, p, q, v, nv, phi, theta, fail, 0);
}

void MSBJS2(int kind, int p, int q, const double* v, int nv, double* phi, double* theta, int& fail) {
    Routine r("MSBJS2");
    solve(kind, p, q, v, nv, phi, theta, fail, kind == MOMENTS_TRANSFER ? 0 : 1);
}

// Preliminary estimates of one operator from moments.
// In: kind, v(1..nv), nfac, ncoef, lags. Out: est (COEF order), fail.
void ESTPSV(int kind, const double* v, int nv, const int* nfac, const int* ncoef, const int* lags, double* est,
            int& fail) {
    Routine r("ESTPSV");
    fail = 0;
    const Layout layout = layoutOf(nfac, ncoef);
    std::array<int, 2> regular{};  // the regular factor of each side, 0 for none
    std::array<double, kMaxValues> phi{};
    std::array<double, kMaxValues + 1> theta{};
    Values gathered{};

    for (int f = 1; f <= layout.factors && fail == 0; ++f) {
        const bool left = f <= nfac[0];
        const int count = ncoef[f - 1];
        const int* factorLags = lags + layout.start[f];
        if (count < 1) continue;
        if (factorLags[0] < 2) {
            if (regular[left ? 0 : 1] != 0) fail = 1;
            regular[left ? 0 : 1] = f;
            continue;
        }
        if (count > kMaxOrder) {
            fail = 1;
            break;
        }
        gathered[0] = v[0];
        for (int j = 1; j <= count && fail == 0; ++j) {
            if (factorLags[j - 1] != j * factorLags[0] || factorLags[j - 1] >= nv) fail = 1;
            else gathered[j] = v[factorLags[j - 1]];
        }
        if (fail != 0) break;
        if (left) MSBJS2(kind, count, 0, gathered.data(), count + 1, phi.data(), theta.data(), fail);
        else MSBJS1(kind, 0, count, gathered.data(), count + 1, phi.data(), theta.data(), fail);
        if (fail == 0) place(kind, left, phi.data(), theta.data(), count, est + layout.start[f]);
    }

    if (fail == 0 && (regular[0] != 0 || regular[1] != 0)) {
        const int p = regular[0] != 0 ? ncoef[regular[0] - 1] : 0;
        const int q = regular[1] != 0 ? ncoef[regular[1] - 1] : 0;
        if (p > 0) MSBJS2(kind, p, q, v, nv, phi.data(), theta.data(), fail);
        else MSBJS1(kind, 0, q, v, nv, phi.data(), theta.data(), fail);
        if (fail == 0 && p > 0) place(kind, true, phi.data(), theta.data(), p, est + layout.start[regular[0]]);
        if (fail == 0 && q > 0) place(kind, false, phi.data(), theta.data(), q, est + layout.start[regular[1]]);
    }
    if (fail != 0) std::fill(est, est + layout.total, kFallback);
}

}  // namespace tamberly
