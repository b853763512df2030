// Listings of the final model's weights that the forecasting stage leaves
// beside the forecasts: THETA.RPT (the psi weights of a univariate model)
// and PI.TXT (the model in distributed-lag form).
#pragma once

namespace tamberly {

// THETA.RPT: psi(1..M), one weight per record, M the last weight above
// 1e-6 in magnitude among the first ntot but never fewer than nf.
void writeThetaReport(const double* psi, int ntot, int nf);

// While one stands, THETA.RPT is made fresh at each univariate forecast but
// its weights are not written: those of the last are held and written into
// it when the outermost ends.
// The input models' pass forecasts every series on its own, and each
// listing replaced the one before unread.
class HeldThetaReport {
public:
    HeldThetaReport();
    ~HeldThetaReport();
    HeldThetaReport(const HeldThetaReport&) = delete;
    HeldThetaReport& operator=(const HeldThetaReport&) = delete;
};

// PI.TXT: the inverted weights piwt (columns of ldw rows, one per series,
// the output last) at lags 0..nob-1 with the right-hand side constant; the
// output's column is shown one lag later, so lag 0 holds 0 for it.
void writeWeightListing(const double* piwt, int ldw, int nob, int nserie, double constant);

}  // namespace tamberly
