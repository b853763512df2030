// Factor positions and differencing edits of the current equation.
#include "engine/model/noise_factor_edits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/differencing.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/polynomials.h"
#include "engine/identify/unit_root.h"
#include "engine/model/interventions.h"
#include "engine/model/model_edits.h"
#include "engine/model/msdelm.h"
#include "engine/model/stage_access.h"

namespace tamberly {

namespace {

// Locates coefficients inside a series' factor lists and edits the current equation: its
// differencing, its constant and the output's noise factors. The lists are packed, so a position
// is found by adding up the counts in NCOF, and the edits rely on those counts staying in step
// with the lags and coefficients. The output is the last series, NSERIE; its inputs come before
// it. Tests on the output's values work on copies, while the edits write straight into MODTAB,
// with SeriesFactors as the snapshot for undoing a failed one.
std::size_t at(int k) { return static_cast<std::size_t>(k); }

constexpr double kStrongT = 3.2905267314919255;  // two-sided 0.1 % point of the normal
constexpr int kShortSeries = 40;  // the short series of the differencing rules
// A third regular difference would carry a quadratic's curvature on in every
// forecast; the AR root that asks for it is the estimate's error on a twice
// differenced series.
constexpr int kMostRegularDifferences = 2;

// The detected interventions' effects (each a lag-0 coefficient on its
// input's values) taken from x, the output's values on the equation's
// scale: a shift of the level is one outsized difference, which the
// unit-root tests read as a change that reverts.
void removeInterventions(std::vector<double>& x) {
    const int n = SER.NOB;
    for (int k = 1; k < SER.NSERIE; ++k) {
        // Only a plain effect can be taken off by one multiplication: no left-side factor and a
        // single coefficient at lag 0. Other inputs stay in x.
        if (interventionKindLetter(SER.SERNAM(at(k))) == 0 || MODTAB.NFAC(1, at(k)) != 0 || coefficientsOf(k) != 1 ||
            MODTAB.LAGS(1, at(k)) != 0)
            continue;
        const double c = MODTAB.COEF(1, at(k));
        // ZRAW holds the series one after another, NOB values each, so series k starts at (k - 1)
        // * n.
        const double* values = SER.ZRAW.data() + (k - 1) * n;
        for (int t = 0; t < n; ++t) x[at(t)] -= c * values[t];
    }
}

}  // namespace

// Must be built before the first edit. Nothing is put back automatically; the caller has to call
// restore().
SeriesFactors::SeriesFactors(int i) : i_(at(i)), npmod_(MODTAB.NPMOD) {
    copy(MODTAB.NFAC.column(i_), nfac_);
    copy(MODTAB.NCOF.column(i_), ncof_);
    copy(MODTAB.LAGS.column(i_), lags_);
    copy(MODTAB.COEF.column(i_), coef_);
    copy(MODTAB.COEFSE.column(i_), se_);
}

void SeriesFactors::restore() const {
    std::copy(nfac_.begin(), nfac_.end(), MODTAB.NFAC.column(i_));
    std::copy(ncof_.begin(), ncof_.end(), MODTAB.NCOF.column(i_));
    std::copy(lags_.begin(), lags_.end(), MODTAB.LAGS.column(i_));
    std::copy(coef_.begin(), coef_.end(), MODTAB.COEF.column(i_));
    std::copy(se_.begin(), se_.end(), MODTAB.COEFSE.column(i_));
    MODTAB.NPMOD = npmod_;
}

int factorsOf(int i) { return MODTAB.NFAC(1, at(i)) + MODTAB.NFAC(2, at(i)); }

int coefficientsOf(int i) {
    int n = 0;
    for (int f = 1; f <= factorsOf(i) && f <= MAXFAC; ++f) n += MODTAB.NCOF(at(f), at(i));
    return std::min(n, MAXCOEF);
}

// With counts 2, 1, 1 factor 3 starts at 1 + 2 + 1 = 4.
int firstPositionOf(int i, int f) {
    int pos = 1;
    for (int g = 1; g < f && g <= MAXFAC; ++g) pos += MODTAB.NCOF(at(g), at(i));
    return pos;
}

// With counts 2 and 1, position 3 lies in factor 2; position 0 or 4 gives 0.
int factorHolding(int i, int pos) {
    int end = 0;
    for (int f = 1; f <= factorsOf(i) && f <= MAXFAC; ++f) {
        end += MODTAB.NCOF(at(f), at(i));
        if (pos >= 1 && pos <= end) return f;
    }
    return 0;
}

void addDifferencing(int i, int lag) {
    const int n = MODTAB.NDIF(at(i));
    // A full list ignores the request without telling the caller.
    if (n >= MAXDIF) return;
    MODTAB.NDIF(at(i)) = n + 1;
    MODTAB.LDIF(at(n + 1), at(i)) = lag;
}

void differenceAll(int lag) {
    for (int i = 1; i <= SER.NSERIE; ++i) addDifferencing(i, lag);
}

void undifferenceAll(int lag) {
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const int n = MODTAB.NDIF(at(i));
        // Searches from the end, so the latest operator of that lag goes: lags 1, 12, 1 less a 1
        // become 1, 12, 0.
        int k = n;
        while (k >= 1 && MODTAB.LDIF(at(k), at(i)) != lag) --k;
        if (k == 0) continue;
        // Closes the gap, since the first NDIF entries are read as the operators in force.
        for (; k < n; ++k) MODTAB.LDIF(at(k), at(i)) = MODTAB.LDIF(at(k + 1), at(i));
        MODTAB.LDIF(at(n), at(i)) = 0;
        MODTAB.NDIF(at(i)) = n - 1;
    }
}

