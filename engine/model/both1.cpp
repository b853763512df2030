// BOTH1: the series tournament and the plain modelling path.
#include "engine/model/both1.h"

#include <algorithm>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/model_table.h"
#include "engine/identify/stop_request.h"
#include "engine/model/bjmain.h"
#include "engine/model/gambit.h"
#include "engine/model/model_file.h"
#include "engine/model/nash.h"
#include "engine/model/save_slots.h"

namespace tamberly {

TournamentArea TRN;

namespace {

constexpr int OPT_IDFLAG = 1;    // the engine identifies the model itself
constexpr int OPT_SCRMODE = 30;  // scratch-file mode of the tournament's trials
constexpr int LU_REPORT = 14;    // DETAILS.HTM
constexpr int MAX_TRIALS = 5;
constexpr int CLOSE_TRIALS = 3;  // trials for an output series named "Close..."
constexpr double TRIAL_CONSTANT = static_cast<double>(0.062f);
constexpr double PERFECT_FIT = 0.999999;
constexpr double FAILED_FIT = 1e29;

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
    MODTAB.CONSTV = trig(TRIG_NOCONSTA) ? 0 : TRIAL_CONSTANT;
    MODTAB.KCONST = trig(TRIG_NOCONSTA) ? 0 : 1;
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
    if (IRETC != RC_OK || FIT.resvar > FAILED_FIT) return;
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

// C: the tournament and its final pass.
void tournament(int& modelBuilt, int entryTrends, int nf) {
    const double constant = MODTAB.CONSTV;
    optint(opt::ESTIMATION) = 1;
    optint(OPT_IDFLAG) = 1;
    optint(opt::SUFF_STOCHASTIC) = 1;
    optint(opt::LAMBDA_COUNT) = 0;
    TRN.MSEB = 1e30;
    STOCON(1, 105);
    SER.NINP = SER.NSERIE - 1;
    NSH.NTRIAL = 0;
    int comparisons = 0;
    STORDAT2(1, 86);
    const int nseries = SER.NSERIE;
    if (SER.NSERIE > 1) logLine(" THE INPUT BASELINE PASSES (PRE-WHITENING) COME LATER; NOT RUN");
    if (TRG.ICTLFL == 0) {
        if (trig(TRIG_NOTREND)) optint(opt::LOCAL_TRENDS) = 0;
        if (trig(TRIG_NOLEVEL)) optint(opt::STEPS) = 0;
    }
    const Switches began = takeSwitches();

    int trials = 0;
    if (optint(opt::SUFF_DETERMINISTIC) == 1) {
        TRN.SOSB = 1e30;
        TRN.MSEB = 0;
        resetNash();
        const bool close = SER.SERNAM(static_cast<std::size_t>(output())).substr(0, 5) == "Close";
        trials = close && SER.NSERIE > 1 ? CLOSE_TRIALS : MAX_TRIALS;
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
        STORDAT2(2, 90);
        SER.NSERIE = nseries;
        SER.NINP = nseries - 1;
        STOCON(2, 108);
        setStrategy(i, entryTrends);
        if (began.trends == 0 || trig(TRIG_NOTREND)) optint(opt::LOCAL_TRENDS) = 0;
        optint(opt::SUFF_STOCHASTIC) = 1;
        MST.AICVAL = static_cast<double>(999.999f);
        optint(OPT_IDFLAG) = 1;
        optint(opt::FORECASTING) = 0;
        OPT.RUNEXT = NSH.NTRIAL <= 999 ? fmt::write("(I3.3)", {NSH.NTRIAL}) : "000";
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
        if (IRETC == RC_STOP_REQUESTED) return;
        judgeTrial(i, comparisons, entryTrends);
        SER.NOB = nob;
        if (FIN.RSQEQ > PERFECT_FIT) break;
    }

    setForecastCount(nf);
    STOCON(2, 109);
    STORDAT2(2, 91);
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
    } else {
        for (int k = 1; k <= SER.NSERIE; ++k) MODTAB.POWER(static_cast<std::size_t>(k)) = 1.0;
        MLP.IEARLYW = 0;
    }
    for (int k = 1; k <= MAX_SERIES; ++k) MODTAB.NDIF(static_cast<std::size_t>(k)) = 0;

