// The constancy stage and its data trimming.
#include "engine/model/constancy_stage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/adjusted_series.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/report_state.h"
#include "engine/control/entry.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/stop_request.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjmain4.h"
#include "engine/model/bjdcn.h"
#include "engine/model/bjdcs.h"
#include "engine/model/deletion_rules.h"
#include "engine/model/detection_fit.h"
#include "engine/model/early_detection.h"
#include "engine/model/later_stages.h"
#include "engine/model/model_edits.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/observation_span.h"
#include "engine/model/save_slots.h"

namespace tamberly {

namespace {

// Smallest group as a share of the observations, unless MINCOUNT.ZMT gives another.
constexpr double kGroupShare = 0.40;
constexpr int LU_STORE = 81;
constexpr double kTrimmedUnitRootBound = 0.98;  // a root this near the unit circle counts as one

std::size_t at(int i) { return static_cast<std::size_t>(i); }
// Returns a reference, so an assignment through it changes the option for the stages that follow
// as well.
int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
bool trig(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
// The output is the last series; the inputs are 1 to NSERIE - 1. Its position therefore moves when
// inputs are deleted, and must be asked for again after a deletion.
int output() { return SER.NSERIE; }
bool begins(int k, const char* prefix) { return SER.SERNAM(at(k)).rfind(prefix, 0) == 0; }
void report(const std::string& line) {
    if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, line);
}
bool anyInput(const char* prefix) {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (begins(i, prefix)) return true;
    return false;
}

// An estimation of the stage; false when the stage must end (result set).
bool fitted(int tag, int& result) {
    loopFit(tag, tag);
    // A request to stop estimating is no error here: the code is cleared and the result becomes
    // CONSTANCY_FINAL. For other failures IRETC stays set and result is left alone, so callers
    // just return on false.
    if (IRETC == RC_STOP_ESTIMATING) {
        IRETC = RC_OK;
        result = CONSTANCY_FINAL;
        return false;
    }
    return IRETC == RC_OK;
}

// Counts the parameters afresh and also stores the count in MODTAB.NPMOD, so a call changes the
// model table.
int parameters(int itag) {
    int np = 0;
    NPAZ(np, itag);
    MODTAB.NPMOD = np;
    return np;
}

// The trimmed model's noise factors near the unit circle. A positive
// single AR(1) coefficient among the flagged factors becomes differencing
// at the lag of the last flagged factor (the moving-average side goes, or
// the whole noise model when the AR(1) is that factor); otherwise an
// output with moving-average factors loses its noise model. False when the
// stage must end.
bool trimmedUnitRoot(int& result) {
    const auto o = at(output());
    const int f = unitRootFactor(kTrimmedUnitRootBound, 2, true);
    if (f == 0) return true;
    // The lag must be read before the factors are cleared below.
    const int lag = MODTAB.LAGS(at(firstPositionOf(output(), f)), o);
    const bool positiveAr1 = MODTAB.NFAC(1, o) == 1 && MODTAB.NCOF(1, o) == 1 && MODTAB.COEF(1, o) > 0.0;
    // Differencing needs the AR(1) itself, factor 1, among the flagged factors. Without it, a
    // model that has no moving-average factors is left as it is.
    if (!positiveAr1 || unitRootFactor(kTrimmedUnitRootBound, 2, false) != 1) {
        if (MODTAB.NFAC(2, o) > 0) MODTAB.NFAC(1, o) = MODTAB.NFAC(2, o) = 0;
        return true;
    }
    if (f > 1) {
        MODTAB.NFAC(2, o) = 0;
        MODTAB.NCOF(2, o) = 0;
    } else {
        MODTAB.NFAC(1, o) = MODTAB.NFAC(2, o) = 0;
    }
    // At the differencing limit, or with TRIG_NODIF set, the factors are already gone but nothing
    // is fitted here; the caller's later fits estimate the reduced model.
    if (MODTAB.NDIF(o) >= MAXDIF || trig(TRIG_NODIF)) return true;
    differenceAll(lag);
    // The differenced model gets a constant unless an I~T input is present.
    if (!anyInput("I~T")) MODTAB.ICONST = 1;
    if (!fitted(52, result)) return false;
    STOEQUB(1, 104);
    return true;
}

// Necessity and estimation until the parameter count stands.
bool necessityUntilStable(int tag, int& result) {
    // For example, with 5 parameters the first round drops one and refits; if the second leaves 4
    // standing, the loop ends without another fit. NESTMX bounds the rounds, and running out of
    // them still counts as success.
    for (int k = 0; k < MLP.NESTMX; ++k) {
        const int before = parameters(tag);
        BJDCN(MLP.TCRIT, MLP.ICHK, 1, tag);
        if (IRETC != RC_OK) return false;
        if (parameters(tag) == before) return true;
        if (!fitted(tag, result)) return false;
    }
    return true;
}

// The gate: false when the stage does not run.
bool stageRuns() {
    // Two kinds of refusal: those that set the option to 0 keep the stage off for later calls too,
    // while the plain return leaves the option as it was.
    const auto o = at(output());
    if (trig(TRIG_NOPARCON)) optint(opt::CONSTANCY) = 0;
    if (SER.NSERIN == 1 && MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o) == 0) optint(opt::CONSTANCY) = 0;
    if (optint(opt::ESTIMATION) != 1 || subRun() || scratchMode() || optint(opt::CONSTANCY) != 1 || trig(TRIG_UCM))
        return false;
    if (SER.NSERIE == 1 && MODTAB.NDIF(o) == 0 && MODTAB.NPMOD == 1) optint(opt::CONSTANCY) = 0;
    if (MODTAB.NPMOD == 0) {
        report(" PARAMETER STABILITY TEST DISABLED DUE TO MODEL FORM (A2)");
        optint(opt::CONSTANCY) = 0;
    }
    // Needs at least four whole periods. The division drops the remainder: at period 12, 47
    // observations give 3 and are refused, 48 give 4 and pass.
    if (SER.NPER < 1 || SER.NOB / SER.NPER < 4) optint(opt::CONSTANCY) = 0;
    return optint(opt::CONSTANCY) == 1;
}

int minimumGroup() {
    double share = kGroupShare;
    if (trig(TRIG_MINCOUNT)) {
        double pct = 0;
        // The file holds a percentage, so 30 becomes 0.30; if it cannot be read, the default share
        // stays.
        if (readTriggerValue("MINCOUNT.ZMT", pct)) share = pct * 0.01;
    }
    return static_cast<int>(SER.NOB * share);
}

// Pulses and fixed effects go before the test; the outlier-adjusted
// output, when the caller left one, replaces the output's values.
bool withoutInterventions(int& result) {
    RPT.IADJSW = 1;
    ADJVAL(2);
    int deleted = 0;
    deletionRule(15, deleted);
    if (IRETC != RC_OK) return false;
    // With nothing deleted or no adjusted series at hand, the model is not refitted.
    if (deleted == 0 || !fileExists("MODIFIED.XXX")) return true;
    SAFE1(1, 0);
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, "MODIFIED.XXX");
    // ZRAW holds the series end to end, NOB values each. With 3 series of 50 the base is 100 and
    // the output fills 101 to 150. It is computed after the deletion, when NSERIE has its new
    // value.
    const std::size_t base = at((output() - 1) * SER.NOB);
    for (int t = 1; t <= SER.NOB; ++t) {
        double v = 0;
        // A short file ends the replacement early, and the remaining values keep what they had.
        if (io::readList(unit, {&v}) != fmt::ReadStatus::Ok) break;
        SER.XVAL(at(t), at(output())) = v;
        SER.ZRAW(base + at(t)) = v;
    }
    FILECL(unit, 0, 0);
    return fitted(49, result);
}