bool regularlyDifferenced() { return regularDifferences() > 0; }

int regularDifferences() {
    const auto o = at(SER.NSERIE);
    int n = 0;
    for (int k = 1; k <= MODTAB.NDIF(o); ++k) n += MODTAB.LDIF(at(k), o) == 1 ? 1 : 0;
    return n;
}

std::vector<double> outputOnItsPower() {
    const auto o = at(SER.NSERIE);
    const int n = SER.NOB;
    std::vector<double> x(SER.ZRAW.data() + (SER.NSERIE - 1) * n, SER.ZRAW.data() + SER.NSERIE * n);
    int mode = 1;  // forward; a refused transform leaves the values as they are
    // A local copy, so the call cannot change the table's XLAMC through this argument.
    double companion = MODTAB.XLAMC(o);
    MSDATR(x.data(), n, MODTAB.XLAM(o), companion, mode);
    return x;
}

bool anotherRegularDifferenceSupported() {
    if (!regularlyDifferenced()) return true;
    if (regularDifferences() >= kMostRegularDifferences) return false;
    const auto o = at(SER.NSERIE);
    std::vector<double> x = outputOnItsPower();
    // Has to follow the power transform and precede the differencing, because the coefficients act
    // on the transformed, undifferenced values.
    removeInterventions(x);
    int m = 0;
    MSDIFF(x.data(), SER.NOB, MODTAB.NDIF(o), MODTAB.LDIF.column(o), x.data(), m);
    // With no differences left there is nothing to test, and the answer is yes.
    return m <= 0 || differencesKeepUnitRoot(x.data(), m);
}

bool trendInput() { return stage::anyInput("I~T") || stage::anyInput("TIME"); }

bool rootDifferenceSupported() {
    // Above 40 observations the unit-root test is skipped; at 40 or fewer an output already
    // differenced once must pass it.
    return regularDifferences() < kMostRegularDifferences && (SER.NOB > kShortSeries || anotherRegularDifferenceSupported());
}

bool driftRestored(double start) {
    const auto o = at(SER.NSERIE);
    if (MODTAB.ICONST != 0 || MODTAB.NDIF(o) != 1 || MODTAB.LDIF(1, o) != 1 || trendInput()) return false;
    MODTAB.ICONST = 1;
    MODTAB.CONST = start;
    return true;
}

bool strongConstant() {
    // The check on CONSTSE guards the division. A constant of 0.7 with error 0.2 has t = 3.5 and
    // passes; 0.6 has 3.0 and does not.
    return MODTAB.ICONST == 1 && MODTAB.CONSTSE > 0.0 && std::fabs(MODTAB.CONST / MODTAB.CONSTSE) > kStrongT;
}

int unitRootFactor(double bound, int itag, bool fromLast) {
    const int o = SER.NSERIE;
    const int factors = factorsOf(o);
    if (factors < 1 || factors > MAXFAC) return 0;
    int flags[MAXFAC] = {};
    double poly[4] = {0, 0, 0, 0};
    MSCINV(factors, MODTAB.NCOF.column(at(o)), MODTAB.LAGS.column(at(o)), MODTAB.COEF.column(at(o)), flags, poly, 4,
           bound, itag);
    for (int k = 1; k <= factors; ++k) {
        // Counts down with fromLast: of 3 factors, k = 1 looks at factor 3.
        const int f = fromLast ? factors + 1 - k : k;
        if (flags[f - 1] == 1) return f;
    }
    return 0;
}

bool movingAverageInPlaceOf(int f, int lag, double added, int itag) {
    constexpr double kSmallestStart = 0.1, kLargestStart = 0.9;
    const int o = SER.NSERIE;
    const SeriesFactors before(o);
    double start = added;
    if (f > 0) {
        // Read before the stepdown removes the factor. A coefficient of -0.4 starts at 0.4, -1.2
        // at 0.9 and 0.5 at 0.1; with f 0, `added` is used unclamped.
        start = std::clamp(-MODTAB.COEF(at(firstPositionOf(o, f)), at(o)), kSmallestStart, kLargestStart);
        stepdownSeries(STEPDOWN_TOTAL, o, f, 0, itag);
    }
    int ifac = 0, refused = 0;
    MSADDM(1, 2, ifac, 1, &lag, &start, MODTAB.NFAC.column(at(o)), MODTAB.NCOF.column(at(o)),
           MODTAB.LAGS.column(at(o)), MODTAB.COEF.column(at(o)), MAXTNP, refused, itag);
    if (refused == 0) return true;
    // Brings back the factor already removed above, together with NPMOD.
    before.restore();
    return false;
}

int autoregressionAdded(int lag, double start, int itag) {
    const int o = SER.NSERIE;
    int ifac = 0, refused = 0;
    MSADDM(1, 1, ifac, 1, &lag, &start, MODTAB.NFAC.column(at(o)), MODTAB.NCOF.column(at(o)),
           MODTAB.LAGS.column(at(o)), MODTAB.COEF.column(at(o)), MAXTNP, refused, itag);
    return refused == 0 ? ifac : 0;
}

}  // namespace tamberly
