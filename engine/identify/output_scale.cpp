#include "engine/identify/output_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr double kUnitPower = 1.0E-4;  // as MSDATR: a power this close to 1 is no transform
constexpr double kLogPower = 1.0E-4;   // and this close to 0 the logarithm

double observation(int series, int t) { return SER.ZRAW(static_cast<std::size_t>((series - 1) * SER.NOB + t)); }

// The power series i is modelled in, 1 when one of its values rules the transform out.
double modelledPower(int series) {
    const double lambda = MODTAB.XLAM(static_cast<std::size_t>(series));
    if (std::fabs(lambda - 1.0) < kUnitPower) return 1.0;
    for (int t = 1; t <= SER.NOB; ++t)
        if (observation(series, t) <= 0.0) return 1.0;
    return lambda;
}

double modelled(double y, double lambda) {
    if (lambda == 1.0) return y;
    return std::fabs(lambda) < kLogPower ? std::log(y) : std::pow(y, lambda);
}

}  // namespace

double outputSpread() {
    const int out = SER.NSERIE, n = SER.NOB;
    if (n < 2) return 1.0;
    const double lambda = modelledPower(out);
    double sum = 0.0;
    for (int t = 1; t <= n; ++t) sum += modelled(observation(out, t), lambda);
    const double mean = sum / n;
    double squares = 0.0;
    for (int t = 1; t <= n; ++t) squares += std::pow(modelled(observation(out, t), lambda) - mean, 2);
    const double spread = std::sqrt(squares / (n - 1));
    return spread > 0.0 && std::isfinite(spread) ? spread : 1.0;
}

double coefficientScale(int input) {
    const double lambda = modelledPower(input);
    double largest = 0.0;
    for (int t = 1; t <= SER.NOB; ++t) largest = std::max(largest, std::fabs(modelled(observation(input, t), lambda)));
    const double spread = outputSpread();
    return largest > 0.0 && std::isfinite(largest) ? spread / largest : spread;
}

}  // namespace tamberly