void noBreak(int& result) {
    // Brings back the data and model saved before the interventions were removed, so the test
    // leaves no mark on them.
    STORDAT2(2, 53);
    STOEQUB(2, 102);
    MLP.NEST = 1;
    if (!fitted(50, result)) return;
    PRTEH(1, 0, SER.NSERIE, MLP.NRES, SER.NOB, MODTAB.NPMOD, SER.XVAL.column(RESIDUAL_COLUMN),
          SER.XVAL.column(output()), SER.NOB - MLP.NRES + 1, 3);
    // A model that explains nothing of the series loses its noise model; a
    // differenced one would become a random walk, its innovations the
    // differences themselves, larger than the model's.
    if (MLP.RSQ <= 0.00001 && MODTAB.NDIF(at(output())) == 0) {
        MODTAB.NFAC(1, at(output())) = MODTAB.NFAC(2, at(output())) = 0;
        if (!fitted(50, result)) return;
    }
    MLP.MLAG = std::max(1, static_cast<int>(0.3 * SER.NOB));
    report(" END CONSTANCY OF PARAMETER TEST... RESTORING !");
    // With a fit this close to perfect, the search for deterministic terms and pulses is switched
    // off.
    if (MLP.RSQ > 0.9999) {
        optint(opt::SUFF_DETERMINISTIC) = 0;
        optint(opt::PULSES) = 0;
    }
}