    optint(OPT_SCRMODE) = 0;
    NSH.NTRIAL = 0;
    optint(OPT_IDFLAG) = 1;
    MODTAB.CONSTV = constant;
    optint(opt::FORECASTING) = 1;
    setForecastCount(nf);
    STOCON(1, 110);
    MODTAB.KCONST = trig(TRIG_NOCONSTA) ? 0 : 1;
    MODTAB.CONSTV = outputMean();
    if (i == 2 || i == 3) optint(opt::LOCAL_TRENDS) = 0;
    if (TRG.ICTLFL == 1) setIncludes(began);
    if (!anyInclude() || TRN.IWINT == 1) {
        optint(opt::SUFF_DETERMINISTIC) = 0;
        if (TRN.IWINT == 1) setIncludes({});
    } else {
        optint(opt::SUFF_DETERMINISTIC) = 1;
    }
    optint(opt::LOCAL_TRENDS) = TRN.winnerTrends;
    GAMBIT(modelBuilt);
}

// D: one run of the model-building loop, from the starting model when there is one.
void plainPath(int& modelBuilt) {
    MST.AICVAL = static_cast<double>(999.999f);
    OPT.RUNEXT = "123";
    if (optint(opt::SIMULATION) == 1) logLine(" THE SIMULATED-SERIES RUNS COME LATER; NOT RUN");
    if (SER.NSERIE > 1) logLine(" THE INPUT BASELINE PASSES (PRE-WHITENING) COME LATER; NOT RUN");
    FSV.LUOUT = LU_REPORT;
    SESAME(LU_REPORT, "DETAILS.HTM");
    if (IRETC != RC_OK) return;
    HEAD(0);
    NSH.NTRIAL = 0;
    if (optint(OPT_IDFLAG) == 0 && files::exists("STARTMOD.123")) {
        int unit = 0;
        FIOGTU(unit);
        SESAME(unit, "STARTMOD.123");
        if (IRETC != RC_OK) return;
        GETMOD(12, unit);
        FILECL(unit, 0, 12);
        if (IRETC != RC_OK) return;
    }
    STOCON(1, 114);
    optint(OPT_SCRMODE) = 0;
    STORDAT2(1, 97);
    ZMTOPEN(PAS.LUPAS1, "DATARET.123");
    ZMTOPEN(PAS.LUPAS2, "VX50PRO.123");
    OPT.IFIRST = 1;
    int lu1 = PAS.LUPAS1, lu2 = PAS.LUPAS2, idum1 = 0, idum2 = 0, itag = 3;
    BJMAIN(lu1, lu2, idum1, idum2, itag, modelBuilt);
    io::close(lu2);
    io::close(lu1);
    if (IRETC != RC_OK) return;
    TELLTIME(4);
    for (const char* line : {"</pre>", "</body>", "</html>"}) io::writeLine(LU_REPORT, line);
    io::close(LU_REPORT);
}

}  // namespace

void BOTH1(std::int16_t* /*objectives*/, std::int16_t* /*dataProperties*/, std::int16_t* /*counts*/,
           int& modelBuilt) {
    Routine routine("BOTH1");
    // Nothing of an earlier run carries over: comparison, statistics, records.
    TRN = TournamentArea{};
    resetNash();
    MST = ModelStatisticsArea{};
    MLP.IEARLYW = 0;
    if (trig(TRIG_ECM)) return;
    std::fill(SER.XVAL.column(RESIDUAL_COLUMN), SER.XVAL.column(RESIDUAL_COLUMN) + XVAL_ROWS, 0.0);
    const int entryTrends = optint(opt::LOCAL_TRENDS);
    const int nf = optint(opt::FORECAST_COUNT);
    if (optint(opt::GROUP_MIN) <= 0) optint(opt::STEPS) = optint(opt::LOCAL_TRENDS) = 0;
    SER.NINP = SER.NSERIE - 1;
    if (optint(opt::ESTIMATION) == 0) optint(OPT_SCRMODE) = 0;
    if (optint(OPT_SCRMODE) == 1) tournament(modelBuilt, entryTrends, nf);
    else plainPath(modelBuilt);
}

}  // namespace tamberly
