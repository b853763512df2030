// seasonalArAsMovingAverage, seasonalArAsDifference, seasonalDifferenceAdded,
// fadingSeasonalAr, nearUnitArAsDifference, yearlyChangePersistenceAdded,
// seasonalMovingAverageFits, yearlyChangePersistenceFits.
#include "engine/model/seasonal_moving_average.h"

#include <cstddef>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/parameter_budget.h"
#include "engine/model/stage_access.h"

namespace tamberly {

namespace {

// Rewrites the output's noise model where a seasonal AR, a seasonal MA and a seasonal difference
// can stand in for one another, and where an AR at lag 1 is missing or close to 1. Each edit
// checks the differencing and the terms present, gives false or 0 when the form does not match,
// and otherwise changes the model tables and leaves the estimation to its caller. A period below 2
// is ruled out before the helpers run, because they take lags modulo s.
constexpr double kAddedStart = 0.3;
constexpr double kPersistenceStart = 0.3;
constexpr double kDifferencedStart = 0.5;
constexpr double kUnitRootTau = -1.94;  // Dickey-Fuller 5 % point without a constant

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// One seasonal difference, alone or beside one regular difference.
bool seasonallyDifferenced(int o, int s) {
    // With s = 12 the lags {12}, {1, 12} and {12, 1} pass; {12, 12}, {1, 1} and any set of three
    // fail.
    const int ndif = MODTAB.NDIF(at(o));
    const int l1 = MODTAB.LDIF(1, at(o)), l2 = MODTAB.LDIF(2, at(o));
    if (ndif == 1) return l1 == s;
    return ndif == 2 && ((l1 == 1 && l2 == s) || (l1 == s && l2 == 1));
}

bool differencedAt(int o, int s) {
    for (int k = 1; k <= MODTAB.NDIF(at(o)); ++k)
        if (MODTAB.LDIF(at(k), at(o)) % s == 0) return true;
    return false;
}

// The AR factor of the output that is one coefficient at lag s of the sign
// asked for; 0 for none.
int seasonalAr(int o, int s, bool negative) {
    // A coefficient of exactly 0 matches neither sign. The first matching factor is the one
    // returned.
    for (int f = 1; f <= MODTAB.NFAC(1, at(o)); ++f) {
        const int pos = firstPositionOf(o, f);
        const double c = MODTAB.COEF(at(pos), at(o));
        if (MODTAB.NCOF(at(f), at(o)) == 1 && MODTAB.LAGS(at(pos), at(o)) == s && (negative ? c < 0.0 : c > 0.0))
            return f;
    }
    return 0;
}

int seasonalTerms(int o, int s) {
    // Counts over AR and MA factors alike, and multiples too: with s = 12, terms at lags 1, 12 and
    // 24 give 2.
    int n = 0;
    for (int pos = 1; pos <= coefficientsOf(o); ++pos)
        if (MODTAB.LAGS(at(pos), at(o)) % s == 0) ++n;
    return n;
}

}  // namespace

bool seasonalArAsMovingAverage(int itag) {
    const int o = SER.NSERIE, s = SER.NPER;
    if (s < 2 || !seasonallyDifferenced(o, s)) return false;
    const int f = seasonalAr(o, s, true);
    if (f == 0) return false;
    return movingAverageInPlaceOf(f, s, 0.0, itag);
}

bool seasonalArAsDifference(int itag) {
    const int o = SER.NSERIE, s = SER.NPER;
    if (s < 2 || differencedAt(o, s) || MODTAB.NDIF(at(o)) >= MAXDIF || seasonalTerms(o, s) != 1) return false;
    if (MODTAB.ICONST == 1 && MODTAB.NDIF(at(o)) > 0) return false;
    const int f = seasonalAr(o, s, false);
    if (f == 0) return false;
    // The copy has to be taken before the stepdown deletes the AR factor; it is what restore puts
    // back when the MA factor is refused.
    const SeriesFactors before(o);
    stepdownSeries(STEPDOWN_TOTAL, o, f, 0, itag);
    if (!movingAverageInPlaceOf(0, s, kDifferencedStart, itag)) {
        before.restore();
        return false;
    }
    // Differencing waits until the MA factor is in, so the failure path above has only the factors
    // to put back.
    differenceAll(s);
    MODTAB.ICONST = 0;
    return true;
}

bool seasonalDifferenceAdded(int itag) {
    const int o = SER.NSERIE, s = SER.NPER;
    if (s < 2 || differencedAt(o, s) || MODTAB.NDIF(at(o)) >= MAXDIF || seasonalTerms(o, s) != 0) return false;
    if (!movingAverageInPlaceOf(0, s, kDifferencedStart, itag)) return false;
    differenceAll(s);
    MODTAB.ICONST = 0;
    return true;
}

bool fadingSeasonalAr() {
    const int o = SER.NSERIE, s = SER.NPER;
    const int f = s < 2 ? 0 : seasonalAr(o, s, false);
    return f != 0 && MODTAB.COEF(at(firstPositionOf(o, f)), at(o)) < 1.0;
}

bool nearUnitArAsDifference(int itag) {
    const int o = SER.NSERIE, s = SER.NPER;
    if (s < 2 || MODTAB.NDIF(at(o)) != 1 || MODTAB.LDIF(1, at(o)) != s || MODTAB.ICONST == 1) return false;
    for (int f = 1; f <= MODTAB.NFAC(1, at(o)); ++f) {
        const int pos = firstPositionOf(o, f);
        const double c = MODTAB.COEF(at(pos), at(o)), se = MODTAB.COEFSE(at(pos), at(o));
        if (MODTAB.NCOF(at(f), at(o)) != 1 || MODTAB.LAGS(at(pos), at(o)) != 1 || se <= 0.0) continue;
        // At or below -1.94 the coefficient is distinct from 1 and the AR stays. With an error of
        // 0.06, 0.9 gives -1.67 and becomes a difference, while 0.8 gives -3.33 and is kept. A
        // coefficient above 1 gives a positive value and is differenced too.
        if ((c - 1.0) / se <= kUnitRootTau) return false;
        stepdownSeries(STEPDOWN_TOTAL, o, f, 0, itag);
        differenceAll(1);
        return true;
    }
    return false;
}

bool yearlyChangePersistenceFits() {
    const int o = SER.NSERIE, s = SER.NPER;
    if (s < 2 || MODTAB.NDIF(at(o)) != 1 || MODTAB.LDIF(1, at(o)) != s || MODTAB.ICONST != 0) return false;
    // Any term at lag 1 rules the addition out, whether AR or MA, alone or inside a longer factor.
    for (int pos = 1; pos <= coefficientsOf(o); ++pos)
        if (MODTAB.LAGS(at(pos), at(o)) == 1) return false;
    return true;
}

int yearlyChangePersistenceAdded(int itag) {
    if (!yearlyChangePersistenceFits()) return 0;
    // The count must be below the budget, since one parameter is about to join. stage::parameters
    // also stores the count in MODTAB.NPMOD, even when nothing is added.
    if (stage::parameters(itag) >= parameterBudget()) return 0;
    return autoregressionAdded(1, kPersistenceStart, itag);
}

bool seasonalMovingAverageFits() {
    const int o = SER.NSERIE, s = SER.NPER;
    return s >= 2 && seasonallyDifferenced(o, s) && seasonalTerms(o, s) == 0;
}

bool seasonalMovingAverageAdded(int itag) {
    return seasonalMovingAverageFits() && movingAverageInPlaceOf(0, SER.NPER, kAddedStart, itag);
}

}  // namespace tamberly
