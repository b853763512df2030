// BJMAIN: the model-building loop.
#include "engine/model/bjmain.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/detwrite.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/observation_dates.h"
#include "engine/identify/bjuid.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/estnls.h"
#include "engine/identify/model_table.h"
#include "engine/identify/output_scale.h"
#include "engine/identify/quarterly_unit_root.h"
#include "engine/identify/moments.h"
#include "engine/identify/stop_request.h"
#include "engine/identify/transfer_identification.h"
#include "engine/identify/work_space.h"
#include "engine/model/current_model_print.h"
#include "engine/model/delse.h"
#include "engine/model/detection_fit.h"
#include "engine/model/differenced_fit.h"
#include "engine/model/early_detection.h"
#include "engine/model/final_stage.h"
#include "engine/model/bjdcn.h"
#include "engine/model/bjmain5.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain2.h"
#include "engine/model/constancy_stage.h"
#include "engine/model/deletion_rules.h"
#include "engine/model/later_stages.h"
#include "engine/model/model_building_state.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/options_kept.h"
#include "engine/model/output_alone.h"
#include "engine/model/preaid.h"
#include "engine/model/scale_deletions.h"
#include "engine/model/variance_change.h"
#include "engine/model/variance_stage.h"

namespace tamberly {

ModelLoopArea MLP;

void resetModelLoop() {
    auto hook = MLP.afterEstimation;
    MLP = ModelLoopArea{};
    MLP.afterEstimation = hook;
}

namespace {

constexpr int OPT_IDFLAG = 1;      // the engine identifies the model itself
constexpr int OBJ_SEASONAL_DUMMIES = 11;  // the trend with seasonal dummies
constexpr int OPT_SIMULATED = 138; // forecast limits by simulation (ISIMCA)
constexpr int RC_PASS_LIMIT = 12;         // the loop kept asking for new passes
constexpr int RC_CHECKS_ENDED = 6666;     // the diagnostic stage ended the checks
constexpr int RC_FIT_FAILED = 20;         // the estimation could not go on with this equation
constexpr int NECESSITY_CYCLES_CAUSAL = 25;
constexpr int CONSTANT_TESTS = 6;
constexpr double AR1_TO_DIFFERENCE = 0.8;  // a single series' first AR(1) beyond this becomes the first difference
constexpr double AR1_EXPLOSIVE = -1.0;
constexpr double UNESTIMATED_ERROR = 1.0e10;  // a standard error beyond this marks a coefficient not estimated

// Slices of RWS and IWS that identification uses, after the estimation stage's partitions.
constexpr int IDENT_FIRST = rws::DERIVATIVES + MAXWSER * MAX_SERIES;

enum class Go { ON, NEW_PASS, FINAL, EXIT };

int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
bool trig(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
int output() { return SER.NSERIE; }
bool inputNamed(const std::string& prefix) {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.SERNAM(static_cast<std::size_t>(i)).compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}
bool detectionOn() { return optint(opt::SUFF_DETERMINISTIC) == 1; }
bool detectionDoneOrOff() { return !detectionOn() || MLP.IDETDN == 1; }

// Leaves the loop through the exit routine with its call-site number.
void leave(int code) {
    MLP.exitCode = code;
    BJMEXIT(code);
}

void constantOn(double value) {
    if (MODTAB.ICONST == 1) return;
    MODTAB.ICONST = 1;
    MODTAB.CONST = value;
}

void clearNoiseFactors(int i) {
    MODTAB.NFAC(1, static_cast<std::size_t>(i)) = 0;
    MODTAB.NFAC(2, static_cast<std::size_t>(i)) = 0;
}

int parameterCount(int itag) {
    int np = 0;
    NPAZ(np, itag);
    MODTAB.NPMOD = np;
    return np;
}

void printModel(int mode, int tag) { printCurrentModel(mode, tag); }

// MLAG for the entry's limits.
int entryLags() {
    const int nob = SER.NOB;
    const int nper = SER.NPER;
    if (nper == 1) {
        int m = std::min({nob - SER.NSERIE - 3, nob - 7, 400});
        if (nob < 11) m = 4;
        if (nob < 6) m = 2;
        return m;
    }
    int m = std::min(std::min(2 * nper, 400), nob - 1);
    if (nob < 20) m = std::max(m, static_cast<int>(0.2 * nob));
    m = std::max(m, 2);
    if (nper >= m && nper + SER.NSERIE + 3 < nob) m = nper;
    return m;
}

// Whether the coming stage's slices of RWS and IWS fit; IRETC realCode or
// intCode (and false) when they would not. Nothing is cleared here: each
// stage clears the slices it cuts (identifyOutput, identifyCausal,
// PREBJDCS) or writes them before it reads them (the detection drivers).
bool slicesFit(int realCode, int intCode) {
    const long ndim = std::max(MLP.MLAG, SER.NPER);
    const long kslices = static_cast<long>(std::max(MLP.KLAG, 0) + 1) * 4L * std::max(SER.NINP, 0);
    const long reals = IDENT_FIRST + 2L * MAXWSER + 4L * ndim + 3L * MLP.MLAG + 1 + kslices;
    if (reals > MAXRWS) {
        IRETC = realCode;
        return false;
    }
    if (MLP.KLAG >= MAXIWS || MLP.MLAG >= MAXIWS + 1 || ndim > MAXIWS) {
        IRETC = intCode;
        return false;
    }
    return true;
}

// Univariate identification of the output series into the current equation.
void identifyOutput() {
    OutputAlone alone;
    const int nlags = MLP.MLAG;
    const int ndim = std::max(nlags, SER.NPER);
    double* base = WKS.RWS.data() + IDENT_FIRST - 1;
    double* rw = base;
    double* acf = rw + 2 * MAXWSER;
    double* se = acf + ndim;
    double* pacf = se + ndim;
    double* sigma = pacf + ndim;  // unused fourth slice keeps acov apart from the lag tables
    double* acov = sigma + ndim;
    double* work = acov + nlags + 1;
    WKS.RWS.clear(base, work + 2 * nlags);
    std::fill(WKS.IWS.data(), WKS.IWS.data() + ndim, 0);
    int nw = 0;
    BJUID(optint(OPT_IDFLAG), optint(opt::ESTIMATION), nlags, MLP.TCRITI, nw, rw, acf, se, pacf, acov, work,
          WKS.IWS.data(), ndim);
}

// The causal model's identification: the transfer functions of the inputs
// from their pre-whitened cross correlations (the output's noise model is
// left to the checks). False when the loop must stop (IRETC kept).
bool identifyCausal() {
    const int ninp = SER.NSERIE - 1;
    const long reals = IDENT_FIRST + transferTablesLength(ninp, MLP.KLAG, MAXWSER);
    if (reals > MAXRWS || MLP.KLAG + 1 > MAXIWS) {
        IRETC = reals > MAXRWS ? 52 : 62;
        return false;
    }
    double* base = WKS.RWS.data() + IDENT_FIRST - 1;
    WKS.RWS.clear(base, WKS.RWS.data() + reals);
    std::fill(WKS.IWS.data(), WKS.IWS.data() + MLP.KLAG + 1, 0);
    const TransferTables t = cutTransferTables(base, ninp, MLP.KLAG, MAXWSER, WKS.IWS.data());
    BJTFID(optint(OPT_IDFLAG), 1, MLP.TCRITI, MLP.KLAG, MLP.NRES, optint(opt::ESTIMATION),
           optint(opt::TF_DIFFERENCING), optint(145), t, 1);
    return IRETC == RC_OK;
}

// One estimation of the current equation and the loop's look at its result.
Go estimate(int tag) {
    if (optint(opt::ESTIMATION) != 1) return Go::ON;
    loopFit(tag, tag);
    if (IRETC == RC_OK && stopRequested()) return Go::EXIT;
    if (IRETC == RC_STOP_ESTIMATING) {
        IRETC = RC_OK;
        return Go::FINAL;
    }
    if (IRETC != RC_OK) return Go::EXIT;
    return Go::ON;
}

// In scratch-file mode an over-parameterised fit ends the trial at once.
bool overfitTrial() { return scratchMode() && MLP.RSQ > 0.9999; }

// The first estimation of a pass with its failure rules.
Go firstEstimation() {
    if (optint(opt::ESTIMATION) != 1) return Go::ON;
    if (optint(opt::ITERATIONS) == 0) {
        optint(opt::ITERATIONS) = 100;
        OPT.OPTREAL(opt::SSQ_CHANGE) = 0.0;
        OPT.OPTREAL(opt::PARAM_CHANGE) = 0.0;
    }
    for (int attempt = 1;; ++attempt) {
        Go go = estimate(7);
        if (IRETC == RC_STOP_REQUESTED || go == Go::FINAL) return go;
        if (go == Go::ON) break;
        const int code = IRETC;
        IRETC = RC_OK;
        if (SER.NSERIE >= 2) {
            const int before = SER.NSERIE;
            deleteByRule(code == RC_FIT_FAILED || code == 31 ? 7 : 8, SER.NSERIE - 1);
            if (SER.NSERIE == before) {
                IRETC = code;
                return Go::EXIT;
            }
            continue;
        }
        if (attempt > 1) {
            IRETC = code;
            return Go::EXIT;
        }
        if (code == RC_HUGE_VALUE && MODTAB.NDIF(static_cast<std::size_t>(output())) > 0) {
            MODTAB.ICONST = 0;
        } else {
            clearNoiseFactors(output());
            MODTAB.ICONST = 1;
            MODTAB.CONST = 0.1;
        }
        go = estimate(10);
        if (go != Go::ON) return go;
        break;
    }
    if (overfitTrial()) return Go::EXIT;
    // Over-parameterised: the fit explains nearly all of what the noise model
    // works on (the levels' R-squared of a differenced model is no measure).
    if (differencedRSquared() > 0.999) {
        optint(opt::NECESSITY) = 0;
        optint(opt::SUFF_STOCHASTIC) = 0;
        optint(OPT_SIMULATED) = 0;
        IRIDA("SIPLIM.TXT");
        if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, "* SIMCAST DISABLED DUE TO MODEL OVER-PARAMETERIZATION");
        return Go::ON;
    }
    // A vanishing last noise coefficient: the output loses its moving-average side.
    const auto out = static_cast<std::size_t>(output());
    const int factors = MODTAB.NFAC(1, out) + MODTAB.NFAC(2, out);
    if (factors > 0) {
        int ncoef = 0;
        for (int f = 1; f <= factors; ++f) ncoef += MODTAB.NCOF(static_cast<std::size_t>(f), out);
        if (ncoef > 0 && MODTAB.NFAC(2, out) > 0 && std::fabs(MODTAB.COEF(static_cast<std::size_t>(ncoef), out)) < 1.0e-6) {
            MODTAB.NFAC(2, out) = 0;
            const Go go = estimate(8);
            if (go != Go::ON) return go;
        }
        return Go::ON;
    }
    // Without a noise model an input's last lag that could not be estimated goes.
    for (int i = 1; i < SER.NSERIE; ++i) {
        const int n = coefficientsOf(i);
        if (n > 1 && MODTAB.COEFSE(static_cast<std::size_t>(n), static_cast<std::size_t>(i)) > UNESTIMATED_ERROR)
            stepdownSeries(STEPDOWN_PARTIAL, i, factorHolding(i, n), n, 9);
    }
    return Go::ON;
}

// Necessity check with the given critical value; true when the parameter count changed.
bool necessity(double crit, int tag) {
    const int before = parameterCount(100 + tag);
    BJDCN(crit, MLP.ICHK, 1, tag);
    return parameterCount(200 + tag) != before;
}

// The constant test of a differenced output.
Go constantTest(int tag) {
    if (optint(opt::NECESSITY) != 1 || MODTAB.ICONST != 1 || MLP.ICHK != 0) return Go::ON;
    if (MODTAB.NDIF(static_cast<std::size_t>(output())) == 0) return Go::ON;
    const double t = MODTAB.CONSTSE == 0.0 ? 10.0 : std::fabs(MODTAB.CONST / MODTAB.CONSTSE);
    if (t >= MLP.TCRIT) return Go::ON;
    MODTAB.ICONST = 0;
    return estimate(tag);
}

// The structure of the current equation: constant, differencing, factors and lags of every series.
std::vector<int> structure() {
    std::vector<int> v{MODTAB.ICONST};
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const auto k = static_cast<std::size_t>(i);
        v.push_back(MODTAB.NDIF(k));
        for (std::size_t d = 1; d <= static_cast<std::size_t>(std::min(MODTAB.NDIF(k), MAXDIF)); ++d) v.push_back(MODTAB.LDIF(d, k));
        v.push_back(MODTAB.NFAC(1, k));
        v.push_back(MODTAB.NFAC(2, k));
        int n = 0;
        for (std::size_t f = 1; f <= MAXFAC; ++f) {
            v.push_back(MODTAB.NCOF(f, k));
            n += MODTAB.NCOF(f, k);
        }
        for (std::size_t j = 1; j <= static_cast<std::size_t>(std::min(n, MAXCOEF)); ++j) v.push_back(MODTAB.LAGS(j, k));
    }
    return v;
}

// One diagnostic (sufficiency) cycle.
Go diagnosticCycle(int tag) {
    MLP.KLAG = MLP.NRES < 11 ? 1 : std::max(std::min(SER.NOB - 5, 13), 2);
    MLP.MLAG = MLP.NRES < 11 ? 2 : std::min(MLP.MLAG, MLP.NRES - 1);
    if (!slicesFit(54, 64)) return Go::EXIT;
    const int first = SER.NOB - MLP.NRES + 1;
    // A change is read in the output's small unit.
    const double noChange = 0.00001 * outputUnit();
    int changes = 0;
    for (int t = std::max(first, 1) + 1; t <= SER.NOB; ++t)
        if (std::fabs(SER.XVAL(t, output()) - SER.XVAL(t - 1, output())) > noChange) ++changes;
    if (changes < 3 || MLP.RSQ > 0.9999) optint(opt::SUFF_STOCHASTIC) = 0;
    if (stopRequested()) return Go::EXIT;
    ++MLP.cycles;
    if (MLP.IPRSTG == 2) MLP.IPRSTG = 3;
    PREBJDCS(tag);
    if (IRETC != RC_OK) return Go::EXIT;
    const std::vector<int> before = structure();
    BJDCS(MLP.ICHK, tag);
    if (IRETC == RC_CHECKS_ENDED) {
        IRETC = RC_OK;
        MLP.modelChanged = 1;
        return Go::FINAL;
    }
    if (IRETC != RC_OK) return Go::EXIT;
    // A verdict that left the structure as it was asks for nothing: another
    // pass would only repeat this one. Otherwise the changed table needs a fit.
    if (MLP.ICHK != 0 && structure() == before) MLP.ICHK = 0;
    if (MLP.ICHK == 0) return Go::ON;
    // A changed model (a difference, a new factor) makes the necessity
    // verdict of the old one stale: its inputs are tested again.
    optint(opt::NECESSITY) = MLP.necessityAtStart;
    return estimate(tag);
}

// Necessity and re-estimation until the parameter count (and series count) stand.
Go necessityCycles(int tagSame, int tagChanged, int limit, bool needTwo) {
    for (int k = 1; k <= limit; ++k) {
        const int np = parameterCount(925);
        const int nser = SER.NSERIE;
        bool changed = false;
        if (!needTwo || (np >= 2 && MODTAB.ICONST == 1)) changed = necessity(MLP.TCRIT, tagSame);
        if (IRETC != RC_OK) return Go::EXIT;
        const Go go = estimate(changed ? tagChanged : tagSame);
        if (go != Go::ON) return go;
        if (!changed && SER.NSERIE == nser) break;
        if (MLP.NEST >= 5 && needTwo) break;
    }
    return Go::ON;
}

// The identification and first estimation of a pass (pass-loop steps 5 to 10).
Go identifyAndEstimate() {
    const bool identify = optint(OPT_IDFLAG) == 1 && MLP.IDETDN == 0 && MLP.noIdentify == 0;
    bool causalIdentified = false;
    // A given causal model: estimated, extended and searched before the checks.
    if (SER.NSERIE >= 2 && MLP.IEARLY == 1 && detectionOn() && optint(OPT_IDFLAG) == 0) {
        bool final = false;
        causalPrePass(final);
        if (IRETC != RC_OK) return Go::EXIT;
        if (final) return Go::FINAL;
        return firstEstimation();
    }
    if (identify && SER.NSERIE >= 2) {
        if (stopRequested()) return Go::EXIT;
        const bool measurement = OPT.OBJ1 == 97;
        if (optint(opt::ESTIMATION) + optint(opt::NECESSITY) + optint(opt::SUFF_STOCHASTIC) > 0 || measurement) {
            MLP.KLAG = std::min(MLP.KLAG, 12);
            if (!identifyCausal()) return Go::EXIT;
            causalIdentified = true;
            if (trig(TRIG_NOARIMA)) constantOn(0.1);
            if (measurement) return Go::EXIT;
        }
    }
    // Too few observations for the inputs: the newest inputs go.
    int deleted = 0;
    if (!causalIdentified) deletionRule(5, deleted);
    optint(opt::MAX_OUTLIERS) =
        std::min(optint(opt::MAX_OUTLIERS), static_cast<int>(0.8 * (MAXTNP - parameterCount(922))));
    if (identify && optint(opt::TF_DIFFERENCING) == 0) {
        for (int i = 1; i <= SER.NSERIE; ++i) MODTAB.NDIF(static_cast<std::size_t>(i)) = 0;
        constantOn(0.1);
    }
    deletionRule(6, deleted);
    if (IRETC != RC_OK) return Go::EXIT;
    // Quarter dummies on a wandering level: the level is differenced, and
    // the differenced trend becomes the constant.
    if (MLP.passes == 1 && OPT.OBJ1 == OBJ_SEASONAL_DUMMIES && optint(opt::TF_DIFFERENCING) == 1 &&
        !regularlyDifferenced() && quarterlySeasonsOnWanderingLevel()) {
        differenceAll(1);
        constantOn(0.1);
    }

    if (optint(opt::PULSES) + optint(opt::STEPS) + optint(opt::SEASONAL_PULSES) + optint(opt::LOCAL_TRENDS) == 0)
        MLP.IEARLY = 1;
    if (optint(opt::ESTIMATION) != 1) MLP.IEARLY = 0;
    if (MLP.IEARLY == 1 || SER.NSERIE < 2 || detectionOn()) {
        if (!slicesFit(53, 63)) return Go::EXIT;
        // An integrated quarterly or monthly series is identified first, and
        // searched on its differenced model's residuals.
        if (SER.NSERIE < 2 && MLP.IEARLY == 1 && identify && detectionOn() && !subRun() &&
            optint(opt::ESTIMATION) == 1 && !quarterlyUnitRoot() && !monthlyUnitRoot()) {
            earlyDetection(3, MLP.ICHK);
            MLP.IDETDN = 1;
            MLP.IEARLY = 0;
            if (IRETC != RC_OK) return Go::EXIT;
        } else if (identify && SER.NSERIE < 2) {
            optint(opt::MAX_OUTLIERS) = std::max(optint(opt::MAX_OUTLIERS), 0);
            MLP.NVMAX = optint(opt::MAX_OUTLIERS);
            identifyOutput();
            if (IRETC == RC_STOP_REQUESTED) return Go::EXIT;
            if (IRETC != RC_OK) {
                IRETC = RC_OK;
                clearNoiseFactors(output());
                MODTAB.NDIF(static_cast<std::size_t>(output())) = 0;
                MODTAB.ICONST = 1;
                MODTAB.CONST = 0.5;
            } else if (MODTAB.NDIF(static_cast<std::size_t>(output())) > 0) {
                constantOn(0.1);
            }
            printModel(3, 77);
        }
    }
    if (SER.NSERIE >= 2 && (MODTAB.NDIF(static_cast<std::size_t>(output())) == 0 || optint(opt::TF_DIFFERENCING) == 1))
        constantOn(0.1);

    const Go go = firstEstimation();
    if (go != Go::ON) return go;
    // Like every detection call, at most once per call of the loop.
    if (SER.NSERIE >= 2 && MLP.IEARLY == 1 && detectionOn() && MLP.IDETDN == 0 && optint(OPT_IDFLAG) == 1) {
        MLP.ICHK = 2;
        earlyDetection(4, MLP.ICHK);
        if (IRETC != RC_OK) return Go::EXIT;
        return estimate(11);
    }
    return Go::ON;
}

// Verdict 2: a new pass without identification while the estimation
// limits allow, else on to the later stages.
Go estimateAgain() {
    MLP.noIdentify = 1;
    MLP.ICHK = 0;  // the verdict is acted upon: the next pass's checks give their own
    // NEST restarts with every checking phase, so it alone would never
    // end a run of re-estimation passes: the call's count does.
    return MLP.NEST < MLP.NESTMX && MLP.callNest < MLP.NESTMX ? Go::NEW_PASS : Go::FINAL;
}

// An estimation after the detection stage: while it fails with one of the
// rule's codes and inputs are left, the newest input goes by that rule
// (B13: code 20, while the estimation limit allows; B14: codes 28 and 20)
// and the estimation is repeated.
Go estimateOrDropNewest(int tag, int rule) {
    for (;;) {
        const Go go = estimate(tag);
        const int code = IRETC;
        const bool rulesCode = code == RC_FIT_FAILED || (rule == 14 && code == RC_HUGE_VALUE);
        if (go != Go::EXIT || !rulesCode || SER.NSERIE < 2) return go;
        IRETC = RC_OK;
        if (!deleteByRule(rule, SER.NSERIE - 1)) {
            IRETC = code;
            return Go::EXIT;
        }
        if (rule == 13 && MLP.NEST >= MLP.NESTMX) return Go::ON;
    }
}

// After the detection the necessity check needs two parameters and a constant.
bool necessityAfterDetection(int tag) {
    return parameterCount(900 + tag) >= 2 && MODTAB.ICONST == 1 && necessity(MLP.TCRIT, tag);
}

// The model after the detection stage. Series added: necessity cycles
// (rule B13 on their estimation failures), then one estimation with rule
// B14. None added: re-estimated around one necessity check; an over-fit
// then ends the checks.
Go afterDetection(int seriesBefore) {
    Go go = Go::ON;
    if (SER.NSERIE == seriesBefore) {
        MLP.NEST = 1;
        if ((go = estimate(36)) != Go::ON) return go;
        if (necessityAfterDetection(36) && (go = estimate(37)) != Go::ON) return go;
        if (IRETC != RC_OK) return Go::EXIT;
        return MLP.RSQ > 0.99999 ? Go::FINAL : Go::ON;
    }
    for (int k = 1; k <= NECESSITY_CYCLES_CAUSAL && MLP.NEST < MLP.NESTMX; ++k) {
        if ((go = estimateOrDropNewest(35, 13)) != Go::ON) return go;
        const int nser = SER.NSERIE;
        const bool changed = necessityAfterDetection(35);
        if (IRETC != RC_OK) return Go::EXIT;
        if (!changed && SER.NSERIE == nser) break;
    }
    return estimateOrDropNewest(38, 14);
}

// A single undifferenced series whose first noise factor is an AR(1) near a
// unit root is differenced instead; an explosive one leaves the noise model
// empty. A differenced series keeps its AR(1): an AR of 0.81 on the first
// differences is no unit root, and a second difference left a line through
// the last two values (WWWusage, once its drift was gone).
Go firstFactorReview() {
    const auto o = static_cast<std::size_t>(output());
    if (inputNamed("I~T") || MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o) == 0) return Go::ON;
    const bool ar1 = MODTAB.NFAC(1, o) == 1 && MODTAB.NCOF(1, o) == 1 && MODTAB.LAGS(1, o) == 1;
    if (!ar1) return Go::ON;
    if (MODTAB.COEF(1, o) > AR1_TO_DIFFERENCE && SER.NSERIN == 1 && !trig(TRIG_NODIF) && MODTAB.NDIF(o) == 0) {
        differenceAll(1);
        stepdownSeries(STEPDOWN_TOTAL, output(), 1, 0, 40);
        MLP.ICHK = 2;
        return estimate(40);
    }
    if (MODTAB.COEF(1, o) < AR1_EXPLOSIVE) {
        optint(opt::SUFF_STOCHASTIC) = 0;
        clearNoiseFactors(output());
    }
    return Go::ON;
}

