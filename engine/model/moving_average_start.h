// The start-up of a moving-average factor in the conditional residuals.
//
// The estimation takes the shocks before the first residual as 0: for a
// factor (1 - theta B**lag) the residual of the k-th occurrence of a
// position in the lag's cycle is the shock less theta**k times the
// unknown shock before the start, so the residuals' squares exceed the
// shocks' by about sigma**2 theta**(2k) each. At lag 1 that is a residual
// or two; at the period of a monthly series it is a dozen times as much
// (theta 0.8 over nine years: 21 residuals' worth of 95), the price of
// learning the seasonal pattern from nothing, not a worse fit.
//
// Routines: startUpSquares, outputStartUpSquares.
#pragma once

namespace tamberly {

// The expected excess, in units of the shocks' variance, of the squares of
// the conditional residuals first .. first + count - 1 (0 the first
// residual) of the factor (1 - theta B**lag): the sum of theta**(2 (j / lag
// + 1)). 0 for |theta| of 1 or more or a lag below 1.
double startUpSquares(double theta, int lag, int first, int count);

// The same for the last count of the current model's MLP.NRES residuals,
// summed over the output's moving-average factors of one coefficient.
double outputStartUpSquares(int count);

}  // namespace tamberly
