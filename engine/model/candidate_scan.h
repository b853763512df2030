// The scores of every onset of one intervention kind in one pass over the
// residuals: the reduction U^2/S of the residual sum of squares by the
// kind's regressor, centred over the n residuals, and its weight U/S.
//
// The regressor at onset t is the kind's response c(0..n-t) from t on; the
// sums over it come from prefix sums of c, and its cross products with the
// residuals from suffix sums of the residuals, taken through the filter's
// weights up to their last non-zero one. So a scan costs n times the
// weights' length instead of n squared.
#pragma once

#include <vector>

namespace tamberly {

enum class RegressorShape { Pulse, Step, SeasonalPulse };

class CandidateScan {
public:
    // c(0..n-1): the kind's response, the raw one of `shape` with period s
    // passed through the weights w(0..n-1) when weights is not null.
    void setResponse(RegressorShape shape, int s, const double* c, const double* weights, int n);
    // The residuals e(1..n) at e[0..n-1] and their mean.
    void setResiduals(const double* e, double mean);
    // Score of onset t (1..n) and its weight: `level` centres the regressor
    // over all n residuals, zero before t; otherwise over its own terms from
    // t on; `firstTermOnly` keeps the term at t alone.
    double score(int t, bool level, bool firstTermOnly, double& coef) const;
    // The same score summed term by term, to the last bit as the search
    // reports it: the scan's scores choose, these decide and are kept.
    double exactScore(int t, bool level, bool firstTermOnly, double& coef) const;

private:
    RegressorShape shape_ = RegressorShape::Pulse;
    int s_ = 1, n_ = 0, lastWeight_ = -1;
    const double* c_ = nullptr;
    const double* w_ = nullptr;
    const double* e_ = nullptr;
    double ebar_ = 0.0;
    std::vector<double> sum_, mean_, spread_;  // c's prefix sums, means and squared deviations from them
    std::vector<double> centred_, tail_, cross_; // centred residuals, their suffix sums, cross products at each onset
};

}  // namespace tamberly
