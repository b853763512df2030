// The estimation error of the model's parameters in the forecasts. By the
// delta method, an error d of the estimates moves the forecast of lead h by
// g(h)'d, g(h) the derivatives of that forecast in the parameters (the
// residuals up to the origin taken again at the moved parameters, so they
// absorb what they can): for a regression on deterministic inputs
// g(h) = x(h), and the variance g(h)' V g(h) is the x' V x of the
// regression's prediction. With V = L L', the error is carried as the
// loadings g(h)' L on independent unit normal factors, which the simulated
// paths draw. The psi weights that carry the future shocks are estimates
// too: psi(j) has the variance p(j)' V p(j), p(j) its derivatives in the
// parameters, and a future shock's share of lead h's variance is
// sigma^2 (psi(j)^2 + p(j)' V p(j)) rather than sigma^2 psi(j)^2. Under
// the other reading of an intervention at the origin
// (intervention_readings.h) every lead moves by m, the weight there: lead
// h's derivatives are g(h) + m', m' those of m, its loadings g(h)' L + m' L.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/forecast/constant_error.h"
#include "engine/forecast/persistence_bias.h"

namespace tamberly {

struct ParameterError {
    std::vector<std::vector<double>> loadings;  // per factor, its loading at each lead 1..nf
    std::vector<double> weights;                // at lead h: p(0)' V p(0) + .. + p(h-1)' V p(h-1)
    std::vector<double> otherMoves;             // per factor, its loading's move under the other reading

    ParameterError() = default;
    // The error of the constant alone: one factor.
    ParameterError(const ConstantError& constant);  // NOLINT(google-explicit-constructor): one error or the other

    // The forecast variance the error brings at lead h (0 beyond the leads).
    double variance(int h) const;
    // The same under the other reading of an intervention at the origin.
    double otherVariance(int h) const;
    // The psi weights' error at lead h, in units of the shocks' variance
    // (0 beyond the leads and where the error is the constant's alone).
    double weightVariance(int h) const;
    // The shifts of lead h of nsim paths into out(0..nsim-1), path i's
    // draw of factor j at draws(j nsim + i): each the sum over the factors
    // that reach lead h of loading times draw, in the order of the factors.
    void shifts(int h, const double* draws, int nsim, double* out) const;
};

// The error of the output's forecasts of leads 1..nf from origin orig,
// from the covariance of the estimates where the model table still holds
// them (parameter_covariance.h), the mean of an AR(1) noise and the psi
// weights' error at the corrected persistence the limits take
// (persistence_bias.h); `constant` otherwise, or where the derivatives do
// not come out finite.
ParameterError parameterError(int orig, int nf, const ConstantError& constant,
                              const std::optional<Persistence>& persistence);

}  // namespace tamberly