void advisory(const char* text) {
    report(" ******** ADVISORY ********");
    report(text);
    report(" ******** ADVISORY ********");
}

// The break: the untrimmed data set comes back, loses the series that do
// not belong in the kept span, and is cut to it for good.
void trim(int& result) {
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(at(t), RESIDUAL_COLUMN) = 0.0;
    if (!trig(TRIG_NOTREND)) optint(opt::LOCAL_TRENDS) = 1;
    if (trig(TRIG_NOLEVEL) && TRG.ICTLFL == 0) optint(opt::STEPS) = 0;
    report("");
    advisory(" PROCEEDING WITH TRIMMED DATA SET");
    report("");
    if (optint(opt::VARIANCE_TEST) == 1) {
        report("");
        advisory(" TSAY VARIANCE CONSTANCY TEST DISABLED(A)");
    }
    optint(opt::NECESSITY) = 0;
    optint(opt::VARIANCE_TEST) = 0;
    MLP.IDETDN = 0;
    // NOB is the kept span here, until the full data set is restored below. With 65 kept, NVMAX is
    // 9 and the maximum of outliers 10.
    MLP.NVMAX = static_cast<int>(0.15 * SER.NOB);
    // The rules file's maximum of outliers stays a maximum on the kept span.
    const int controlMaximum = optint(opt::MAX_OUTLIERS);
    optint(opt::MAX_OUTLIERS) = MLP.NVMAX + 1;
    if (TRG.ICTLFL == 1) optint(opt::MAX_OUTLIERS) = std::min(optint(opt::MAX_OUTLIERS), controlMaximum);
    if (TRG.ICTLFL == 0 && SER.NOB < 21) {
        OPT.CONFNEC = 90.0;
        MLP.TCRIT = 1.64;
    }
    if (TRG.ICTLFL == 0 && (!trig(TRIG_PVALHT) || SER.NOB < 51)) OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 95.0;  // held as a percent: a 0.05 tail
    if (!trig(TRIG_NOTREND) && TRG.ICTLFL == 0) optint(opt::LOCAL_TRENDS) = 1;

    // Restoring the full data set overwrites the start date and the length, so those of the kept
    // span are saved first and the date is put back afterwards.
    const int year = SER.IYEAR0, period = SER.IPER0, n = SER.NOB;
    optint(opt::SUFF_STOCHASTIC) = MLP.ISSSAV;
    STORDAT2(2, 54);
    SER.IYEAR0 = year;
    SER.IPER0 = period;
    STOEQUB(2, 103);
    int deleted = 0;
    deletionRule(17, deleted);
    if (IRETC != RC_OK) return;
    // The kept span is the end of the series: with 100 observations and 65 kept, it begins at 36.
    MLP.IOBSBEG = SER.NOB - n + 1;
    keepObservations(MLP.IOBSBEG, SER.NOB);
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(at(t), RESIDUAL_COLUMN) = 0.0;

    // Saves the cut data set, which from now on takes the place of the full one.
    STORDAT2(1, 55);
    MAKEFDAT(2201);
    if (IRETC != RC_OK) return;
    COPY("FAST.DAT", "TRIM.DAT");
    if (WDS.ISNU > 0) RDATA4(82);
    else RDATA2(82);
    if (IRETC != RC_OK) return;
    if (MODTAB.ICONST == 1) SSMEAN(&SER.XVAL(1, 1), SER.NOB, MODTAB.CONST);

    MLP.pulseTried = MLP.IDSSAV == 1 ? 0 : 1;
    // Keeps the new pass from testing constancy again.
    optint(opt::CONSTANCY) = 0;
    optint(opt::SUFF_STOCHASTIC) = MLP.ISSSAV;
    optint(opt::SUFF_DETERMINISTIC) = MLP.IDSSAV;
    optint(opt::NECESSITY) = 1;
    DCS.NDCPAS = 0;
    if (trig(TRIG_STEPUPDE)) {
        int v = 0;
        // The file's value is capped by the room left in the series table and by a fifth of the
        // observations: with 65 observations a value of 20 becomes at most 13. A cap below 1
        // switches the deterministic search off.
        if (readTriggerValue("STEPUPDE.ZMT", v))
            optint(opt::MAX_OUTLIERS) = std::min({v, MAX_SERIES - SER.NSERIE - 10, static_cast<int>(0.2 * SER.NOB)});
        if (optint(opt::MAX_OUTLIERS) < 1) optint(opt::SUFF_DETERMINISTIC) = 0;
    }
    optint(opt::AUTOMATIC) = 0;
    MLP.NEST = 1;
    const int iterations = optint(opt::ITERATIONS);
    optint(opt::ITERATIONS) = 100;
    const bool ok = fitted(51, result);
    // The limit of 100 iterations holds for this one fit; it is put back before ok is tested, so
    // an early return does not leave it behind.
    optint(opt::ITERATIONS) = iterations;
    if (!ok || !trimmedUnitRoot(result)) return;
    if (!necessityUntilStable(53, result)) return;
    // Outliers are looked for when a pass is left, at least one is allowed and no intervention
    // input remains in the model.
    if (MLP.NEST < MLP.NESTMX && MLP.NVMAX >= 1 && !anyInput("I~")) {
        if (MLP.IDSSAV == 1) optint(opt::SUFF_DETERMINISTIC) = 1;
        if (MLP.NVMAX == 1) optint(opt::LOCAL_TRENDS) = 0;
        earlyDetection(6, MLP.ICHK);
        if (IRETC != RC_OK) return;
    }
    if (!fitted(53, result)) return;
    // Set after the last fit has succeeded, so an earlier return never asks for a new pass.
    result = CONSTANCY_NEW_PASS;
}

}  // namespace

