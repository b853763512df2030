// The degrees of freedom the detected interventions take from the residual
// variance. Each was chosen as the best of the positions its search tried:
// where it has no effect of its own, the sum of squares it removes is the
// largest of those positions' chi-square(1) statistics, not one degree of
// freedom's worth, and the residual variance over n - k leaves the limits
// too narrow. Charging the k interventions the expected sum of the k
// largest of n chi-square(1) variables keeps the variance unbiased on a
// series whose interventions the search found by chance; a real effect is
// charged more than it took, so its limits err on the wide side. The
// coefficients of the output's noise model were found the same way, each at
// the lag whose residual autocorrelation stood out among the lags the
// sufficiency stage examines, and take that search's share too.
#pragma once

namespace tamberly {

// The expected sum of the k largest of n independent chi-square(1)
// variables (0 <= k <= n); k itself would be the charge without the search.
double expectedLargestChiSquares(int k, int n);

// The parameters the residual variance of the current equation is charged
// from n residuals: the model's count, each detected intervention (an "I~"
// input) taking its search's share of the n periods instead of one, the
// output's AR and MA coefficients their share of the examined lags.
double chargedParameters(int n);

}  // namespace tamberly
