/*
 * Converts a single value between the two scales, taking the logarithm or exponential itself when
 * lambda is practically 0 and passing any other lambda to LITEXFRM.
 */
#include "lite/model_scale.h"

#include <cmath>

#include "lite/power_transform.h"

namespace vxlite {

namespace {
// This is narrower than LITEXFRM's own limit of 0.0001, so a lambda of 0.00005 is still passed on
// and becomes a logarithm there.
constexpr double LOG_LAMBDA = 1e-6;
}

bool toModelScale(double& v, double lambda) {
    if (std::fabs(lambda) < LOG_LAMBDA) {
        if (v <= 0.0) return false;
        v = std::log(v);
        return true;
    }
    double aux = 0.0;
    int direction = 1;
    LITEXFRM(&v, 1, lambda, aux, direction);
    // LITEXFRM signals a refusal only through direction.
    return direction != -1;
}

void toOutputScale(double& v, double lambda) {
    if (std::fabs(lambda) < LOG_LAMBDA) {
        v = std::exp(v);
        return;
    }
    double aux = 0.0;
    int direction = 2;
    LITEXFRM(&v, 1, lambda, aux, direction);
}

}  // namespace vxlite