void constancyStage(int& result) {
    // Set before the first return, so a stage that is refused or breaks off lets the caller go on.
    result = CONSTANCY_GO_ON;
    if (!stageRuns()) return;
    Routine routine("CONSTANCY");
    if (SER.NSERIE >= 2) {
        int np = parameters(940);
        // Intervention inputs do not count as parameters under test: 7 parameters with two I~
        // inputs leave 5.
        for (int i = 1; i < SER.NSERIE; ++i)
            if (begins(i, "I~")) --np;
        MODTAB.NPMOD = np;
    }
    const int g = minimumGroup();
    if (MODTAB.XLAM(at(output())) - 1.0 <= 1.0e-6) {
        optint(opt::LAMBDA_COUNT) = 1;
        OPT.OPTREAL(opt::LAMBDA_FIRST) = MODTAB.XLAM(at(output()));
    }
    MLP.NOBCT = SER.NOB;
    // Data and model are saved before the interventions are taken out; noBreak and trim both start
    // by restoring from here.
    STORDAT2(1, 52);
    STOEQUB(1, 101);
    bool interventions = false;
    for (int i = 1; i < SER.NSERIE; ++i) {
        // Inputs of these three kinds, or with factors of their own, end the stage before the
        // test.
        if (begins(i, "I~S") || begins(i, "I~T") || begins(i, "I~L") || MODTAB.NFAC(1, at(i)) != 0) return;
        if (begins(i, "I~")) interventions = true;
    }
    if (interventions && !withoutInterventions(result)) return;
    // When interventions were the whole model, ACON1 is called and the count set to 1, so the test
    // has a parameter to work on.
    if (MODTAB.NPMOD == 0) {
        ACON1(0.1);
        MODTAB.NPMOD = 1;
        optint(opt::CONSTANCY_LEVEL) = 90;
    }
    MLP.IPRSTG = 4;
    PRE(1);
    PRE(2);
    OPT.IPRSW(opt::REPORT_CONSTANCY) = 1;
    const int luout = FSV.LUOUT;
    // The test's report goes to STORE.PCH if that file opens, otherwise it stays on the usual
    // unit.
    if (ENT.IMODE != 0 && io::open(LU_STORE, "STORE.PCH")) FSV.LUOUT = LU_STORE;

    report(" STARTING CONSTANCY OF PARAMETERS");
    MLP.IOBSBEG = 1;
    int nres = MLP.NRES, ioff = 0;
    // Passes the smallest first group, the last split that leaves as many after it, and 0.3 of the
    // span between. With 49 observations g is 19, the last split 30, and 0.3 * 11 gives 3.
    BJMAIN4(nres, ioff, g, SER.NOB - g, static_cast<int>(0.3 * (SER.NOB - 2 * g)));
    MLP.NRES = nres;
    // The report unit is put back before IRETC is tested, so a failed test does not leave later
    // reports in the store file.
    if (FSV.LUOUT == LU_STORE) {
        io::close(LU_STORE);
        FSV.LUOUT = luout;
    }
    MLP.IPRSTG = 3;
    optint(opt::CONSTANCY) = 0;
    OPT.IPRSW(opt::REPORT_CONSTANCY) = 0;
    if (IRETC != RC_OK) return;
    // IOBSBEG carries the verdict: it was set to 1 before the test, and another value means a
    // break was found.
    if (MLP.IOBSBEG == 1) noBreak(result);
    else trim(result);
}

}  // namespace tamberly
