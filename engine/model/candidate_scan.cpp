/*
 * Scores the onsets of an intervention by S, the regressor's centred sum of squares, and U, its
 * cross product with the centred residuals, giving the weight U/S and the reduction U^2/S.
 * setResponse must run first, since setResiduals takes length, shape, period and weights from it;
 * the response can stay while new residuals are set. score then combines the stored sums in
 * constant time, while exactScore goes back to the caller's arrays term by term. Those arrays are
 * held as pointers, so they must outlive the scoring calls.
 */
#include "engine/model/candidate_scan.h"

#include <algorithm>
#include <cmath>

namespace tamberly {

void CandidateScan::setResponse(RegressorShape shape, int s, const double* c, const double* weights, int n) {
    shape_ = shape;
    s_ = std::max(s, 1);
    c_ = c;
    w_ = weights;
    n_ = n;
    // Stays -1 when the weights are all zero; the filter loop in setResiduals then adds no term
    // and leaves zero cross products.
    lastWeight_ = -1;
    if (weights)
        for (int j = n - 1; j >= 0 && lastWeight_ < 0; --j)
            if (weights[j] != 0.0) lastWeight_ = j;
    // Running mean and squared deviations (Welford), steady even when the
    // response is nearly constant.
    const auto size = static_cast<std::size_t>(n) + 1;
    sum_.assign(size, 0.0);
    mean_.assign(size, 0.0);
    spread_.assign(size, 0.0);
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double x = c[k - 1];
        sum_[i] = sum_[i - 1] + x;
        const double delta = x - mean_[i - 1];
        mean_[i] = mean_[i - 1] + delta / k;
        spread_[i] = spread_[i - 1] + delta * (x - mean_[i]);
    }
}

void CandidateScan::setResiduals(const double* e, double mean) {
    e_ = e;
    ebar_ = mean;
    // Slot n + 1 stays zero, so the suffix sum at t = n has a neighbour to read.
    const auto size = static_cast<std::size_t>(n_) + 2;
    tail_.assign(size, 0.0);
    centred_.assign(size, 0.0);
    for (int t = n_; t >= 1; --t) {
        const auto i = static_cast<std::size_t>(t);
        centred_[i] = e[t - 1] - mean;
        tail_[i] = tail_[i + 1] + centred_[i];
    }
    // The raw response's cross products: the pulse meets one residual, the
    // step all from t on, the seasonal pulse every s-th less their mean.
    std::vector<double> raw(size, 0.0), strided(size + static_cast<std::size_t>(s_), 0.0);
    for (int t = n_; t >= 1; --t) {
        const auto i = static_cast<std::size_t>(t);
        strided[i] = centred_[i] + strided[i + static_cast<std::size_t>(s_)];
        switch (shape_) {
            case RegressorShape::Pulse: raw[i] = centred_[i]; break;
            case RegressorShape::Step: raw[i] = tail_[i]; break;
            case RegressorShape::SeasonalPulse: raw[i] = strided[i] - tail_[i] / s_; break;
        }
    }
    if (!w_) {
        cross_ = std::move(raw);
        return;
    }
    // Filtered: c = w * raw, so its cross product at t is sum_l w(l) raw(t + l).
    cross_.assign(size, 0.0);
    for (int t = 1; t <= n_; ++t) {
        double v = 0.0;
        for (int l = 0, lmax = std::min(lastWeight_, n_ - t); l <= lmax; ++l)
            v += w_[l] * raw[static_cast<std::size_t>(t + l)];
        cross_[static_cast<std::size_t>(t)] = v;
    }
}

double CandidateScan::score(int t, bool level, bool firstTermOnly, double& coef) const {
    const int k = n_ - t + 1;
    const auto kk = static_cast<std::size_t>(k);
    const auto tt = static_cast<std::size_t>(t);
    // The divisor is n, not k, even when the regressor is taken over its own terms.
    const double m = sum_[kk] / n_;
    double s = 0.0, u = 0.0;
    if (firstTermOnly) {
        const double x = c_[0] - m;
        s = x * x;
        u = x * centred_[tt];
    } else {
        const double shift = mean_[kk] - m;
        // Squares about m follow from squares about the terms' own mean. With n = 4, c all 1 and t
        // = 3: k = 2, m = 0.5, spread 0, shift 0.5, so s = 0.5; level adds the two zeros before t,
        // 2 * 0.25, giving 1.
        s = spread_[kk] + k * shift * shift;
        if (level) {
            s += (t - 1) * m * m;
            u = cross_[tt] - m * tail_[1];
        } else {
            u = cross_[tt] - m * tail_[tt];
        }
    }
    // A step at t = 1 is constant over the n residuals, so S is 0; it gets weight and score 0
    // instead of a division by zero.
    if (std::abs(s) <= 0.0) {
        coef = 0.0;
        return 0.0;
    }
    coef = u / s;
    return std::abs(coef * u);
}

double CandidateScan::exactScore(int t, bool level, bool firstTermOnly, double& coef) const {
    const int k = n_ - t + 1;
    double sum = 0.0;
    for (int j = 0; j < k; ++j) sum += c_[j];
    const double m = sum / n_;
    double s = 0.0, u = 0.0;
    if (level) {
        for (int i = 1; i <= n_; ++i) {
            const double x = (i >= t ? c_[i - t] : 0.0) - m;
            s += x * x;
            u += x * (e_[i - 1] - ebar_);
        }
    } else {
        for (int j = 0, pairs = firstTermOnly ? 1 : k; j < pairs; ++j) {
            const double x = c_[j] - m;
            s += x * x;
            u += x * (e_[t - 1 + j] - ebar_);
        }
    }
    if (std::abs(s) <= 0.0) {
        coef = 0.0;
        return 0.0;
    }
    coef = u / s;
    return std::abs(coef * u);
}

}  // namespace tamberly
