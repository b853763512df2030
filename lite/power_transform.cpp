/*
 * Applies a power or its inverse to a whole set in place. Both ways check the values before
 * transforming any, and a refusal is reported through direction, which is otherwise left as the
 * caller set it.
 */
#include "lite/power_transform.h"

#include <cmath>

namespace vxlite {

namespace {
constexpr double NEAR = 0.0001;
}

void LITEXFRM(double* values, int n, double lambda, double& aux, int& direction) {
    // This return comes before the sign check, so with lambda 1 even negative values pass and
    // direction keeps its value.
    if (std::fabs(lambda - 1.0) < NEAR) return;
    aux = 0.0;
    if (direction != 2) {
        for (int k = 0; k < n; ++k) {
            if (values[k] <= 0.0) {
                direction = -1;
                return;
            }
        }
        for (int k = 0; k < n; ++k) values[k] = std::fabs(lambda) < NEAR ? std::log(values[k]) : std::pow(values[k], lambda);
        return;
    }
    if (std::fabs(lambda) <= NEAR) {
        for (int k = 0; k < n; ++k) values[k] = values[k] > 100.0 ? 0.0 : std::exp(values[k]);
        return;
    }
    // A whole power is taken as one, so that 1/(1/3) counts as 3.
    double p = 1.0 / lambda;
    // Wholeness decides whether a negative value can be taken: lambda 0.4 gives p = 2.5, which
    // refuses it.
    const bool whole = std::fabs(p - std::round(p)) < 1e-9;
    if (whole) p = std::round(p);
    for (int k = 0; k < n; ++k) {
        const double v = values[k];
        if ((lambda <= -NEAR && v <= 0.0) || (v < 0.0 && !whole)) {
            values[k] = 0.0;
            direction = -1;
            return;
        }
    }
    // An odd power keeps the sign: lambda 1/3 gives p = 3, and -8 becomes -512. With lambda 0.5, p
    // is 2 and a negative value becomes 0 without a refusal.
    const bool odd = whole && std::fmod(std::fabs(p), 2.0) == 1.0;
    for (int k = 0; k < n; ++k) {
        const double v = values[k];
        values[k] = v >= 0.0 ? std::pow(v, p) : (odd ? -std::pow(-v, p) : 0.0);
    }
}

}  // namespace vxlite