// The checking loop of a pass: NEW_PASS, FINAL (on to the later stages), or EXIT.
Go checkingLoop() {
    parameterCount(924);
    if (MLP.NRES > 0) {
        const int first = SER.NOB - MLP.NRES + 1;
        double mean = 0, ss = 0, var = 0;
        SSVAR(SER.XVAL.column(RESIDUAL_COLUMN) + first - 1, 1, MLP.NRES, MLP.NRES, mean, ss, var);
        if (IRETC != RC_OK) return Go::EXIT;
    }
    MLP.NEST = 1;
    Go go = estimate(12);
    if (go != Go::ON) return go;
    if (overfitTrial()) return Go::EXIT;
    printModel(optint(opt::ESTIMATION) == 1 ? 0 : 3, 78);

    // Necessity block.
    if (SER.NSERIE < 2) {
        if (detectionDoneOrOff() && necessity(MLP.TCRIT, 13)) go = estimate(14);
    } else if (detectionDoneOrOff()) {
        OPT.OPTREAL(opt::SSQ_CHANGE) = 0.0;
        OPT.OPTREAL(opt::PARAM_CHANGE) = 0.0;
        optint(opt::ITERATIONS) = 100;
        go = estimate(16);
        if (go == Go::ON) go = necessityCycles(17, 17, NECESSITY_CYCLES_CAUSAL, false);
    }
    if (go != Go::ON || IRETC != RC_OK) return go == Go::ON ? Go::EXIT : go;
    // A differenced model's constant is a drift the necessity test may just
    // have removed: switched on again, it came and went until the loop's
    // limit and stayed with a t below the test's critical value.
    if (MLP.ICHK != 0 && MODTAB.ICONST == 0 && MODTAB.NDIF(static_cast<std::size_t>(output())) == 0) {
        constantOn(0.1);
        if ((go = estimate(18)) != Go::ON) return go;
    }
    if (MLP.RSQ > 0.9999) {
        int deleted = 0;
        deletionRule(11, deleted);
        if (deleted > 0 && (go = estimate(19)) != Go::ON) return go;
    }

    // Verdict dispatch.
    if (MLP.NEST > MLP.NESTMX) MLP.ICHK = 0;
    if (MLP.ICHK == 1) return Go::NEW_PASS;
    if (MLP.ICHK == 2) return estimateAgain();

    // Necessity before the diagnostic cycle.
    if (detectionDoneOrOff() && necessity(MLP.TCRIT, 22) && (go = estimate(23)) != Go::ON) return go;
    if (IRETC != RC_OK) return Go::EXIT;
    if (MODTAB.NPMOD == 0 && optint(OPT_IDFLAG) == 1) MLP.ICHK = 0;

    const bool noArima = trig(TRIG_NOARIMA);
    if (!noArima) {
        const int np = parameterCount(926);
        if ((go = diagnosticCycle(24)) != Go::ON) return go;
        if (parameterCount(927) == np && detectionDoneOrOff()) {
            necessity(SER.NOB < 31 ? 1.0 : MLP.TCRIT, 25);
            if (IRETC != RC_OK) return Go::EXIT;
        }
        if (detectionDoneOrOff()) {
            if ((go = necessityCycles(27, 26, MLP.NNECMX, true)) != Go::ON) return go;
            if ((go = constantTest(28)) != Go::ON) return go;
        }
    }

    int deleted = 0;
    deletionRule(12, deleted);
    if (deleted > 0) {
        MLP.noIdentify = 1;
        return Go::NEW_PASS;
    }

    // Pulse augmentation once, then the detection stage.
    int augmented = 0;
    pulseAugmentation(augmented);
    if (IRETC != RC_OK) return Go::EXIT;
    if (augmented == 1) {
        if (MLP.NEST < MLP.NESTMX) {
            MLP.noIdentify = 1;
            return Go::NEW_PASS;
        }
        MLP.NEST = 1;
    }
    if (detectionOn() && MLP.IDETDN == 0) {
        const int before = SER.NSERIE;
        earlyDetection(5, MLP.ICHK);
        MLP.IDETDN = 1;
        if (IRETC != RC_OK) return Go::EXIT;
        if ((go = afterDetection(before)) != Go::ON) return go;
    }
    if ((go = firstFactorReview()) != Go::ON) return go;

    // Sufficiency loop: three rounds for a data set read with inputs, one without.
    if (!noArima) {
        const int rounds = SER.NSERIN >= 2 ? 3 : 1;
        const std::vector<int> structureStart = structure();
        int constantTests = 0;
        bool changed = false;
        for (int round = 1; round <= rounds; ++round) {
            if (MLP.RSQ > 0.9999 || subRun() || MST.NDOF < 10) optint(opt::SUFF_STOCHASTIC) = 0;
            const int np = parameterCount(928);
            if ((go = diagnosticCycle(42)) != Go::ON) return go;
            changed = changed || MLP.ICHK != 0;
            if (parameterCount(929) != np) {
                if (necessity(MLP.TCRIT, 43) && (go = estimate(44)) != Go::ON) return go;
                if (IRETC != RC_OK) return Go::EXIT;
            }
            if (constantTests < CONSTANT_TESTS) {
                ++constantTests;
                if ((go = constantTest(45)) != Go::ON) return go;
            }
            if (parameterCount(930) == np) break;
        }
        // A model the checks changed is checked again from the start: the
        // necessity call after a change gives its own verdict, which must not
        // hide the change (an added factor beyond the unit circle stayed).
        if (changed && structure() != structureStart) return estimateAgain();
    }

    // Final necessity sweep.
    for (int k = 1; k <= MLP.NESTMX; ++k) {
        if (!necessity(MLP.TCRIT, 48)) break;
        if ((go = estimate(48)) != Go::ON) return go;
    }
    if (IRETC != RC_OK) return Go::EXIT;
    printModel(0, 79);
    return Go::FINAL;
}

