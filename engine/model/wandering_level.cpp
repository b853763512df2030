// levelMayWander, wanderingLevelAdded, seasonsMayWander, wanderingSeasonsAdded.
#include "engine/model/wandering_level.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/correlations.h"
#include "engine/identify/distributions.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/series_removal.h"
#include "engine/model/bjmain.h"
#include "engine/model/interventions.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/seasonal_moving_average.h"

namespace tamberly {

namespace {

constexpr double kStart = 0.7;
constexpr double kOneSided1 = 2.3263478740408408;  // one-sided 1 % point of the normal
constexpr double kHalvesLevel = 0.01;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// An AR factor of the output holds a coefficient at lag 1.
bool lagOneAr(int o) {
    const int last = firstPositionOf(o, MODTAB.NFAC(1, at(o)) + 1);
    for (int pos = 1; pos < last; ++pos)
        if (MODTAB.LAGS(at(pos), at(o)) == 1) return true;
    return false;
}

// The sum of the current residuals' autocorrelations at lags step,
// 2 step, ..., count step passes 2.33 sqrt(count / m), for m at least four
// times the last lag.
bool residualsPersist(int step, int count) {
    const int last = step * count, m = MLP.NRES;
    if (step < 1 || count < 1 || m < 4 * last) return false;
    const double* e = SER.XVAL.column(at(RESIDUAL_COLUMN)) + (SER.NOB - m);
    double mean = 0.0, ss = 0.0, var = 0.0;
    SSVAR(e, 1, m, m - 1, mean, ss, var);
    if (IRETC != RC_OK || !(var > 0.0)) return false;
    std::vector<double> r(at(last)), se(at(last));
    SSCCOR(CORR_AUTO, e, e, m, last, mean, var, 0.0, 0.0, r.data(), se.data());
    double sum = 0.0;
    for (int k = step; k <= last; k += step) sum += r[at(k - 1)];
    return IRETC == RC_OK && sum > kOneSided1 * std::sqrt(static_cast<double>(count) / m);
}

// The seasons' residual means, each about its half's mean, differ between
// the first and second half of the m residuals by the F test of the
// season-by-half interaction (s - 1 and m - 2 s degrees of freedom) at
// `level`.
bool seasonsDifferByHalf(double level) {
    const int s = SER.NPER, m = MLP.NRES;
    if (s < 2 || m < 4 * s) return false;
    const double* e = SER.XVAL.column(at(RESIDUAL_COLUMN)) + (SER.NOB - m);
    const int half = m / 2;
    // Cell h s + j: half h, season j.
    std::vector<double> sums(at(2 * s)), squares(at(2 * s)), counts(at(2 * s)), halfMean(2);
    for (int k = 0; k < m; ++k) halfMean[k < half ? 0 : 1] += e[k] / (k < half ? half : m - half);
    for (int k = 0; k < m; ++k) {
        const std::size_t c = at((k < half ? 0 : s) + (SER.NOB - m + k) % s);
        const double v = e[k] - halfMean[k < half ? 0 : 1];
        sums[c] += v;
        squares[c] += v * v;
        counts[c] += 1.0;
    }
    double between = 0.0, within = 0.0;
    for (int j = 0; j < s; ++j) {
        const std::size_t a = at(j), b = at(j + s);
        if (counts[a] < 1.0 || counts[b] < 1.0) return false;
        const double d = sums[a] / counts[a] - sums[b] / counts[b];
        between += d * d * counts[a] * counts[b] / (counts[a] + counts[b]);
        within += squares[a] - sums[a] * sums[a] / counts[a] + squares[b] - sums[b] * sums[b] / counts[b];
    }
    const double df1 = s - 1, df2 = m - 2 * s;
    if (!(within > 0.0)) return false;
    return FPROB((between / df1) / (within / df2), df1, df2) < level;
}

bool fixedEffect(int i) { return SER.SERNAM(at(i)).starts_with("FIXED_EFF"); }

// Every input of the output is a detected pulse, shift or seasonal pulse,
// or (where allowed) a fixed effect.
bool interventionsOnly(bool fixedEffects) {
    for (int i = 1; i < SER.NSERIE; ++i) {
        const char kind = interventionKindLetter(SER.SERNAM(at(i)));
        if (kind != 'P' && kind != 'L' && kind != 'S' && !(fixedEffects && fixedEffect(i))) return false;
    }
    return true;
}

}  // namespace

bool levelMayWander() {
    const int o = SER.NSERIE;
    if (MODTAB.NDIF(at(o)) != 0 || MODTAB.ICONST != 1 || lagOneAr(o)) return false;
    if (!interventionsOnly(false)) return false;
    bool shifted = false;
    for (int i = 1; i < o; ++i) shifted = shifted || interventionKindLetter(SER.SERNAM(at(i))) == 'L';
    return shifted || residualsPersist(1, SER.NPER);
}

bool wanderingLevelAdded(int itag) {
    if (!movingAverageInPlaceOf(0, 1, kStart, itag)) return false;
    differenceAll(1);
    MODTAB.ICONST = 0;
    return true;
}

bool seasonsMayWander() {
    const int o = SER.NSERIE, s = SER.NPER;
    if (s < 2 || !interventionsOnly(true)) return false;
    bool dummies = false;
    for (int i = 1; i < o; ++i) dummies = dummies || fixedEffect(i);
    if (!dummies) return false;
    if (MODTAB.NDIF(at(o)) > 1 || (MODTAB.NDIF(at(o)) == 1 && MODTAB.LDIF(1, at(o)) != 1)) return false;
    for (int pos = 1; pos <= coefficientsOf(o); ++pos)
        if (MODTAB.LAGS(at(pos), at(o)) % s == 0) return false;
    return residualsPersist(s, 2) || seasonsDifferByHalf(kHalvesLevel);
}

bool wanderingSeasonsAdded(int itag) {
    for (int i = SER.NSERIE - 1; i >= 1; --i)
        if (fixedEffect(i)) DEZ(i, nullptr, 0, itag);
    return seasonalDifferenceAdded(itag);
}

}  // namespace tamberly
