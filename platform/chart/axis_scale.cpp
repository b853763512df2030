#include "platform/chart/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The smallest 1, 2 or 5 times a power of ten not below `raw`; `raw` itself
// where that would pass the largest double.
double niceStep(double raw) {
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-9)) return std::isfinite(m * power) ? m * power : raw;
    return 10 * power;
}

}  // namespace

std::vector<double> AxisScale::ticks() const {
    std::vector<double> out;
    const int n = static_cast<int>(std::lround(high / step - low / step));
    for (int i = 0; i <= n; ++i) {
        double v = low + i * step;
        if (std::fabs(v) < step * 1e-9) v = 0;  // no "-0" or 1e-17 at zero
        out.push_back(v);
    }
    return out;
}

AxisScale niceScale(double min, double max, int wanted) {
    if (!std::isfinite(min) || !std::isfinite(max) || max < min) min = 0, max = 1;
    if (max == min) {
        const double half = min == 0 ? 1 : std::fabs(min) * 0.05;
        min -= half;
        max += half;
    }
    const int steps = wanted < 1 ? 1 : wanted;
    // Divided before subtracting: the span of -1e308 .. 1e308 is no double.
    const double raw = std::clamp(max / steps - min / steps, std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max());
    const double step = niceStep(raw);
    AxisScale scale;
    scale.step = step;
    scale.low = std::max(std::floor(min / step + 1e-9) * step, -std::numeric_limits<double>::max());
    scale.high = std::min(std::ceil(max / step - 1e-9) * step, std::numeric_limits<double>::max());
    if (scale.high <= scale.low) scale.high = scale.low + step;
    return scale;
}