// Entry steps 2 to 16; false when the call ends there (exitCode set).
bool enter(int& lu1, int& lu2, int& itag, int& iextra) {
    if (subRun() && SER.NOB < 21) {
        optint(opt::NECESSITY) = 1;
        MLP.TCRITS = 2.0;
        optint(opt::SUFF_DETERMINISTIC) = 0;
    }
    std::fill(SER.WRKVEC.data(), SER.WRKVEC.data() + MAXWSER, 0.0);
    clearPulseCandidates();
    if (optint(opt::VARIANCE_TEST) == 0) optint(opt::LAMBDA_COUNT) = 0;
    if (const int lost = observationsDropped(); !scratchMode() && !subRun() && lost != 0 && FSV.LUOUT != 0)
        io::writeLine(FSV.LUOUT, fmt::write("(BN,I4)", {lost}) + " VALUES HAVE BEEN LOST DUE TO STARTING ZEROES");
    MLP.NEST = 1;
    if (optint(opt::MAX_OUTLIERS) == 0) {
        optint(opt::PULSES) = optint(opt::STEPS) = optint(opt::SEASONAL_PULSES) = optint(opt::LOCAL_TRENDS) = 0;
        optint(opt::SUFF_DETERMINISTIC) = 0;
    }
    if (trig(TRIG_MAXLAG)) readTriggerValue("MAXLAG.ZMT", MLP.MAXLGV);
    if (itag == 3 && optint(opt::ESTIMATION) == 0 && optint(opt::FORECASTING) == 0) {
        // Fit-only pass: the given model's residuals and statistics.
        if (OPT.OBJ1 == 97) {
            double mean = 0, ss = 0, var = 0;
            SSVAR(SER.ZRAW.data(), 0, SER.NOB, SER.NOB, mean, ss, var);
            MODTAB.ICONST = 1;
            MODTAB.CONST = mean;
        }
        int np = parameterCount(76);
        int nres = 0;
        EFFIT(0, WKS.RWS.data(), nullptr, SER.NSERIE, SER.XVAL.column(RESIDUAL_COLUMN), nres, np);
        if (IRETC != RC_OK) {
            leave(2);
            return false;
        }
        MLP.NRES = nres;
        printModel(3, 76);
        PRTEH(1, 0, SER.NSERIE, nres, SER.NOB, np, SER.XVAL.column(RESIDUAL_COLUMN), SER.XVAL.column(output()),
              SER.NOB - nres + 1, 3);
        itag = 8;
    }
    if (trig(TRIG_NOARIMA) && !fileExists("STARTMOD.123") && !scratchMode() && !subRun() && !trig(TRIG_POOL) &&
        optint(OPT_IDFLAG) == 1)
        clearNoiseFactors(output());
    if (scratchMode()) optint(opt::VARIANCE_TEST) = 0;
    if (optint(opt::FORECAST_COUNT) == 0) optint(opt::FORECASTING) = 0;
    if (optint(opt::FORECASTING) == 0) optint(opt::FORECAST_COUNT) = 0;
    if (!scratchMode() && !subRun()) {
        BJMAIN22();
        BJMAIN2(lu1, lu2, 1, iextra);
        if (IRETC != RC_OK) return false;
    }
    if (stopRequested()) {
        leave(3);
        return false;
    }
    SER.NINP = SER.NSERIE - 1;
    if (optint(OPT_IDFLAG) == 1) {
        for (std::size_t i = 1; i <= MAX_SERIES; ++i) {
            MODTAB.NDIF(i) = 0;
            MODTAB.NFAC(1, i) = MODTAB.NFAC(2, i) = 0;
            for (std::size_t j = 1; j <= MAXFAC; ++j) MODTAB.NCOF(j, i) = 0;
            for (std::size_t j = 1; j <= MAXCOEF; ++j) {
                MODTAB.LAGS(j, i) = 0;
                MODTAB.COEF(j, i) = 0.0;
            }
            MODTAB.XLAM(i) = 1.0;
            MODTAB.XLAMC(i) = 0.0;
        }
    }
    const int np = parameterCount(921);
    MLP.NVMAX = std::max(0, std::min({MAXTNP - np, static_cast<int>(0.45 * SER.NOB), SER.NOB - np - 1,
                                      optint(opt::MAX_OUTLIERS)}));
    if (MLP.NVMAX == 0) MLP.IEARLY = 0;
    MLP.MLAG = entryLags();
    if (SER.NSERIE >= 2) MLP.KLAG = std::max(std::min(SER.NOB - 5, 13), 0);
    if (optint(OPT_IDFLAG) == 0 && optint(opt::ESTIMATION) == 0 && optint(opt::FORECASTING) == 0) {
        leave(LOOP_EXIT_NORMAL);
        return false;
    }
    return true;
}

