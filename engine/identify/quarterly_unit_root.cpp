// quarterlyUnitRoot, monthlyUnitRoot, quarterlyShiftedLevel, quarterlySeasonsOnWanderingLevel.
#include "engine/identify/quarterly_unit_root.h"

#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/seasonal_strength.h"
#include "engine/identify/unit_root.h"

namespace tamberly {

namespace {

// Period and series count are checked first, so the unit-root test runs only for a lone series of
// that period; with any input series present the answer is false.
bool singleSeriesUnitRoot(int period) {
    return SER.NPER == period && SER.NSERIE == 1 && regularUnitRoot(SER.XVAL.column(SER.NSERIE), SER.NOB);
}

}  // namespace

bool quarterlyUnitRoot() { return singleSeriesUnitRoot(4); }

bool monthlyUnitRoot() { return singleSeriesUnitRoot(12); }

bool quarterlyShiftedLevel() {
    return SER.NPER == 4 && SER.NSERIE == 1 && levelShiftsOnce(SER.XVAL.column(SER.NSERIE), SER.NOB);
}

bool quarterlySeasonsOnWanderingLevel() {
    const double* y = SER.XVAL.column(SER.NSERIE);
    const int n = SER.NOB;
    // Ruling out n <= 4 here keeps the size n - 4 below from being zero or, when negative,
    // wrapping to a huge unsigned count.
    if (SER.NPER != 4 || n <= 4 || !regularUnitRoot(y, n) || seasonalStrength(y, n, 4) <= kStrongSeasonality)
        return false;
    std::vector<double> annual(static_cast<std::size_t>(n - 4));
    // With n = 40 this gives 36 changes, from y[4] - y[0] to y[39] - y[35].
    for (int t = 0; t < n - 4; ++t) annual[static_cast<std::size_t>(t)] = y[t + 4] - y[t];
    return dickeyFullerUnitRoot(annual.data(), n - 4);
}

}  // namespace tamberly
