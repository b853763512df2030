// IDUDIF, MSDIFF.
#include "engine/identify/differencing.h"

#include <algorithm>
#include <cmath>

#include "engine/control/trace.h"
#include "engine/control/triggers.h"

namespace tamberly {

namespace {

// Thresholds kept at single precision, widened.
const double kRegularBase = static_cast<double>(0.85f);
const double kGradeStep = static_cast<double>(0.01f);
const double kSeasonalGap = static_cast<double>(0.15f);
const double kDecay = static_cast<double>(0.9f);
const double kRegularPacf = static_cast<double>(0.85f);
const double kStrongLag = static_cast<double>(0.8f);
constexpr double kShortSeriesR1 = 0.78;
// The first autocorrelation of a random walk of n values lies about
// 5.7 / n below 1 in its median (0.61 at 14 values, 0.72 at 20: simulated).
constexpr double kWalkR1Gap = 5.7;
constexpr double kPartialHigh = 0.5;
constexpr int kShortSeries = 40;
constexpr int kGradeObservations = 50;
constexpr int kGradeLags = 8;
constexpr int kMonthly = 12;
constexpr int kHourly = 168;
constexpr int kDayOfHours = 24;

// Sample-size grade: 1 below 51 observations ... 8 from 351 on; the
// longer the series, the closer to 1 the first autocorrelation must come.
int grade(int nlags, int nob) {
    int m = 0;
    for (int i = 1; i <= std::min(nlags, kGradeLags); ++i)
        if (kGradeObservations * (i - 1) < nob) ++m;
    return m;
}

double regularBound(int m) { return kRegularBase + m * kGradeStep; }

// The first autocorrelation above which a short series is differenced at
// once. A fixed 0.78 left most random walks of 14 to 25 values in levels,
// whose forecasts then went back to the mean; until a regular difference is
// present the bound is the walk's median r1 at that length, when lower.
double shortSeriesBound(int nob, int ndif, const int* ldif) {
    if (std::count(ldif, ldif + ndif, 1) > 0) return kShortSeriesR1;
    return std::min(kShortSeriesR1, 1.0 - kWalkR1Gap / nob);
}

void appendFactor(int& ndif, int* ldif, int lag) {
    ++ndif;
    ldif[ndif - 1] = lag;
}

// The lag of the factor the autocorrelations (or the unit-root tests) ask
// for, 0 for none. A seasonal difference that finds no factor of its lag
// present replaces the factors present (ndif becomes 0).
int chosenLag(int L, double crit, int nlags, const double* acf, const double* se, const double* pacf, int& ndif,
              const int* ldif, int nob, bool unitRoot, bool shiftedLevel) {
    auto r = [&](int k) { return acf[k - 1]; };

    const int m = grade(nlags, nob);
    const double c = regularBound(m);
    const double e = seasonalBound(nlags, nob);

    // Regular difference: autocorrelations near 1 that do not die out.
    bool regular = false;
    if (r(1) > c) {
        bool decays = false;
        for (int i = 2; i <= m; ++i)
            if (r(i) < kDecay * r(i - 1) * r(i - 1)) decays = true;
        if (!decays) {
            if (!(se[0] > 0.0)) return 0;
            regular = pacf[0] > kRegularPacf;
        }
    }
    // The bound on r1 misses many wandering series of a few hundred values
    // (r1 is biased well below 1 there); the tests on the series do not.
    // Tested before the seasonal lag: a wandering series is correlated at
    // every lag, the seasonal one too.
    regular = regular || unitRoot;
    // So is a stationary series whose level shifts once, at every lag; it
    // takes no difference, and the intervention search finds the shift.
    if (regular) return shiftedLevel ? 0 : 1;

    // Seasonal difference: significant, high and persistent at lag L.
    if (L == 1 || L > nlags || !(se[L - 1] > 0.0)) return 0;
    const double q = std::fabs(r(L) / se[L - 1]);
    if (q < crit || r(L) < e) return 0;
    if (2 * L <= nlags && kDecay * r(L) * r(L) > r(2 * L)) return 0;
    if (ndif > 0) {
        const int present = static_cast<int>(std::count(ldif, ldif + ndif, L));
        if ((L < kMonthly && present == 1) || (L >= kMonthly && present == 2)) return 0;
        if (present == 0) ndif = 0;
    }
    return L;
}

}  // namespace

double seasonalBound(int nlags, int nob) { return regularBound(grade(nlags, nob)) - kSeasonalGap; }

// IDUDIF: one differencing decision; see the header for the arguments.
void IDUDIF(int nper, double crit, int nlags, const double* acf, const double* se, const double* pacf, int maxd,
            int& ndif, int* ldif, int& idif, int nob, bool unitRoot, bool shiftedLevel) {
    Routine rt("IDUDIF");
    auto r = [&](int k) { return acf[k - 1]; };
    auto p = [&](int k) { return pacf[k - 1]; };
    const int L = TRG.ITRIGGER(TRIG_NOSEASAR) == 1 ? 1 : nper;
    idif = 0;
    if (nlags == 1) return;

    // A short series that starts near 1 is differenced at once.
    if (nob <= kShortSeries && r(1) > shortSeriesBound(nob, ndif, ldif)) {
        if (ndif < maxd) appendFactor(ndif, ldif, 1);
        idif = 1;
        return;
    }

    idif = chosenLag(L, crit, nlags, acf, se, pacf, ndif, ldif, nob, unitRoot, shiftedLevel);
    if (idif == 0) return;
    if (ndif >= maxd) {
        idif = 0;
        return;
    }
    // A strong lag-3 structure of monthly data (quarterly pattern), or a
    // daily one of hourly data, takes the place of the chosen lag.
    if (L == kMonthly && std::fabs(r(3)) > kStrongLag && std::fabs(p(3)) > kPartialHigh) idif = 3;
    if (nlags >= kDayOfHours && L == kHourly && std::fabs(r(kDayOfHours)) > kStrongLag &&
        std::fabs(p(kDayOfHours)) > kPartialHigh)
        idif = kDayOfHours;
    appendFactor(ndif, ldif, idif);
}

// MSDIFF: differencing in place of the copy; see the header.
void MSDIFF(const double* x, int n, int nd, const int* lags, double* y, int& m) {
    if (y != x) std::copy(x, x + std::max(n, 0), y);
    m = n;
    for (int k = 0; k < nd; ++k) {
        const int d = lags[k];
        m -= d;
        if (m <= 0) continue;
        for (int t = 0; t < m; ++t) y[t] = y[t + d] - y[t];
    }
}

}  // namespace tamberly