// Pass-loop steps 1 to 3; false when the call ends (exitCode set).
bool startPass() {
    if (stopRequested()) {
        leave(4);
        return false;
    }
    clearSufficiencyPassFlags();
    if (MLP.noIdentify == 0) {
        ++MLP.passes;
        if (MLP.passes > std::min(MBS.MAXITR, LOOP_PASS_CAP)) {
            IRETC = RC_PASS_LIMIT;
            leave(1);
            return false;
        }
    }
    if (SER.NSERIE >= 2) {
        int k = SER.NPER < 5 ? (SER.NPER == 1 ? 10 : 9) : MLP.KLAG;
        k = std::max(std::min(k, static_cast<int>(0.2 * SER.NOB)), 1);
        if (trig(TRIG_MAXLAG)) {
            readTriggerValue("MAXLAG.ZMT", MLP.MAXLGV);
            k = std::max(k, MLP.MAXLGV);
            if (k > 0.4 * SER.NOB) k = static_cast<int>(0.4 * SER.NOB + 1);
        }
        MLP.KLAG = k;
    }
    if (!slicesFit(52, 62)) {
        leave(5);
        return false;
    }
    return true;
}

// The normal end: the last sub-stages and the final stage.
void finish(int& lu1, int& lu2, int& iextra) {
    if (MLP.NPERRN > 0) SER.NPER = MLP.NPERRN;
    if (SER.NSERIE >= 2 && !scratchMode() && !subRun()) BJMAIN2(lu1, lu2, 7, iextra);
    // Mode 10 of the dispatcher: the final stage and the hand-over to forecasting.
    int recovered = 0;
    if (IRETC == RC_OK) finalStage(lu1, lu2, MLP.ISSSAV, recovered);
    leave(LOOP_EXIT_NORMAL);
}

}  // namespace

