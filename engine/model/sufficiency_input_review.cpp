// The input review of the sufficiency stage.
#include "engine/model/sufficiency_input_review.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/sufficiency_report.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_edits.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

constexpr int REVIEW_LAGS = 4;           // lags 0..3 of each input are examined
constexpr int FEW_OBSERVATIONS = 50;     // up to here the critical ratio halves at every lag
constexpr double WEAK_CORRELATION = 0.1;
constexpr double ADDED_CORRELATION = 0.25;  // smallest correlation that adds a lag
// A numerator with this many coefficients ends the whole input review and turns the sufficiency
// switch off.
constexpr int LONG_NUMERATOR = 5;
constexpr double TINY_VARIANCE = 1.0e-21;
// Stands in for the ratio of standard deviations when either variance is negligible, so no
// division by a vanishing variance takes place.
constexpr double NO_SCALE = 1.0e-6;

std::size_t at(int k) { return static_cast<std::size_t>(k); }
int& optint(int k) { return OPT.OPTINT(at(k)); }
bool sufficiencyOn() { return optint(opt::SUFF_STOCHASTIC) == 1; }
int& sig(int k) { return DCS.slices.SIGLAG[k - 1]; }

void refusedNotes() {
    OPT.IPRSW(27) = 1;
    PRTMSG(14, 2, 2);
}

// An input qualifies only while its first factor count is zero, its type is projected or lagged,
// and its name does not begin with INTERVAL.
bool reviewed(int i) {
    const int type = SER.ITYP(at(i));
    return MODTAB.NFAC(1, at(i)) == 0 && (type == TYPE_PROJECTED || type == TYPE_LAGGED) &&
           SER.SERNAM(at(i)).compare(0, 8, "INTERVAL") != 0;
}

void analyzingLines(int i) {
    for (int k = 0; k < 2; ++k) writeReportLine("");
    writeReportLine(" ANALYZING " + text::fixed(SER.SERNAM(at(i)), NAME_LENGTH));
    for (int k = 0; k < 2; ++k) writeReportLine("");
}

// The input's last numerator factor (0 when it has none), its first
// coefficient position and its count.
struct Numerator {
    int factor = 0, first = 0, count = 0;
};

Numerator numeratorOf(int i) {
    Numerator n;
    // The factors counted in NFAC(2) are stored after those in NFAC(1), so the sum of both counts
    // is the number of the last numerator factor.
    const int f = MODTAB.NFAC(1, at(i)) + MODTAB.NFAC(2, at(i));
    if (MODTAB.NFAC(2, at(i)) == 0) return n;
    n.factor = f;
    n.first = firstPositionOf(i, f);
    n.count = MODTAB.NCOF(at(f), at(i));
    return n;
}

bool holdsLag(int i, const Numerator& n, int l) {
    for (int p = n.first; p < n.first + n.count; ++p)
        if (MODTAB.LAGS(at(p), at(i)) == l) return true;
    return false;
}

// Gives 0 for an empty numerator, the same answer as for one that holds lag 0 alone.
int largestLag(int i, const Numerator& n) {
    int l = 0;
    for (int p = n.first; p < n.first + n.count; ++p) l = std::max(l, MODTAB.LAGS(at(p), at(i)));
    return l;
}

// The candidate lag l with the effect value v put into the numerator in lag
// order. The factor reads c1 B^l1 - c2 B^l2 - ..., so a later term stores
// -v, and a term put first hands its sign over to the old first one.
void addLag(int i, const Numerator& n, int l, double v) {
    const auto col = at(i);
    // For example, with 0.5 stored at lag 1, adding lag 0 with effect 0.8 stores 0.8 and turns the
    // old term into -0.5. The factor then reads 0.8 - (-0.5) B, so the effect at lag 1 is still
    // +0.5.
    const bool first = l < MODTAB.LAGS(at(n.first), col);
    const double stored = first ? v : -v;
    if (first) MODTAB.COEF(at(n.first), col) = -MODTAB.COEF(at(n.first), col);
    int ifac = n.factor, irefus = 0;
    MSADDM(2, 2, ifac, 1, &l, &stored, MODTAB.NFAC.column(col), MODTAB.NCOF.column(col), MODTAB.LAGS.column(col),
           MODTAB.COEF.column(col), MAXTNP, irefus, 852);
    // A refused edit leaves the old first term in front, so its sign has to be turned back or its
    // effect would be reversed.
    if (irefus == 1 && first) MODTAB.COEF(at(n.first), col) = -MODTAB.COEF(at(n.first), col);
    if (irefus == 1) refusedNotes();
}

