// BOTH1: the series tournament and the plain modelling path.
#include "engine/model/both1.h"

#include <algorithm>
#include <cmath>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/removed_inputs.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/simulation_stage.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/input_model_file.h"
#include "engine/identify/model_table.h"
#include "engine/identify/output_scale.h"
#include "engine/identify/stop_request.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain.h"
#include "engine/model/current_model_print.h"
#include "engine/model/delse.h"
#include "engine/model/final_stage.h"
#include "engine/model/gambit.h"
#include "engine/model/later_stages.h"
#include "engine/model/model_file.h"
#include "engine/model/nash.h"
#include "engine/model/options_kept.h"
#include "engine/model/predoit.h"
#include "engine/model/save_slots.h"

namespace tamberly {

TournamentArea TRN;

namespace {

constexpr int OPT_IDFLAG = 1;    // the engine identifies the model itself
constexpr int OPT_SCRMODE = 30;  // scratch-file mode of the tournament's trials
constexpr int OPT_SUBRUN = 143;  // a sub-run is in progress
constexpr int OBJ_MEASUREMENT = 97;    // objective code of a measurement run
constexpr int OBJ_SIMULATION = 199;    // objective code of the simulated-series runs
constexpr int MAX_DISTRIBUTED_LAG = 50;
constexpr int SMALL_SAMPLE = 36;       // NOB up to which the trials keep local trends and larger groups
constexpr int LU_REPORT = 14;    // DETAILS.HTM
constexpr int MAX_TRIALS = 5;
constexpr int CLOSE_TRIALS = 3;  // trials for an output series named "Close..."
constexpr double TRIAL_CONSTANT = static_cast<double>(0.062f);
constexpr double PERFECT_FIT = 0.999999;
constexpr double FAILED_FIT = 1e29;  // residual variance over the output's: an estimation that blew up
constexpr int OPT_NECESSITY_2 = 8;     // the second NECESSITY word
constexpr int OPT_DETECTION_LIMIT = 27;  // IDETLIM, the limit word of the intervention search
constexpr double TRIAL_THRUR = static_cast<double>(0.95f);
constexpr double DETECTION_THRLP = 9.0;

int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
bool trig(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
int output() { return SER.NSERIE; }

// The options as the tournament began.
struct Switches {
    int necessity = 0, sufficiency = 0, pulses = 0, steps = 0, seasonal = 0, trends = 0;
};

Switches takeSwitches() {
    return {optint(opt::NECESSITY), optint(opt::SUFF_STOCHASTIC), optint(opt::PULSES),
            optint(opt::STEPS),     optint(opt::SEASONAL_PULSES), optint(opt::LOCAL_TRENDS)};
}

void setIncludes(const Switches& s) {
    optint(opt::PULSES) = s.pulses;
    optint(opt::STEPS) = s.steps;
    optint(opt::SEASONAL_PULSES) = s.seasonal;
    optint(opt::LOCAL_TRENDS) = s.trends;
}

bool anyInclude() {
    return optint(opt::PULSES) + optint(opt::STEPS) + optint(opt::SEASONAL_PULSES) + optint(opt::LOCAL_TRENDS) != 0;
}

// Strategy of loop index i: intervention detection, local trends, early detection.
void setStrategy(int i, int entryTrends) {
    if (i == 1) {
        optint(opt::SUFF_DETERMINISTIC) = 0;
        return;
    }
    optint(opt::SUFF_DETERMINISTIC) = 1;
    optint(opt::LOCAL_TRENDS) = i >= 4 && entryTrends == 1 ? 1 : 0;
    MLP.IEARLYW = i % 2 == 0 ? 1 : 0;
}

// The trial's equation before its pass: the constant, no factors, no differencing.
void clearEquation() {
    MODTAB.CONST = trig(TRIG_NOCONSTA) ? 0 : TRIAL_CONSTANT;
    MODTAB.ICONST = trig(TRIG_NOCONSTA) ? 0 : 1;
    for (int k = 1; k <= MAX_SERIES; ++k) {
        const auto s = static_cast<std::size_t>(k);
        MODTAB.NFAC(1, s) = MODTAB.NFAC(2, s) = 0;
        MODTAB.NDIF(s) = 0;
    }
}

double outputMean() {
    double sum = 0;
    for (int i = 1; i <= SER.NOB; ++i) sum += SER.XVAL(static_cast<std::size_t>(i), static_cast<std::size_t>(output()));
    return SER.NOB > 0 ? sum / SER.NOB : 0;
}

bool anyInputOfType(int type, bool equal) {
    for (int k = 1; k < SER.NSERIE; ++k)
        if ((SER.ITYP(static_cast<std::size_t>(k)) == type) == equal) return true;
    return false;
}

// The pre-whitening driver between a save and a restore of the equation,
// the data set and the options (the call-site numbers in save order and
// restore order); IRETC is the driver's.
struct PrewhiteningTags {
    int saveEquation, saveData, saveOptions, driver, restoreOptions, restoreData, restoreEquation;
};

void prewhiteningRun(const PrewhiteningTags& t) {
    STOEQUB(1, t.saveEquation);
    STORDAT2(1, t.saveData);
    STOCON(1, t.saveOptions);
    PREDOIT(t.driver);
    const int code = IRETC;
    STOCON(2, t.restoreOptions);
    STORDAT2(2, t.restoreData);
    STOEQUB(2, t.restoreEquation);
    IRETC = code;
}

// The univariate models of the inputs not of type 1 from the PW<nnn>.123 files that exist.
void readPrewhiteningModels() {
    for (int k = 1; k < SER.NSERIE; ++k) {
        if (SER.ITYP(static_cast<std::size_t>(k)) == 1) continue;
        const std::string file = "PW" + fmt::write("(I3.3)", {k}) + ".123";
        if (!fileExists(file)) continue;
        int unit = 0;
        FIOGTU(unit);
        if (IRETC != RC_OK) return;
        SESAME(unit, file);
        int flag = 0;
        if (IRETC == RC_OK) GETAPW(unit, k, flag);
        FILECL(unit, 0, 69600);
        if (IRETC != RC_OK) return;
    }
}

// The current model into STARTMOD.123 (the one-series layout for one series).
void writeStartingModel() {
    int unit = 0;
    FIOGTU(unit);
    if (IRETC != RC_OK) return;
    SESAME(unit, "STARTMOD.123");
    if (IRETC == RC_OK)
        PUTMOD(unit, SER.SERNAM(static_cast<std::size_t>(output())), SER.NSERIE == 1 ? 1 : 2, output());
    FILECL(unit, 0, 69601);
}

// Inputs named DYNnn (6 characters) or M_DYNnn (8) get a distributed lag:
// one numerator factor of nn + 1 coefficients at lags 0..nn (nn at most 50)
// starting at 0.01 x (lag + 2). True when any input got one.
bool distributedLags() {
    bool any = false;
    for (int k = 1; k < SER.NSERIE; ++k) {
        const auto s = static_cast<std::size_t>(k);
        const std::string name = text::trimRight(SER.SERNAM(s));
        const bool dyn = (name.rfind("DYN", 0) == 0 && name.size() == 6) ||
                         (name.rfind("M_DYN", 0) == 0 && name.size() == 8);
        int n = -1;
        if (!dyn || fmt::read("(I2)", name.substr(name.size() - 2), {&n}) != fmt::ReadStatus::Ok || n < 0) continue;
        n = std::min(n, MAX_DISTRIBUTED_LAG);
        MODTAB.NFAC(1, s) = 0;
        MODTAB.NFAC(2, s) = 1;
        MODTAB.NCOF(1, s) = n + 1;
        for (int lag = 0; lag <= n; ++lag) {
            MODTAB.LAGS(static_cast<std::size_t>(lag + 1), s) = lag;
            MODTAB.COEF(static_cast<std::size_t>(lag + 1), s) = static_cast<double>(0.01f) * (lag + 2);
        }
        any = true;
    }
    return any;
}

// B: the pre-whitening runs before modelling, and the distributed lags of a starting model.
void beforeModelling() {
    const bool estimation = optint(opt::ESTIMATION) == 1;
    const bool inputs = SER.NSERIE > 1;
    if (optint(OPT_IDFLAG) == 0 && estimation && inputs && optint(OPT_SCRMODE) == 0) {
        if (anyInputOfType(1, false)) {
            optint(opt::TF_DIFFERENCING) = 1;
            prewhiteningRun({301, 82, 101, 1, 102, 83, 302});
            if (IRETC == RC_STOP_REQUESTED) return;
            optint(opt::INTERMITTENT) = 0;
        }
        if (distributedLags()) {
            STOEQUB(1, 303);
            STORDAT2(1, 82);
            writeStartingModel();
            if (IRETC != RC_OK) return;
            COPY("STARTMOD.123", "QUICKF.MOD");
        }
        if (anyInputOfType(1, true)) {
            optint(opt::INTERMITTENT) = 0;
            optint(OPT_SUBRUN) = 0;
            IRETC = RC_OK;
        }
        return;
    }
    if (!estimation && OPT.OBJ1 != OBJ_MEASUREMENT) optint(OPT_SCRMODE) = 0;
    if ((estimation || OPT.OBJ1 == OBJ_MEASUREMENT) && inputs && optint(OPT_SCRMODE) == 0) {
        const int idflag = optint(OPT_IDFLAG);
        prewhiteningRun({304, 84, 103, 2, 104, 85, 305});
        optint(OPT_IDFLAG) = idflag;
        MLP.RSQ = 0;
    }
}

// Three or more detected interventions in the last five periods disqualify an early-detection trial.
bool lateInterventions() {
    int late = 0;
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        if (name.rfind("I~", 0) != 0 || name.size() < 8) continue;
        int period = 0;
        fmt::read("(I5.5)", name.substr(3, 5), {&period});
        if (period >= SER.NOB - 5) ++late;
    }
    return late >= 3;
}

// The comparison is skipped for a trend-switched model differenced once at lag 1 with two lag-1 coefficients.
bool comparisonSkipped(int entryTrends) {
    const auto out = static_cast<std::size_t>(output());
    return MODTAB.NDIF(out) == 1 && MODTAB.LDIF(1, out) == 1 && MODTAB.LAGS(1, out) == 1 &&
           MODTAB.LAGS(2, out) == 1 && entryTrends == 1;
}

// One trial's comparison and the winner's record.
void judgeTrial(int i, int comparisons, int entryTrends) {
    if (IRETC != RC_OK || FIT.resvar > FAILED_FIT * std::pow(outputSpread(), 2)) return;
    if (MLP.IEARLYW == 1 && SER.NSERIE > 1 && lateInterventions()) return;
    int iwin = 0;
    if (!comparisonSkipped(entryTrends)) {
        int np = 0;
        NPAZ(np, 666);
        np += MODTAB.NDIF(static_cast<std::size_t>(output()));
        NSH.NRES = MLP.NRES;
        NSH.NDOF = MST.NDOF;
        double ess = FIT.sse;
        NASH(comparisons, ess, np, FIT.resvar, TRN.SOSB, TRN.NPARB, TRN.MSEB, SER.SERNAM, SER.NSERIE, iwin);
        ++TRN.trials;
    }
    if (iwin == 1) TRN.IWINT = NSH.NTRIAL;
    if (iwin == 1 || TRN.MSEB < static_cast<double>(0.99999f) * TRN.bestMse || TRN.WINTRL == "  ") {
        TRN.IWINT = NSH.NTRIAL;
        if (iwin != 1) TRN.bestMse = TRN.MSEB;
        TRN.WINTRL = fmt::write("(I2)", {i});
        TRN.winnerTrends = optint(opt::LOCAL_TRENDS);
    }
    if (NSH.NTRIAL == 1) TRN.IWINT = 1;
}

// With the routine trace on, a trial's trace goes to TEMP<nnn>.PTH and
// back to the trace unit afterwards.
class TrialTrace {
public:
    explicit TrialTrace(int ntrial) {
        if (TRG.ISNOOP != 1) return;
        FIOGTU(unit_);
        if (IRETC == RC_OK && unit_ != 0) SESAME(unit_, "TEMP" + fmt::write("(I3.3)", {ntrial}) + ".PTH");
        if (IRETC != RC_OK || unit_ == 0) {
            unit_ = 0;  // the trial goes on and fails on the code
            return;
        }
        saved_ = TRC.LUSNP;
        TRC.LUSNP = unit_;
    }
    ~TrialTrace() {
        if (unit_ == 0) return;
        TRC.LUSNP = saved_;
        FILECL(unit_, 0, 69602);
    }
    TrialTrace(const TrialTrace&) = delete;
    TrialTrace& operator=(const TrialTrace&) = delete;

private:
    int unit_ = 0;
    int saved_ = 0;
};

// The trial's model, twice, into the run log.
void logTrialModel() {
    const int report = FSV.LUOUT;
    FSV.LUOUT = LU_RUNLOG;
    printCurrentModel(0, 411);
    printCurrentModel(0, 412);
    FSV.LUOUT = report;
}

// Short series without a control file keep local trends and larger groups.
void smallSampleRule(int entryTrends) {
    if (SER.NOB > SMALL_SAMPLE || TRG.ICTLFL != 0) return;
    if (entryTrends == 1) optint(opt::LOCAL_TRENDS) = 1;
    if (optint(opt::GROUP_MIN) >= 4) return;
    optint(opt::GROUP_MIN) = 4;
    optint(opt::TREND_GROUP_MIN) = 8;
}

// The near-unit-root bound of the checking stage while the second NECESSITY word is on.
void trialUnitRootBound() {
    if (optint(OPT_NECESSITY_2) == 1) DCS.THRUR = TRIAL_THRUR;
}

// C: the tournament and its final pass.
void tournament(int& modelBuilt, int entryTrends, int nf) {
    const double constant = MODTAB.CONST;
    optint(opt::ESTIMATION) = 1;
    optint(OPT_NECESSITY_2) = 1;
    optint(OPT_IDFLAG) = 1;
    optint(opt::SUFF_STOCHASTIC) = 1;
    optint(opt::LAMBDA_COUNT) = 0;
    TRN.MSEB = 1e30;
    DCS.THRUR = TRIAL_THRUR;
    STOCON(1, 105);
    SER.NINP = SER.NSERIE - 1;
    NSH.NTRIAL = 0;
    int comparisons = 0;
    STORDAT2(1, 86);
    const bool typeOne = anyInputOfType(1, true);
    const int nobct = SER.NOB;
    const int nseries = SER.NSERIE;
    if (SER.NSERIE > 1) {
        prewhiteningRun({306, 87, 106, 3, 107, 88, 307});
        if (IRETC == RC_STOP_REQUESTED) return;
        COPY("PREFILT.TXT", "PREFILT.003");
        optint(opt::INTERMITTENT) = 0;
        optint(OPT_SUBRUN) = 0;
        IRETC = RC_OK;
    }
    if (TRG.ICTLFL == 0) {
        if (trig(TRIG_NOTREND)) optint(opt::LOCAL_TRENDS) = 0;
        if (trig(TRIG_NOLEVEL)) optint(opt::STEPS) = 0;
    }
    const Switches began = takeSwitches();

    int trials = 0;
    if (optint(opt::SUFF_DETERMINISTIC) == 1) {
        TRN.SOSB = NO_BEST_SOS;
        TRN.MSEB = 0;
        TRN.THRLP = DETECTION_THRLP;
        resetNash();
        const bool close = SER.SERNAM(static_cast<std::size_t>(output())).substr(0, 5) == "Close";
        trials = close && SER.NSERIE > 1 ? CLOSE_TRIALS : MAX_TRIALS;
        if (SER.NSERIN > 1) readPrewhiteningModels();
    } else {
        FIT.resvar = 0;
        TRN.IWINT = 1;
        TRN.WINTRL = " 1";
    }

    for (int i = 1; i <= trials; ++i) {
        OPT.IFIRST = 1;
        if (stopRequested()) {
            IRETC = RC_STOP_REQUESTED;
            return;
        }
        STORDAT2(2, 89);
        optint(opt::LAMBDA_COUNT) = 0;
        ++NSH.NTRIAL;
        ++comparisons;
        IRETC = RC_OK;
        if (SER.NSERIE > 1 && NSH.NTRIAL >= 5) continue;
        if (SER.NSERIE > 1 && NSH.NTRIAL == 2 && typeOne) continue;
        const TrialTrace trace(NSH.NTRIAL);
        STORDAT2(2, 90);
        SER.NSERIE = nseries;
        SER.NINP = nseries - 1;
        if (optint(opt::ESTIMATION) == 1 && SER.NSERIE > 1) readPrewhiteningModels();
        STOCON(2, 108);
        smallSampleRule(entryTrends);
        setStrategy(i, entryTrends);
        if (began.trends == 0 || trig(TRIG_NOTREND)) optint(opt::LOCAL_TRENDS) = 0;
        optint(opt::SUFF_STOCHASTIC) = 1;
        MST.AICVAL = static_cast<double>(999.999f);
        optint(OPT_IDFLAG) = 1;
        optint(opt::FORECASTING) = 0;
        OPT.RUNEXT = NSH.NTRIAL <= 999 ? fmt::write("(I3.3)", {NSH.NTRIAL}) : "000";
        trialUnitRootBound();
        const int nob = SER.NOB;
        clearEquation();
        if (SER.NPER == 2) optint(opt::LOCAL_TRENDS) = optint(opt::FIXUP) = 0;
        if (!anyInclude()) optint(opt::SUFF_DETERMINISTIC) = 0;
        const int maxOutliers = optint(opt::MAX_OUTLIERS);
        if (optint(opt::SUFF_DETERMINISTIC) == 0) {
            setIncludes({});
            optint(opt::MAX_OUTLIERS) = 0;
        } else if (i != 4) {
            optint(opt::MAX_OUTLIERS) = 2;
        }
        GAMBIT(modelBuilt);
        optint(opt::MAX_OUTLIERS) = maxOutliers;
        logTrialModel();
        if (IRETC == RC_STOP_REQUESTED) return;
        judgeTrial(i, comparisons, entryTrends);
        SER.NOB = nob;
        if (FIN.RSQEQ > PERFECT_FIT) break;
    }

    IRIDA("EQUATION.TXT");
    if (WDS.ISNU == 0) FIT.resvar = TRN.MSEB;
    setForecastCount(nf);
    STOCON(2, 109);
    if (optint(opt::CONSTANCY) == 1) OPT.IPRSW(opt::REPORT_CONSTANCY) = 1;
    STORDAT2(2, 91);
    commitSeriesTable(2300, 41);
    IRETC = RC_OK;
    OPT.RUNEXT = "123";

    int i = 1;
    if (TRN.WINTRL != "  ") {
        fmt::read("(I2)", TRN.WINTRL, {&i});
        i = std::max(i, 1);
        optint(opt::NECESSITY) = began.necessity;
        optint(opt::SUFF_STOCHASTIC) = began.sufficiency;
        optint(opt::PULSES) = 1;
        setStrategy(i, entryTrends);
        if (SER.NSERIE > 1) {
            optint(opt::LAMBDA_COUNT) = 0;
            for (int k = 1; k <= SER.NSERIE; ++k) INPMOD.IPWCON(static_cast<std::size_t>(k)) = 0;
            readPrewhiteningModels();
        }
    } else {
        for (int k = 1; k <= SER.NSERIE; ++k) {
            MODTAB.XLAM(static_cast<std::size_t>(k)) = 1.0;
            MODTAB.XLAMC(static_cast<std::size_t>(k)) = 0.0;
        }
        optint(OPT_NECESSITY_2) = 1;
        MLP.IEARLYW = 0;
        DCS.THRUR = TRIAL_THRUR;
    }
    for (int k = 1; k <= MAX_SERIES; ++k) MODTAB.NDIF(static_cast<std::size_t>(k)) = 0;

    optint(OPT_SCRMODE) = 0;
    trialUnitRootBound();
    NSH.NTRIAL = 0;
    optint(OPT_IDFLAG) = 1;
    MODTAB.CONST = constant;
    optint(opt::FORECASTING) = 1;
    setForecastCount(nf);
    STOCON(1, 110);
    smallSampleRule(entryTrends);
    readPrewhiteningModels();
    MODTAB.ICONST = trig(TRIG_NOCONSTA) ? 0 : 1;
    MODTAB.CONST = outputMean();
    if (i == 2 || i == 3) optint(opt::LOCAL_TRENDS) = 0;
    if (SER.NSERIE == 1 && i == 5 && entryTrends == 1) optint(opt::LOCAL_TRENDS) = 1;
    if (TRG.ICTLFL == 1) setIncludes(began);
    if (!anyInclude() || TRN.IWINT == 1) {
        optint(opt::SUFF_DETERMINISTIC) = 0;
        if (TRN.IWINT == 1) setIncludes({});
    } else {
        optint(opt::SUFF_DETERMINISTIC) = 1;
    }
    optint(opt::LOCAL_TRENDS) = TRN.winnerTrends;
    // The trials ran on the original scale: a winner without the search was
    // judged there, and the final pass's variance test may choose another.
    TRN.stepsOnNewScale = trials > 0 && TRN.IWINT == 1 ? began.steps : 0;
    GAMBIT(modelBuilt);
    TRN.stepsOnNewScale = 0;
    if (IRETC == RC_OK && WDS.ISNU == 0) SER.NOB = nobct - MLP.IOBSBEG + 1;
}

// The starting model from STARTMOD.123 when the engine is not to identify one.
void readStartingModel(int tag) {
    if (optint(OPT_IDFLAG) != 0 || !files::exists("STARTMOD.123")) return;
    int unit = 0;
    FIOGTU(unit);
    if (IRETC != RC_OK) return;
    SESAME(unit, "STARTMOD.123");
    if (IRETC == RC_OK) GETMOD(tag, unit);
    if (IRETC == RC_OK && !differencingLeavesObservations()) IRETC = RC_OBS_FOR_MODEL;
    const int code = IRETC;
    FILECL(unit, 0, tag);
    if (IRETC == RC_OK) IRETC = code;
}

// The report opens with the user's inputs removed before modelling, which
// no later stage sees.
void openDetailsReport() {
    FSV.LUOUT = LU_REPORT;
    SESAME(LU_REPORT, "DETAILS.HTM");
    if (IRETC != RC_OK) return;
    HEAD(0);
    reportRemovedInputs(LU_REPORT);
}

void endDetailsReport(int tag) {
    TELLTIME(tag);
    for (const char* line : {"</pre>", "</body>", "</html>"}) io::writeLine(LU_REPORT, line);
    io::close(LU_REPORT);
}

int runLoop(int tag, int& modelBuilt) {
    int lu1 = PAS.LUPAS1, lu2 = PAS.LUPAS2, idum1 = 0, idum2 = 0, itag = tag;
    BJMAIN(lu1, lu2, idum1, idum2, itag, modelBuilt);
    return itag;
}

// Deletes every input that satisfies drop, from the last one down.
template <class Drop>
bool deleteInputs(Drop drop, int tag) {
    bool any = false;
    for (int k = SER.NSERIE - 1; k >= 1; --k) {
        if (!drop(SER.SERNAM(static_cast<std::size_t>(k)))) continue;
        DELSE(k, nullptr, 0, tag);
        any = true;
    }
    SER.NINP = SER.NSERIE - 1;
    return any;
}

// D2: the simulated-series runs from SIMULATE.MOD, then a forecast-free fit
// of the simulated series and a second run with detection.
void simulationPath(int& modelBuilt) {
    COPY("STARTMOD.123", "SIMULATE.MOD");
    IRIDA("STEPUPDE.ZMT");
    IRIDA("STEPUPDE.XXX");
    const int nobct = SER.NOB;
    if (SER.NSERIE > 1 && deleteInputs([](const std::string& n) { return n.size() > 1 && n[1] == '~'; }, 61)) {
        commitSeriesTable(2301, 42);
        if (IRETC != RC_OK) return;
        writeStartingModel();
        if (IRETC != RC_OK) return;
        COPY("STARTMOD.123", "SIMULATE.MOD");
    }
    IRIDA("SIMDATA.ASC");
    IRIDA("SIMDATA.TXT");
    OPT.OBJ1 = OBJ_SIMULATION;
    BJMAINS();
    if (IRETC != RC_OK) return;

    SER.NOB = nobct;
    commitSeriesTable(2302, 44);
    if (IRETC != RC_OK) return;
    IRIDA("STARTMOD.123");
    // The critical values of identification and necessity are the run's again afterwards.
    const double tcrit = MLP.TCRIT, tcriti = MLP.TCRITI;
    optint(OPT_IDFLAG) = 1;
    for (int k : {opt::FORECASTING, opt::NECESSITY, opt::SUFF_STOCHASTIC, opt::SIMULATION, opt::ESTIMATION,
                  opt::VARIANCE_TEST, opt::CONSTANCY})
        optint(k) = 0;
    OPT.OPTREAL(opt::SSQ_CHANGE) = 0.0;
    OPT.OPTREAL(opt::PARAM_CHANGE) = 0.0;
    MLP.TCRIT = MLP.TCRITI = 3.0;
    optint(opt::ITERATIONS) = 100;
    OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 99.0;  // held as a percent: a 0.01 tail
    STOCON(1, 111);
    STORDAT2(1, 92);
    io::writeLine(LU_REPORT, "");
    io::writeLine(LU_REPORT, "");
    MAKEFDAT(2303);
    ZMTOPEN(PAS.LUPAS1, "ZMTSCR.W1");
    ZMTOPEN(PAS.LUPAS2, "VX50PRO.123");
    OPT.IFIRST = 1;
    runLoop(1, modelBuilt);
    if (IRETC == RC_OK) {
        RDATA2(44);
        if (IRETC == RC_OK && SER.NSERIE > 1) {
            deleteInputs([](const std::string&) { return true; }, 62);
            commitSeriesTable(2304, 45);
        }
        if (IRETC == RC_OK) {
            io::writeLine(LU_REPORT, "");
            io::writeLine(LU_REPORT, "");
            optint(OPT_IDFLAG) = 1;
            optint(opt::SUFF_DETERMINISTIC) = 1;
            optint(OPT_SCRMODE) = 1;
            optint(opt::NECESSITY) = optint(opt::SUFF_STOCHASTIC) = 1;
            optint(opt::SIMULATION) = 0;
            optint(opt::ESTIMATION) = 1;
            OPT.IFIRST = 1;
            runLoop(2, modelBuilt);
        }
    }
    MLP.TCRIT = tcrit;
    MLP.TCRITI = tcriti;
    if (IRETC != RC_OK) return;
    io::close(PAS.LUPAS2);
    endDetailsReport(1);
}

// D3: a stored model forecast without estimation still needs its inputs'
// own models: a pre-whitening run, then a fresh report and forecast table.
void inputModelsOfStoredModel() {
    prewhiteningRun({308, 95, 112, 4, 113, 96, 309});
    if (IRETC == RC_STOP_REQUESTED) return;
    IRETC = RC_OK;
    COPY("PREFILT.TXT", "PREFILT.004");
    io::close(PAS.LUPAS2);
    optint(opt::ESTIMATION) = 0;
    if (fileExists("DATAYOU.123")) COPY("DATAYOU.123", "VX50PRO.123");
    io::close(LU_REPORT, true);
    openDetailsReport();
}

// D3: one plain run of the model-building loop, from the starting model when there is one.
void plainRun(int& modelBuilt) {
    const bool forecasting = optint(opt::FORECASTING) == 1;
    if (fileExists("DATARET.123")) COPY("DATARET.123", "ZMTSCR.W1");
    if (fileExists("DATAYOU.123") && forecasting) COPY("DATAYOU.123", "VX50PRO.123");
    NSH.NTRIAL = 0;
    if (OPT.OBJ1 < 1 || OPT.OBJ1 > 52 || SER.NSERIE == 1 || OPT.OBJ1 == 51) {
        readStartingModel(OPT.OBJ1 == 51 && SER.NSERIE > 1 ? 11 : 12);
        if (IRETC != RC_OK) return;
        if (trig(TRIG_POOL)) STORDAT2(2, 94);
        if (OPT.OBJ1 != 51 && optint(opt::ESTIMATION) == 0 && SER.NSERIE > 1 && forecasting) {
            inputModelsOfStoredModel();
            if (IRETC != RC_OK) return;
        }
    }
    if (optint(opt::INTERMITTENT) == 1) {
        io::close(LU_REPORT, true);
        openDetailsReport();
        if (IRETC != RC_OK) return;
    }
    readPrewhiteningModels();
    if (IRETC != RC_OK) return;
    STOCON(1, 114);
    optint(OPT_SCRMODE) = 0;
    STORDAT2(1, 97);
    if (WDS.IWNU > 0) COPY("DATAYOU.123", "DATAYOU.601");
    if (WDS.ISNU > 0) COPY("DATARET.123", "DATARET.601");
    ZMTOPEN(PAS.LUPAS1, "ZMTSCR.W1");
    ZMTOPEN(PAS.LUPAS2, "VX50PRO.123");
    OPT.IFIRST = 1;
    if (trig(TRIG_AR2)) {
        const auto out = static_cast<std::size_t>(output());
        MODTAB.NFAC(1, out) = 1;
        MODTAB.NFAC(2, out) = 0;
        MODTAB.NCOF(1, out) = 2;
        MODTAB.LAGS(1, out) = 1;
        MODTAB.LAGS(2, out) = 2;
        MODTAB.COEF(1, out) = MODTAB.COEF(2, out) = static_cast<double>(0.2f);
    }
    runLoop(3, modelBuilt);
    io::close(PAS.LUPAS2);
    io::close(PAS.LUPAS1);
    if (IRETC != RC_OK) return;
    int nlines = 0;
    if (fileExists("ZMTA.RPT")) GET(1, LU_REPORT, "ZMTA.RPT", nlines);
    endDetailsReport(4);
    if (optint(opt::INTERMITTENT) == 1) RDATA2(46);
}

// D: the plain path, with the simulated-series runs when simulation is on.
void plainPath(int& modelBuilt) {
    MST.AICVAL = static_cast<double>(999.999f);
    OPT.RUNEXT = "123";
    openDetailsReport();
    if (IRETC != RC_OK) return;
    if (optint(opt::SIMULATION) == 1) simulationPath(modelBuilt);
    else plainRun(modelBuilt);
}

}  // namespace

void BOTH1(std::int16_t* /*objectives*/, std::int16_t* /*dataProperties*/, std::int16_t* /*counts*/,
           int& modelBuilt) {
    Routine routine("BOTH1");
    // Nothing of an earlier run carries over: comparison, statistics, records.
    TRN = TournamentArea{};
    resetNash();
    resetFinalStage();
    MST = ModelStatisticsArea{};
    MLP.IEARLYW = 0;
    if (trig(TRIG_ECM)) return;
    // A stop request or a failure leaves the options as the call found them.
    OptionsKept options;
    std::fill(SER.XVAL.column(RESIDUAL_COLUMN), SER.XVAL.column(RESIDUAL_COLUMN) + XVAL_ROWS, 0.0);
    const int entryTrends = optint(opt::LOCAL_TRENDS);
    const int nf = optint(opt::FORECAST_COUNT);
    if (optint(opt::GROUP_MIN) <= 0) optint(opt::STEPS) = optint(opt::LOCAL_TRENDS) = 0;
    optint(OPT_DETECTION_LIMIT) = std::min(optint(OPT_DETECTION_LIMIT), SER.NOB / 3);
    if (optint(OPT_IDFLAG) == 1 && SER.NSERIE > 1) STORDAT2(1, 81);
    SER.NINP = SER.NSERIE - 1;
    beforeModelling();
    if (IRETC == RC_STOP_REQUESTED) return;
    if (optint(OPT_SCRMODE) == 1) tournament(modelBuilt, entryTrends, nf);
    else plainPath(modelBuilt);
    if (IRETC == RC_OK) options.release();
}

}  // namespace tamberly
