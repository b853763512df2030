// Augmentation of the noise model by the sufficiency stage.
#include "engine/model/sufficiency_augmentation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/data/series_table.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/sufficiency_report.h"
#include "engine/identify/form_search.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_edits.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/sufficiency_input_review.h"

namespace tamberly {

namespace {

constexpr double SIG_RATIO = 1.5;             // |r(k) / se(k)| beyond this marks lag k
constexpr double SIG_RATIO_TWO_SEASONS = 0.5; // the same at lag 2 NPER
constexpr double SEASONAL_ACF_WEAK = 0.4;
constexpr double LAG1_PASS = 0.3;             // residual lag-1 autocorrelation that passes
constexpr double LAG1_PASS_AR = 0.325;        // the same when the noise model starts at lag 1
constexpr double SEASONAL_PASS = 2.0;         // |r(NPER) / se| that passes
constexpr double SEASONAL_PACF_WEAK = 0.3;
constexpr int SHORT_SEARCH_ORDER = 6;
constexpr double SMALL_PROPOSAL = 0.25;
constexpr double MA_START_LIMIT = 0.7;
constexpr double SEASONAL_MA_AS_AR = 0.45;
constexpr double AR_NEAR_ONE = 0.95;
constexpr double AR_WEAK = 0.8;
constexpr double NEGLIGIBLE_PROPOSAL = 0.1;
constexpr double SMALL_AR1 = 0.2;
constexpr double AR_TO_DIFFERENCE = 0.9;
constexpr double SUBRUN_AR_FLOOR = 0.3;
constexpr int CALLER_CODE = 5;                // the form search's caller code of this stage
constexpr int TAG_AUGMENTATION = 645;
constexpr double EXTENSION_START = 0.1;       // start value of a lag added to an existing AR factor

std::size_t at(int k) { return static_cast<std::size_t>(k); }
int out() { return SER.NSERIE; }
int& optint(int k) { return OPT.OPTINT(at(k)); }
bool trig(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }
bool sufficiencyOn() { return optint(opt::SUFF_STOCHASTIC) == 1; }
int arFactors() { return MODTAB.NFAC(1, at(out())); }
int ncoef(int f) { return MODTAB.NCOF(at(f), at(out())); }
double coef(int pos) { return MODTAB.COEF(at(pos), at(out())); }
int lag(int pos) { return MODTAB.LAGS(at(pos), at(out())); }

// The AR factor of the output's noise model that is the single lag L; 0
// for none.
int singleLagArFactor(int L) {
    for (int f = 1; f <= arFactors(); ++f)
        if (ncoef(f) == 1 && lag(firstPositionOf(out(), f)) == L) return f;
    return 0;
}
double r(int k) { return DCS.slices.RACF[k - 1]; }
double se(int k) { return DCS.slices.RSE[k - 1]; }
int& sig(int k) { return DCS.slices.SIGLAG[k - 1]; }

// The form search's answer: factor counts (AR, MA), coefficients per
// factor, and each coefficient's lag and start value, factor after factor.
struct Proposal {
    int nprop[2] = {0, 0};
    int lprop[MAXFAC] = {0, 0, 0, 0};
    int lagpr[MAXCOEF] = {};
    double rprop[MAXCOEF] = {};