// Steps 3-6 for input i; false when the call ends.
bool reviewInput(int& ichk, int i, int& total, double& tcrits, int& changed) {
    Numerator n = numeratorOf(i);
    if (n.count >= LONG_NUMERATOR) {
        optint(opt::SUFF_STOCHASTIC) = 0;
        ichk = 0;
        return false;
    }
    total += n.count;
    const double vx = DCS.slices.VARY[i - 1], vy = DCS.slices.VARY2[i - 1];
    // Turns a correlation into a coefficient in the units of the series: with vx = 4 and vy = 9
    // the scale is 3 / 2, and a correlation of 0.5 becomes an effect of 0.75.
    const double scale = vx > TINY_VARIANCE && vy > TINY_VARIANCE ? std::sqrt(vy) / std::sqrt(vx) : NO_SCALE;
    const int klag = std::max(MLP.KLAG, 1);
    const int lags = MST.NDOF < 5 ? 1 : std::min(REVIEW_LAGS, klag);
    // Each input owns a block of klag values, and element m - 1 of it belongs to lag m - 1.
    double* ccf = DCS.slices.CCF + (i - 1) * klag;
    const double* se = DCS.slices.CCFSE + (i - 1) * klag;
    for (int m = 1; m <= lags; ++m) {
        // The ratio is held by reference, so the halving carries on from one input to the next and
        // the closing report gets the last value. For the first input it is 0.5 at lag 0 and 0.25
        // at lag 1.
        if (SER.NOB <= FEW_OBSERVATIONS) tcrits *= 0.5;
        const double c = ccf[m - 1];
        const double ratio = se[m - 1] > 1.0e-10 ? std::fabs(c / se[m - 1]) : 0.0;
        // A mark already set is kept; lag 1 can arrive marked from the step for lag 0 below.
        if (sig(m) == 0) sig(m) = ratio >= tcrits && std::fabs(c) > WEAK_CORRELATION ? 1 : 0;
        if (sig(m) == 0) continue;
        const int l = m - 1;
        if (n.count > 0 && holdsLag(i, n, l)) {
            // Lag 0 is already modelled, so its correlation is handed to lag 1, which is then
            // marked without a test of its own and takes this value as its candidate effect.
            if (l == 0 && lags >= 2) {
                sig(2) = 1;
                ccf[1] = c;
            }
            continue;
        }
        // With the switch off the finding is only recorded for the report; the model stays as it
        // is.
        if (!sufficiencyOn()) {
            changed = 1;
            return true;
        }
        if (n.count >= MAXCOEF || total >= MAXTNP) {
            refusedNotes();
        } else if (SER.SERNAM(at(i)).compare(0, 10, "MOVE_PRICE") != 0 && MST.NDOF - l >= 1) {
            MST.NDOF -= l;
            // Without a numerator there is no factor to extend: the verdict becomes 0 and the
            // review stops for the remaining inputs too.
            if (n.count == 0) {
                ichk = 0;
                return false;
            }
            if (largestLag(i, n) <= MLP.MAXLGV && std::fabs(c) >= ADDED_CORRELATION && l <= MLP.MAXLGV) {
                addLag(i, n, l, c * scale);
                if (IRETC != RC_OK) return false;
                // Only a lag really added changes the model: a verdict of
                // change without one would re-estimate the same model.
                changed = 1;
            }
        }
        // The first significant lag the numerator lacks settles the input, whether it was added,
        // refused or too weak, so one pass adds at most one lag per input.
        return true;
    }
    return true;
}

}  // namespace

void reviewInputs(int& ichk, int noiseChanged) {
    if (SER.NSERIE > MAX_REVIEWED_SERIES) {
        optint(opt::SUFF_STOCHASTIC) = 0;
        ichk = 1;
        return;
    }
    const int out = SER.NSERIE;
    // The count starts from the output's own coefficients, and each reviewed input adds its
    // numerator's, because the MAXTNP limit is tested against the running total.
    int total = coefficientsOf(out);
    double tcrits = 1.0;
    int changedAny = 0;
    const int klag = std::max(MLP.KLAG, 1);
    bool causal = false;
    for (int i = 1; i < out; ++i) causal = causal || SER.ITYP(at(i)) != TYPE_SUPPLIED;
    if (causal && OPT.IPRSW(27) == 1) {
        writeReportLine(" For the CAUSAL model :");
        for (int k = 0; k < 2; ++k) writeReportLine("");
    }
    for (int i = 1; i < out; ++i) {
        if (!reviewed(i)) continue;
        // The marks are shared with the noise review and between inputs; a leftover 1 would pass
        // for a significant lag here.
        std::fill(DCS.slices.SIGLAG, DCS.slices.SIGLAG + std::max(DCS.slices.lags, klag), 0);
        analyzingLines(i);
        int changed = 0;
        // An early end also skips the closing report and the update of IDCCHG.
        if (!reviewInput(ichk, i, total, tcrits, changed)) return;
        int np = 0;
        NPAZ(np, 852);
        MODTAB.NPMOD = np;
        if (sufficiencyOn() && changed == 1) ichk = 2;
        changedAny = changedAny || changed;
    }
    const int changed = noiseChanged == 1 || changedAny == 1 ? 1 : 0;
    PRTDCS(DCS_REPORT_NOISE, tcrits, DCS.slices.SIGLAG, DCS.slices.lags, changed, sufficiencyOn() ? 1 : 0, 2, 853);
    int np = 0;
    NPAZ(np, 853);
    MODTAB.NPMOD = np;
    // The verdict may already have been 2 on entry, so a change made by the noise review alone
    // sets this as well.
    if (ichk == 2) DCS.IDCCHG = 1;
}

}  // namespace tamberly
