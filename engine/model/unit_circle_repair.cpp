// The output's factors moved off and outside the unit circle.
#include "engine/model/unit_circle_repair.h"

#include <cmath>
#include <complex>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/file_services.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/operator_roots.h"
#include "engine/model/detection_fit.h"
#include "engine/model/model_edits.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

constexpr double kOnCircle = 1.0e-4;       // a root within this of modulus 1 lies on the circle
constexpr double kNoCoefficient = 1.0e-10;  // a smaller coefficient of a rebuilt factor is no term
constexpr int kConversions = 3;             // repairs before a flagged factor simply goes
constexpr int kMostDifferences = 2;
constexpr double kDriftStart = 0.05;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int output() { return SER.NSERIE; }

FactorRoots rootsOf(int f) {
    const auto o = at(output());
    const int first = firstPositionOf(output(), f);
    return factorRoots(MODTAB.NCOF(at(f), o), &MODTAB.LAGS(at(first), o), &MODTAB.COEF(at(first), o));
}

bool flagged(const FactorRoots& r) { return smallestModulus(r) <= 1.0 + kOnCircle; }

void removeFactor(int f, int tag) { stepdownSeries(STEPDOWN_TOTAL, output(), f, 0, tag); }

// The output differenced once at lag 1 with its constant: a drift model.
bool drifting() { return MODTAB.ICONST == 1 && regularDifferences() == 1; }

// True when factor f of the output holds a coefficient at lag.
bool holds(int f, int lag) {
    const auto o = at(output());
    const int first = firstPositionOf(output(), f);
    for (int p = first; p < first + MODTAB.NCOF(at(f), o); ++p)
        if (MODTAB.LAGS(at(p), o) == lag) return true;
    return false;
}

// Factor f takes the coefficients of q (in u = B^step), with a term at
// every lag q needs: a factor of lags 1 and 3 whose root is inverted needs
// lag 2 too, and without it would lose its fit. False, with the model as
// it was, when the table cannot take a needed term.
bool rebuildFactor(int f, int step, const std::vector<double>& q, int tag) {
    const auto o = at(output());
    const ModelTable before = MODTAB;
    for (std::size_t k = 1; k < q.size(); ++k) {
        const int lag = static_cast<int>(k) * step;
        if (std::fabs(q[k]) <= kNoCoefficient || holds(f, lag)) continue;
        int ifac = f, refused = 0;
        const double start = -q[k];
        MSADDM(2, 0, ifac, 1, &lag, &start, MODTAB.NFAC.column(o), MODTAB.NCOF.column(o), MODTAB.LAGS.column(o),
               MODTAB.COEF.column(o), MAXTNP, refused, tag);
        if (refused != 0) {
            MODTAB = before;
            return false;
        }
    }
    const int first = firstPositionOf(output(), f), n = MODTAB.NCOF(at(f), o);
    for (int p = first + n - 1; p >= first; --p) {
        const auto k = at(MODTAB.LAGS(at(p), o) / step);
        const double c = k < q.size() ? -q[k] : 0.0;
        if (std::fabs(c) > kNoCoefficient) MODTAB.COEF(at(p), o) = c;
        else stepdownSeries(STEPDOWN_PARTIAL, output(), f, p, tag);
    }
    return true;
}

// An AR factor's real root on or inside the circle becomes a difference at
// the factor's step, when that is 1 or the periodicity; at another step
// (lag 2 of annual data) the factor goes and the difference is at lag 1.
// False when the factor has no such root, or is to go without one.
bool differenceFor(int f, const FactorRoots& r, int tag) {
    const std::size_t unit = leastPositiveRoot(r, 1.0 + kOnCircle);
    if (unit == r.roots.size()) return false;
    const bool seasonalOrRegular = r.step == 1 || r.step == SER.NPER;
    // Without its drift a short differenced output's AR factor climbs to 1
    // standing in for it: the drift comes back and the factor is estimated
    // beside it. Beside the drift, on differences that keep no unit root,
    // the root is the estimate's error on a few late values climbing
    // faster, and the factor goes: a second difference would carry their
    // slope on.
    if ((!seasonalOrRegular || r.step == 1) && !rootDifferenceSupported()) {
        if (driftRestored(kDriftStart)) return true;
        if (drifting()) return false;
    }
    std::vector<std::complex<double>> rest = r.roots;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(unit));
    if (!seasonalOrRegular || !rebuildFactor(f, r.step, polynomialOfRoots(rest), tag)) removeFactor(f, tag);
    differenceAll(seasonalOrRegular ? r.step : 1);
    const auto o = at(output());
    MODTAB.ICONST = MODTAB.NDIF(o) == 1 && !trendInput() ? 1 : 0;
    if (MODTAB.ICONST == 1) MODTAB.CONST = kDriftStart;
    return true;
}

// An MA factor's roots inside the circle inverted; false when one lies on it.
bool inverted(int f, const FactorRoots& r, int tag) {
    std::vector<std::complex<double>> roots = r.roots;
    for (auto& z : roots) {
        if (std::fabs(std::abs(z) - 1.0) <= kOnCircle) return false;
        if (std::abs(z) < 1.0) z = 1.0 / std::conj(z);
    }
    return rebuildFactor(f, r.step, polynomialOfRoots(roots), tag);
}

// One repair of flagged factor f.
void repair(int f, bool convert, bool mayDifference, int tag) {
    const FactorRoots r = rootsOf(f);
    const bool ar = f <= MODTAB.NFAC(1, at(output()));
    // INVERT.ZMT in the run folder: a repair leaves the output at most one
    // differencing operator. The file the user put there, not the trigger
    // word that annual data set as well: on annual data that word's effect
    // cost accuracy (M3's yearly series, sMAPE 16.89 -> 16.98).
    const int most = fileExists("INVERT.ZMT") ? 1 : kMostDifferences;
    const bool differencing = mayDifference && MODTAB.NDIF(at(output())) < most;
    if (convert && ar && differencing && differenceFor(f, r, tag)) return;
    if (convert && !ar && inverted(f, r, tag)) return;
    removeFactor(f, tag);
}

}  // namespace

int factorOnOrInsideCircle() {
    const int factors = factorsOf(output());
    for (int f = 1; f <= factors; ++f)
        if (flagged(rootsOf(f))) return f;
    return 0;
}

bool explosiveAutoregression() {
    for (int f = 1; f <= MODTAB.NFAC(1, at(output())); ++f)
        if (smallestModulus(rootsOf(f)) < 1.0 - kOnCircle) return true;
    return false;
}

bool rootsOutsideCircle(bool mayDifference, int tag) {
    Routine routine("UNITCIRC");
    bool changed = false;
    // After the conversions every pass removes a factor, so the passes end.
    for (int k = 0; k < kConversions + MAXFAC; ++k) {
        const int f = factorOnOrInsideCircle();
        if (f == 0) return changed;
        repair(f, k < kConversions, mayDifference, tag);
        changed = true;
        if (!refitAfterEdit(tag)) return changed;
    }
    return changed;
}

}  // namespace tamberly
