// levelMayWander, wanderingLevelAdded.
#include "engine/model/wandering_level.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/correlations.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/bjmain.h"
#include "engine/model/interventions.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

constexpr double kStart = 0.7;
constexpr double kOneSided1 = 2.3263478740408408;  // one-sided 1 % point of the normal

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// An AR factor of the output holds a coefficient at lag 1.
bool lagOneAr(int o) {
    const int last = firstPositionOf(o, MODTAB.NFAC(1, at(o)) + 1);
    for (int pos = 1; pos < last; ++pos)
        if (MODTAB.LAGS(at(pos), at(o)) == 1) return true;
    return false;
}

// The sum of the current residuals' autocorrelations at lags 1..s passes
// 2.33 sqrt(s / m).
bool residualsPersist() {
    const int s = SER.NPER, m = MLP.NRES;
    if (s < 2 || m < 4 * s) return false;
    const double* e = SER.XVAL.column(at(RESIDUAL_COLUMN)) + (SER.NOB - m);
    double mean = 0.0, ss = 0.0, var = 0.0;
    SSVAR(e, 1, m, m - 1, mean, ss, var);
    if (IRETC != RC_OK || !(var > 0.0)) return false;
    std::vector<double> r(at(s)), se(at(s));
    SSCCOR(CORR_AUTO, e, e, m, s, mean, var, 0.0, 0.0, r.data(), se.data());
    double sum = 0.0;
    for (double v : r) sum += v;
    return IRETC == RC_OK && sum > kOneSided1 * std::sqrt(static_cast<double>(s) / m);
}

}  // namespace

bool levelMayWander() {
    const int o = SER.NSERIE;
    if (MODTAB.NDIF(at(o)) != 0 || MODTAB.ICONST != 1 || lagOneAr(o)) return false;
    bool shifted = false;
    for (int i = 1; i < o; ++i) {
        const char kind = interventionKindLetter(SER.SERNAM(at(i)));
        if (kind != 'P' && kind != 'L' && kind != 'S') return false;
        shifted = shifted || kind == 'L';
    }
    return shifted || residualsPersist();
}

bool wanderingLevelAdded(int itag) {
    if (!movingAverageInPlaceOf(0, 1, kStart, itag)) return false;
    differenceAll(1);
    MODTAB.ICONST = 0;
    return true;
}

}  // namespace tamberly
