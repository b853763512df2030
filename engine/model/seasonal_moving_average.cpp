// seasonalArAsMovingAverage.
#include "engine/model/seasonal_moving_average.h"

#include <cstddef>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

constexpr double kAddedStart = 0.3;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// One seasonal difference, alone or beside one regular difference.
bool seasonallyDifferenced(int o, int s) {
    const int ndif = MODTAB.NDIF(at(o));
    const int l1 = MODTAB.LDIF(1, at(o)), l2 = MODTAB.LDIF(2, at(o));
    if (ndif == 1) return l1 == s;
    return ndif == 2 && ((l1 == 1 && l2 == s) || (l1 == s && l2 == 1));
}

// The AR factor of the output that is one negative coefficient at lag s; 0 for none.
int negativeSeasonalAr(int o, int s) {
    for (int f = 1; f <= MODTAB.NFAC(1, at(o)); ++f) {
        const int pos = firstPositionOf(o, f);
        if (MODTAB.NCOF(at(f), at(o)) == 1 && MODTAB.LAGS(at(pos), at(o)) == s && MODTAB.COEF(at(pos), at(o)) < 0.0)
            return f;
    }
    return 0;
}

}  // namespace

bool seasonalArAsMovingAverage(int itag) {
    const int o = SER.NSERIE, s = SER.NPER;
    if (s < 2 || !seasonallyDifferenced(o, s)) return false;
    const int f = negativeSeasonalAr(o, s);
    if (f == 0) return false;
    return movingAverageInPlaceOf(f, s, 0.0, itag);
}

bool seasonalMovingAverageAdded(int itag) {
    const int o = SER.NSERIE, s = SER.NPER;
    if (s < 2 || !seasonallyDifferenced(o, s)) return false;
    for (int pos = 1; pos <= coefficientsOf(o); ++pos)
        if (MODTAB.LAGS(at(pos), at(o)) % s == 0) return false;
    return movingAverageInPlaceOf(0, s, kAddedStart, itag);
}

}  // namespace tamberly
