// The estimation error of the model constant in the forecasts. An error d
// in the constant moves the forecast of lead h by d x effect(h), with
//   effect(h) = (psi(0) + .. + psi(h-1)) / G,
// psi the output's psi weights and G the sum of the psi weights of the
// stationary part (psi times the differencing), theta(1) / phi(1): the
// residuals up to the origin absorb part of the error, the rest carries on
// through the differencing (a random walk's drift error grows with h).
#pragma once

#include <vector>

namespace tamberly {

struct ConstantError {
    double se = 0;               // standard error of the constant
    std::vector<double> effect;  // effect(h), h = 1..NF; empty without an estimated constant
};

// The output's constant error from its npsi psi weights psi(0..npsi-1), for
// nf leads; none when the model has no estimated constant, its noise sums
// to (nearly) nothing, or the constant's standard error exceeds the
// residual standard deviation sd (a constant that another term of the
// equation duplicates has no error of its own).
ConstantError constantError(const double* psi, int npsi, int nf, double sd);

}  // namespace tamberly