void BJMAIN(int& lu1, int& lu2, int& /*idum1*/, int& /*idum2*/, int& itag, int& iextra) {
    Routine routine("BJMAIN" + fmt::write("(I2)", {itag}));
    // The option words as BJMAIN found them come back on every way out, so
    // that no later pass or run inherits what the loop switched.
    OptionsKept options;
    const double tcrit = MLP.TCRIT, tcrits = MLP.TCRITS, tcriti = MLP.TCRITI;
    const int earlyWord = MLP.IEARLYW, nperRun = MLP.NPERRN;
    resetModelLoop();
    MLP.TCRIT = tcrit;
    MLP.TCRITS = tcrits;
    MLP.TCRITI = tcriti;
    MLP.IEARLYW = earlyWord;
    MLP.IEARLY = earlyWord;
    MLP.NPERRN = nperRun;
    MLP.IDSSAV = optint(opt::SUFF_DETERMINISTIC);
    MLP.ISSSAV = optint(opt::SUFF_STOCHASTIC);
    MLP.necessityAtStart = optint(opt::NECESSITY);
    resetSufficiencyStage();
    forgetScaleDeletions();
    VCH = VarianceChangeArea{};
    for (int t = 1; t <= XVAL_ROWS; ++t) SER.XVAL(static_cast<std::size_t>(t), WEIGHT_COLUMN) = 1.0;
    if (!enter(lu1, lu2, itag, iextra)) return;

    for (;;) {
        if (!startPass()) return;
        Go go = identifyAndEstimate();
        if (go == Go::ON) go = checkingLoop();
        if (go == Go::EXIT) {
            leave(6);
            return;
        }
        if (go == Go::NEW_PASS) continue;
        int constancy = CONSTANCY_GO_ON;
        constancyStage(constancy);
        if (IRETC != RC_OK) {
            leave(7);
            return;
        }
        if (constancy == CONSTANCY_NEW_PASS) continue;
        if (constancy == CONSTANCY_GO_ON) varianceStage();
        if (IRETC != RC_OK) {
            leave(8);
            return;
        }
        break;
    }
    finish(lu1, lu2, iextra);
}

}  // namespace tamberly
