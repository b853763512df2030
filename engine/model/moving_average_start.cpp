// startUpSquares, outputStartUpSquares.
#include "engine/model/moving_average_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

// Weighs the squares that the zeroed start-up shocks add to the residuals, first for one factor
// and then summed over the output's one-coefficient right-side factors.
double startUpSquares(double theta, int lag, int first, int count) {
    const double theta2 = theta * theta;
    if (lag < 1 || !(theta2 < 1.0)) return 0.0;
    double excess = 0.0;
    // Integer division gives a whole cycle the same power: theta 0.5, lag 2, first 0, count 3 adds
    // 0.25 + 0.25 + 0.0625 = 0.5625.
    for (int j = first; j < first + count; ++j) excess += std::pow(theta2, j / lag + 1);
    return excess;
}

double outputStartUpSquares(int count) {
    const int o = SER.NSERIE, m = MLP.NRES;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    // A count above m is cut to the m residuals there are.
    const int first = std::max(0, m - count);
    double excess = 0.0;
    for (int f = MODTAB.NFAC(1, at(o)) + 1; f <= factorsOf(o); ++f) {
        if (MODTAB.NCOF(at(f), at(o)) != 1) continue;
        const int pos = firstPositionOf(o, f);
        excess += startUpSquares(MODTAB.COEF(at(pos), at(o)), MODTAB.LAGS(at(pos), at(o)), first, m - first);
    }
    return excess;
}

}  // namespace tamberly