    int factors() const { return nprop[0] + nprop[1]; }
    int coefficients() const {
        int n = 0;
        for (int f = 0; f < factors(); ++f) n += lprop[f];
        return n;
    }
    void dropAr() {
        const int skip = [&] {
            int n = 0;
            for (int f = 0; f < nprop[0]; ++f) n += lprop[f];
            return n;
        }();
        std::copy(lagpr + skip, lagpr + MAXCOEF, lagpr);
        std::copy(rprop + skip, rprop + MAXCOEF, rprop);
        std::copy(lprop + nprop[0], lprop + MAXFAC, lprop);
        std::fill(lprop + MAXFAC - nprop[0], lprop + MAXFAC, 0);
        nprop[0] = 0;
    }
    void dropMa() {
        for (int f = nprop[0]; f < factors(); ++f) lprop[f] = 0;
        nprop[1] = 0;
    }
    // The first factor keeps its first coefficient only; the others move up.
    void cutFirstFactor() {
        const int extra = lprop[0] - 1;
        if (extra <= 0) return;
        std::copy(lagpr + 1 + extra, lagpr + MAXCOEF, lagpr + 1);
        std::copy(rprop + 1 + extra, rprop + MAXCOEF, rprop + 1);
        lprop[0] = 1;
    }
    void maAsAr() {
        nprop[0] += nprop[1];
        nprop[1] = 0;
    }
    // One AR factor of one coefficient at lag l.
    bool isSingleAr(int l) const { return nprop[0] == 1 && nprop[1] == 0 && lprop[0] == 1 && lagpr[0] == l; }
};

bool singleAr1NoiseModel() {
    return arFactors() == 1 && MODTAB.NFAC(2, at(out())) == 0 && ncoef(1) == 1 && lag(1) == 1;
}

int changingPeriods() {
    int n = 0;
    for (int k = 2; k <= SER.NOB; ++k)
        if (std::fabs(SER.XVAL(k, out()) - SER.XVAL(k - 1, out())) > 1.0e-6) ++n;
    return n;
}

void refusedNotes() {
    OPT.IPRSW(27) = 1;
    PRTMSG(14, 2, 2);
}

// Step D: the residuals pass after all.
bool residualsPass() {
    const int nper = SER.NPER;
    // A removed factor leaves its lag in the table: only a model that still
    // holds coefficients starts at lag 1.
    const bool startsAtLag1 = factorsOf(out()) > 0 && lag(1) == 1;
    const bool lag1Small = std::fabs(r(1)) <= LAG1_PASS || (r(1) <= LAG1_PASS_AR && startsAtLag1);
    if (!lag1Small) return false;
    if (nper == 1 || nper > DCS.slices.lags) return true;
    const double ratio = se(nper) < 1.0e-6 ? 0.0 : r(nper) / se(nper);
    return std::fabs(ratio) <= SEASONAL_PASS;
}

// Steps E1-E2: the form search on the residual autocovariances.
void search(Proposal& p, int idfmod, const double* resid, int nres, double mean) {
    int period = SER.NPER;
    int order = MLP.MLAG + 1;
    if (MST.NDOF - SER.NPER < 5) period = 1;
    if (SER.NPER != 1 && SER.NPER <= MLP.MLAG && std::fabs(DCS.slices.RPACF[SER.NPER - 1]) < SEASONAL_PACF_WEAK) {
        period = 1;
        order = std::min(order, SHORT_SEARCH_ORDER);
    }
    const int ndof = MST.NDOF;
    int nfac[2] = {0, 0};
    int origin = FORM_FIRST;
    const int caller[4] = {CALLER_CODE, 0, 0, 0};
    FSR.NOBFS = nres;
    IDFBNDX(idfmod, resid, period, DCS.slices.RACF0, order, nres, mean, DCS.slices.SIGLAG, DCS.slices.RREST,
            DCS.slices.RREST + FORM_VALUES, nfac, p.lprop, p.lagpr, p.rprop, origin, out(), 0, caller);
    MST.NDOF = ndof;
    BJDCEX();
    p.nprop[0] = nfac[0];
    p.nprop[1] = nfac[1];
}

// Step G3's tests of one AR proposal; true when the call ends. Sets skipped.
bool arProposalChecks(int& ichk, const Proposal& p, int k, int& position, int& budget, bool& skipped) {
    int n = std::min(p.lprop[k], budget);
    skipped = n < 1 || position + n - 1 > MAXCOEF;
    if (skipped) {
        refusedNotes();
        return false;
    }
    if (SER.NOB - MODTAB.NPMOD <= 2) return false;
    const auto o = at(out());
    if (k == 0 && p.isSingleAr(1) && p.factors() == 1 && p.rprop[0] > AR_NEAR_ONE && MODTAB.NDIF(o) < MAXDIF) {
        differenceAll(1);
        MODTAB.ICONST = 1;
        MODTAB.CONST = 0.05;
        ichk = 2;
    } else {
        if (SER.NSERIE >= 2) {
            bool fixedEffects = false;
            for (int i = 1; i < SER.NSERIE; ++i)
                fixedEffects = fixedEffects || SER.SERNAM(at(i)).compare(0, 9, "FIXED_EFF") == 0;
            ichk = fixedEffects && !subRun() && !scratchMode() && p.lagpr[0] == SER.NPER ? 0 : 2;
        }
        if (coefficientsOf(out()) == 1 && std::fabs(p.rprop[0]) < NEGLIGIBLE_PROPOSAL) return true;
        if (coef(1) < AR_WEAK || trig(TRIG_NODIF)) ichk = 0;
        if (std::fabs(p.rprop[0]) < NEGLIGIBLE_PROPOSAL && p.lprop[0] == 1) ichk = 0;
        if (MODTAB.NDIF(o) == 0 && singleAr1NoiseModel() && coef(1) > AR_NEAR_ONE && p.isSingleAr(1)) {
            differenceAll(1);
            MODTAB.NCOF(1, o) = 0;
            MODTAB.NFAC(1, o) = 0;
            return true;
        }
    }
    position += n;
    budget -= n;
    return ichk != 0 && k == p.nprop[0] - 1 && SER.NSERIE == 1;
}

// Step G4: the proposal installed as the noise model, or its first AR
// factor that fits added to it. True when the call ends.
bool installProposal(int& ichk, const Proposal& p, bool lastSkipped, int nparm, bool& refused) {
    const auto o = at(out());
    if (factorsOf(out()) == 0) {
        if (p.isSingleAr(1) && std::fabs(p.rprop[0]) < SMALL_AR1) return false;
        MODTAB.NFAC(1, o) = p.nprop[0];
        MODTAB.NFAC(2, o) = p.nprop[1];
        for (int f = 1; f <= MAXFAC; ++f) MODTAB.NCOF(at(f), o) = f <= p.factors() ? p.lprop[f - 1] : 0;
        for (int j = 1; j <= p.coefficients(); ++j) {
            MODTAB.LAGS(at(j), o) = p.lagpr[j - 1];
            MODTAB.COEF(at(j), o) = p.rprop[j - 1];
            MODTAB.COEFSE(at(j), o) = 0.0;
        }
        BJDCEX();
        return false;
    }
    if (lastSkipped || p.nprop[0] == 0) return false;
    int budget = MAXTNP - nparm;
    int position = 1;
    for (int k = 0; k < p.nprop[0]; ++k) {
        const int n = std::min(p.lprop[k], budget);
        if (n < 1 || position + n - 1 > MAXCOEF) {
            refusedNotes();
            position += p.lprop[k];
            continue;
        }
        if (SER.NOB - MODTAB.NPMOD <= 2) break;
        const double invbnd = trig(TRIG_NODIF) ? 1.0e6 : AR_TO_DIFFERENCE;
        if (!subRun() || std::fabs(coef(1)) >= SUBRUN_AR_FLOOR) {
            if (singleAr1NoiseModel() && coef(1) > invbnd && MODTAB.NDIF(o) < MAXDIF) {
                differenceAll(1);
                stepdownSeries(STEPDOWN_TOTAL, out(), 1, 0, TAG_AUGMENTATION);
            }
            int ifac = 0, irefus = 0;
            int lagNew = p.lagpr[position - 1];
            double valNew = p.rprop[position - 1];
            // With a starting or canned model (no automatic identification
            // to go back to, as step F8 would ask), a second single-lag
            // factor at the lag of one already there is its exchangeable
            // twin: the two coefficients cannot be told apart (t of 0).
            // That factor takes twice the lag instead, which can also take
            // complex roots.
            int mode = 1;
            const int twin = optint(opt::AUTOMATIC) == 0 ? singleLagArFactor(lagNew) : 0;
            if (twin > 0) {
                mode = 2;
                ifac = twin;
                lagNew *= 2;
                valNew = EXTENSION_START;
            }
            MSADDM(mode, 1, ifac, 1, &lagNew, &valNew, MODTAB.NFAC.column(o), MODTAB.NCOF.column(o),
                   MODTAB.LAGS.column(o), MODTAB.COEF.column(o), MAXTNP, irefus, 5);
            if (IRETC != RC_OK) return true;
            refused = irefus == 1;
            if (refused) return false;
            ichk = 2;
            DCS.LOOPNP = 0;
            return true;
        }
        optint(opt::SUFF_STOCHASTIC) = 0;
        ichk = 0;
        if (TRG.ISNOOP == 1) logLine(" FINITO");
        return true;
    }
    return false;
}

// Steps C-G on the significant lags; true when the call ends (the report
// of step J is then not written).
bool reviewNoise(int& ichk, int& changed, bool& refused, const double* resid, int nres, int nparm, double mean) {
    const int nper = SER.NPER;
    const int mlag = DCS.slices.lags;
    // C. The period for the form search and its mode.
    int islag = nper;
    if ((nper > mlag || sig(nper) == 0) && (nper > mlag || std::fabs(r(nper)) <= SEASONAL_ACF_WEAK)) {
        islag = 1;
        if (nper == 12 && mlag > 3)
            for (int k = 3; k <= mlag && islag == 1; ++k)
                if (sig(k) == 1 && (12 % k == 0 || k % 12 == 0)) islag = k;
    }
    const bool lowLags = mlag <= 1 || sig(1) == 1 || (mlag >= 2 && sig(2) == 1);
    const int idfmod = lowLags ? FORM_NOISE : FORM_SEASONAL;
    if (idfmod == FORM_SEASONAL && islag == 1) return false;

    // D. The residuals pass after all.
    if (optint(opt::ITERATIONS) == 0) return false;
    const int changes = changingPeriods();
    if (residualsPass()) {
        ichk = 0;
        optint(opt::SUFF_STOCHASTIC) = 0;
        return true;
    }

    // E. The form search.
    if (factorsOf(out()) > 3 || changes <= MODTAB.NPMOD + 3) return false;
    Proposal p;
    search(p, idfmod, resid, nres, mean);
    if (IRETC != RC_OK) return true;
    if (p.isSingleAr(nper) && arFactors() == 1 && ncoef(1) == 1 && lag(1) == nper) p.dropAr();
    const double threshold = mlag == 2 * nper ? SIG_RATIO_TWO_SEASONS : SIG_RATIO;
    for (int k = 1; k <= std::min(2, mlag); ++k) sig(k) = se(k) > 0 && std::fabs(r(k) / se(k)) > threshold ? 1 : 0;
    const bool lag12 = sig(1) == 1 || (mlag >= 2 && sig(2) == 1);
    if (SER.NOB >= 200 && !lag12 && p.factors() > 0 && p.lagpr[0] == 1) {
        optint(opt::SUFF_STOCHASTIC) = 0;
        return true;
    }
    if (p.factors() == 1 && p.lprop[0] == 1 && std::fabs(p.rprop[0]) <= SMALL_PROPOSAL) p = Proposal{};
    if (DCS.IARCNT >= 1 && p.nprop[0] == 0) p.maAsAr();
    if (p.factors() == 0) return false;

    // F. Checks of the proposal.
    for (int f = 0; f < p.factors(); ++f)
        if (p.lprop[f] >= 4) {
            ichk = 0;
            optint(opt::SUFF_STOCHASTIC) = 0;
            return true;
        }
    if (p.nprop[1] > 0 && p.rprop[p.coefficients() - 1] > MA_START_LIMIT) p.dropMa();
    if (p.nprop[0] == 0 && p.nprop[1] == 1 && std::fabs(p.rprop[0]) > SEASONAL_MA_AS_AR && p.lagpr[0] == nper &&
        nper >= 2)
        p.maAsAr();
    if (p.factors() == 0) return false;
    if (p.lprop[0] + p.lprop[1] == 5) {
        ichk = 1;
        return true;
    }
    if (arFactors() >= 2 && p.lagpr[0] == 1) {
        optint(opt::SUFF_STOCHASTIC) = 0;
        return true;
    }
    for (int j = 1; j <= firstPositionOf(out(), arFactors() + 1) - 1; ++j)
        if (lag(j) == nper) sig(1) = 0;
    if (sig(1) == 1 && p.lagpr[0] < 3) {
        DCS.IARCNT = arFactors();
        if (p.nprop[0] == 1 && p.nprop[1] == 0 && p.lprop[0] == 2 && !trig(TRIG_STARTMOD)) {
            const auto o = at(out());
            MODTAB.NFAC(1, o) = 1;
            MODTAB.NFAC(2, o) = 0;
            for (int f = 1; f <= MAXFAC; ++f) MODTAB.NCOF(at(f), o) = f == 1 ? 2 : 0;
            MODTAB.LAGS(1, o) = 1;
            MODTAB.LAGS(2, o) = 2;
            MODTAB.COEF(1, o) = 0.6;
            MODTAB.COEF(2, o) = 0.4;
            ichk = 1;
            return true;
        }
    }
    changed = 1;

    // G. The proposal applied.
    if (!sufficiencyOn()) return false;
    const auto o = at(out());
    if (SER.NSERIE == 1 && singleAr1NoiseModel() && MODTAB.NDIF(o) == 0 && p.isSingleAr(1)) {
        MODTAB.NFAC(1, o) = 0;
        MODTAB.NCOF(1, o) = 0;
        MODTAB.LAGS(1, o) = 0;
        MODTAB.NDIF(o) = 1;
        MODTAB.LDIF(1, o) = 1;
        MODTAB.ICONST = 1;
        MODTAB.CONST = 0.1;
        ichk = 2;
        return true;
    }
    BJDCEX();
    p.cutFirstFactor();
    int budget = MAXTNP - nparm;
    int position = 1;
    bool skipped = false;
    for (int k = 0; k < p.nprop[0]; ++k)
        if (arProposalChecks(ichk, p, k, position, budget, skipped)) return true;
    return installProposal(ichk, p, skipped, nparm, refused);
}

// The t of the residual mean that puts a constant in. A differenced
// model's constant is a drift, which the necessity stage removes below its
// critical value: put in from 1, it came and went until the loop's limit,
// and the last stage to run decided.
double constantNeeds() { return MODTAB.NDIF(at(out())) > 0 ? std::max(1.0, MLP.TCRIT) : 1.0; }

// Step J: the report of the noise review and the constant for a residual mean.
void noiseReport(int& ichk, int& changed, bool refused) {
    const int mode = SER.NSERIE == 1 ? 1 : 0;
    PRTDCS(DCS_REPORT_NOISE, 1.0, DCS.slices.SIGLAG, DCS.slices.lags, changed, sufficiencyOn() ? 1 : 0, mode, 1);
    int np = 0;
    NPAZ(np, 851);
    MODTAB.NPMOD = np;
    if (refused) {
        refusedNotes();
    } else if (!trig(TRIG_NOCONSTA) && MODTAB.ICONST == 0 && sufficiencyOn() && DCS.meanT >= constantNeeds()) {
        MODTAB.ICONST = 1;
        MODTAB.CONST = 0.1;
        changed = 1;
    }
    if (sufficiencyOn() && changed == 1) ichk = 2;
}

}  // namespace

void augmentModel(int& ichk, const double* resid, int nres, int nparm) {
    if (ichk != 0) return;
    // A. The significant lags.
    const int nper = SER.NPER;
    const int mlag = DCS.slices.lags;
    for (int k = 1; k <= mlag; ++k) {
        const double threshold = k == 2 * nper ? SIG_RATIO_TWO_SEASONS : SIG_RATIO;
        sig(k) = se(k) > 0 && std::fabs(r(k) / se(k)) > threshold ? 1 : 0;
    }
    bool anySignificant = false;
    for (int k = 1; k <= mlag; ++k) anySignificant = anySignificant || sig(k) == 1;
    int changed = 0;
    bool refused = false;
    // B. Something to do?
    if (SER.NOB - MODTAB.NPMOD > 2 && anySignificant && sufficiencyOn()) {
        double mean = 0;
        for (int t = 0; t < nres; ++t) mean += resid[t];
        mean = nres > 0 ? mean / nres : 0.0;
        if (reviewNoise(ichk, changed, refused, resid, nres, nparm, mean)) return;
    }
    noiseReport(ichk, changed, refused);
    // K. The inputs.
    // The cross correlations exist only while the switch is on.
    if (SER.NSERIE >= 2 && (sufficiencyOn() || SER.NSERIE > MAX_REVIEWED_SERIES)) reviewInputs(ichk, changed);
}

}  // namespace tamberly
