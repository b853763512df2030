/*
 * Counts leading equal pairs up to the first mismatch or the shorter span's end: 5, 7, 9 against
 * 5, 7, 8 gives 2.
 */
#include "common/forecast/start_up_fits.h"

#include <algorithm>

std::size_t startUpFits(std::span<const double> fitted, std::span<const double> actuals) {
    const std::size_t rows = std::min(fitted.size(), actuals.size());
    std::size_t n = 0;
    while (n < rows && fitted[n] == actuals[n]) ++n;
    return n;
}
