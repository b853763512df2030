// Limits for an output whose shocks grow with its level. A growing series
// kept on its own scale often has innovations that grow with where it is:
// the residuals of the late, high periods are the large ones, and a
// variance pooled over the history leaves the band of the forecasts, made
// at the highest level, too narrow (too wide for a falling series). The
// shocks' variance is taken as s_p^2 fit^(2 p), p 0 (constant), 1/2 (as a
// count's) or 1 (proportional, y = fit (1 + e)), and the residuals' normal
// likelihood chooses among them, as between the additive and multiplicative
// errors of exponential smoothing; a power other than 0 must pass the
// constant variance by the one-sided 5 % likelihood-ratio test. The
// forecasts are unchanged: the shocks of each future period take the spread
// of that period's forecast level, the estimates' error keeps the history's.
#pragma once

#include <vector>

namespace tamberly {

// The factor on each lead's shock variance, leads 1..nf: for the chosen
// power p,
//   sum_j psi(j)^2 fc(h - j)^(2 p) s_p^2 / (sum_j psi(j)^2 s^2),  j = 0..h-1,
// s_p^2 the mean square of res / fit^p over first..last, fit = y - res,
// and s^2 that of res; empty (the pooled variance stands) when no power's
// log likelihood passes the constant variance's by half the 90 % point of
// chi-square(1), a fitted value or forecast is not positive, or no residual
// is left. The chosen power goes to `power` where one is given (0 when the
// pooled variance stands).
std::vector<double> levelSpreadFactors(const double* y, const double* res, int first, int last, const double* psi,
                                       const double* fc, int nf, double* power = nullptr);

// Lead h's factor (h from 1); 1 past the factors given or without any.
double leadSpread(const std::vector<double>& spread, int h);

}  // namespace tamberly
