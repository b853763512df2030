// MSDATR, powerTransformed, powerUntransformed.
#include "engine/identify/estimation_stage.h"

#include <algorithm>
#include <cmath>

#include "engine/control/trace.h"

namespace tamberly {

namespace {

constexpr double kUnitPower = 1.0E-4;     // a power this close to 1 is no transform
constexpr double kLogPower = 1.0E-4;      // a power this close to 0 is the logarithm
constexpr double kLargestExponent = 100.0;
constexpr double kWholeNumber = 1.0E-9;   // how near 1/lambda must come to a whole number

enum TransformMode : int { TRANSFORM_REFUSED = -1, TRANSFORM_FORWARD = 1, TRANSFORM_INVERSE = 2 };

void inverse(double* x, int n, double lambda, int& mode) {
    if (std::fabs(lambda) <= kLogPower) {
        for (int i = 0; i < n; ++i) x[i] = x[i] > kLargestExponent ? 0.0 : std::exp(x[i]);
        return;
    }
    const double r = 1.0 / lambda;
    const double whole = std::round(r);
    const bool isWhole = std::fabs(r - whole) <= kWholeNumber * std::max(1.0, std::fabs(r));
    for (int i = 0; i < n; ++i)
        if ((x[i] <= 0.0 && lambda <= -kLogPower) || (x[i] < 0.0 && !isWhole)) {
            x[i] = 0.0;
            mode = TRANSFORM_REFUSED;
            return;
        }
    const bool odd = isWhole && std::fmod(std::fabs(whole), 2.0) == 1.0;
    for (int i = 0; i < n; ++i) {
        if (x[i] >= 0.0) x[i] = std::pow(x[i], isWhole ? whole : r);
        else x[i] = odd ? -std::pow(-x[i], whole) : 0.0;
    }
}

}  // namespace

bool powerTransformed(double* x, int n, double lambda) {
    if (std::fabs(lambda - 1.0) < kUnitPower) return true;
    for (int i = 0; i < n; ++i)
        if (x[i] <= 0.0) return false;
    const bool logarithm = std::fabs(lambda) < kLogPower;
    for (int i = 0; i < n; ++i) x[i] = logarithm ? std::log(x[i]) : std::pow(x[i], lambda);
    return true;
}

bool powerUntransformed(double* x, int n, double lambda) {
    if (std::fabs(lambda - 1.0) < kUnitPower) return true;
    int mode = TRANSFORM_INVERSE;
    inverse(x, n, lambda, mode);
    return mode != TRANSFORM_REFUSED;
}

// Power transform of x(1..n) in place.
// In: n, lambda, mode (1 forward, 2 inverse). Out: x, companion, mode (-1 when refused).
void MSDATR(double* x, int n, double lambda, double& companion, int& mode) {
    Routine r("MSDATR");
    if (std::fabs(lambda - 1.0) < kUnitPower) return;
    companion = 0.0;
    if (mode == TRANSFORM_FORWARD && !powerTransformed(x, n, lambda)) mode = TRANSFORM_REFUSED;
    else if (mode == TRANSFORM_INVERSE) inverse(x, n, lambda, mode);
}

}  // namespace tamberly
