/*
 * Divides limits by forecasts, reading elements beyond the end of a short vector as 0.
 */
#include "workbench/whatif/moved_limits.h"

#include <cstddef>

namespace {

double at(const std::vector<double>& v, int k) { return k >= 1 && k <= static_cast<int>(v.size()) ? v[static_cast<std::size_t>(k - 1)] : 0.0; }

}  // namespace

std::vector<LimitRatios> limitRatios(const std::vector<double>& engine, int n) {
    std::vector<LimitRatios> ratios;
    // Declared outside the loop so that a zero forecast pushes the previous ratios again.
    LimitRatios r;
    for (int i = 1; i <= n; ++i) {
        if (at(engine, i) != 0) r = {at(engine, n + i) / at(engine, i), at(engine, 2 * n + i) / at(engine, i)};
        ratios.push_back(r);
    }
    return ratios;
}
