// Limits of forecasts adjusted by hand: each limit keeps the ratio to its
// forecast that the engine's limit had.
#pragma once

#include <vector>

struct LimitRatios {
    double lower = 0;
    double upper = 0;
};

// The ratios of the n forecasts of `engine` (forecasts 1..n, lower limits
// n+1..2n, upper limits 2n+1..3n, zero-based in the vector). A forecast of 0
// has none and keeps the ratios of the period before (0 for the first).
std::vector<LimitRatios> limitRatios(const std::vector<double>& engine, int n);

