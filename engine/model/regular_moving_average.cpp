// movingAverageStandIn, negativeArAsMovingAverage, lagOneMovingAverage,
// lagOneAutoregression.
#include "engine/model/regular_moving_average.h"

#include <cstddef>
#include <optional>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

constexpr double kWhiteStart = 0.5;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Factor f of the output is an MA factor at multiples of the period only.
bool seasonalMovingAverage(int o, int f) {
    if (SER.NPER < 2 || f <= MODTAB.NFAC(1, at(o))) return false;
    const int first = firstPositionOf(o, f);
    for (int k = 0; k < MODTAB.NCOF(at(f), at(o)); ++k)
        if (MODTAB.LAGS(at(first + k), at(o)) % SER.NPER != 0) return false;
    return true;
}

// Factor f of the output is an AR factor at lags short of the period with
// every coefficient negative.
bool negativeShortAr(int o, int f) {
    if (f > MODTAB.NFAC(1, at(o))) return false;
    const int first = firstPositionOf(o, f);
    for (int k = 0; k < MODTAB.NCOF(at(f), at(o)); ++k) {
        const int pos = first + k;
        if (MODTAB.COEF(at(pos), at(o)) >= 0.0 || (SER.NPER > 1 && MODTAB.LAGS(at(pos), at(o)) >= SER.NPER))
            return false;
    }
    return true;
}

// Twice at lag 1, nothing else; the noise white (0) or one negative short AR (1).
std::optional<int> twiceDifferencedStandIn(int o) {
    if (MODTAB.NFAC(2, at(o)) != 0 || MODTAB.NFAC(1, at(o)) > 1) return std::nullopt;
    if (MODTAB.NFAC(1, at(o)) == 0) return 0;
    if (negativeShortAr(o, 1)) return 1;
    return std::nullopt;
}

// AR factor g of the output is the twin of factor f: both one coefficient
// at the same lag. The sufficiency stage adds one when the residuals ask
// for more at a lag the noise model holds; the two coefficients cannot be
// told apart (their estimates equal, their standard errors without bound).
bool twinFactor(int o, int f, int g) {
    if (g > MODTAB.NFAC(1, at(o)) || MODTAB.NCOF(at(f), at(o)) != 1 || MODTAB.NCOF(at(g), at(o)) != 1) return false;
    return MODTAB.LAGS(at(firstPositionOf(o, f)), at(o)) == MODTAB.LAGS(at(firstPositionOf(o, g)), at(o));
}

// Once at lag 1 (and at most once at the period): beside seasonal MA
// factors, one negative short AR, or twins of one.
std::optional<int> onceDifferencedStandIn(int o) {
    if (MODTAB.NDIF(at(o)) > 2) return std::nullopt;
    for (int k = 1; k <= MODTAB.NDIF(at(o)); ++k) {
        const int lag = MODTAB.LDIF(at(k), at(o));
        if (lag != 1 && (SER.NPER < 2 || lag != SER.NPER)) return std::nullopt;
    }
    std::optional<int> found;
    for (int f = 1; f <= factorsOf(o); ++f) {
        if (seasonalMovingAverage(o, f)) continue;
        if (!negativeShortAr(o, f) || (found && !twinFactor(o, *found, f))) return std::nullopt;
        if (!found) found = f;
    }
    return found;
}

// The output's AR factor the MA(1) takes the place of (0: the noise is
// white and the MA is added); none outside the two forms.
std::optional<int> standInFactor() {
    const int o = SER.NSERIE;
    const int regular = regularDifferences();
    if (regular == 2 && MODTAB.NDIF(at(o)) == 2) return twiceDifferencedStandIn(o);
    if (regular == 1) return onceDifferencedStandIn(o);
    return std::nullopt;
}

// The output's factor of one coefficient at `lag` among factors first..last.
LagOneTerm oneTermAt(int lag, int first, int last) {
    const int o = SER.NSERIE;
    for (int f = first; f <= last; ++f) {
        const int pos = firstPositionOf(o, f);
        if (MODTAB.NCOF(at(f), at(o)) == 1 && MODTAB.LAGS(at(pos), at(o)) == lag)
            return {MODTAB.COEF(at(pos), at(o)), MODTAB.COEFSE(at(pos), at(o))};
    }
    return {};
}

}  // namespace

bool movingAverageStandIn() { return standInFactor().has_value(); }

bool negativeArAsMovingAverage(int itag) {
    const std::optional<int> f = standInFactor();
    if (!f) return false;
    const int o = SER.NSERIE;
    for (int g = MODTAB.NFAC(1, at(o)); g > *f; --g)
        if (twinFactor(o, *f, g)) stepdownSeries(STEPDOWN_TOTAL, o, g, 0, itag);
    return movingAverageInPlaceOf(*f, 1, kWhiteStart, itag);
}

LagOneTerm movingAverageAt(int lag) {
    const int o = SER.NSERIE;
    return oneTermAt(lag, MODTAB.NFAC(1, at(o)) + 1, factorsOf(o));
}

LagOneTerm lagOneMovingAverage() { return movingAverageAt(1); }

LagOneTerm lagOneAutoregression() { return oneTermAt(1, 1, MODTAB.NFAC(1, at(SER.NSERIE))); }

}  // namespace tamberly
